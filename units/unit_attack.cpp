// The attack family's shared parts: the cycle dispatch, power and interval, and the reference
// melee cycle of the adventurer and the warrior.

#include <iostream>

#include "app/game_app.hpp"
#include "data/tables.hpp"
#include "engine/engine.hpp"
#include "units/attack_parts.hpp"
#include "units/unit_attack.hpp"
#include "units/unit_formulas.hpp"

namespace {

// Guards every use of a slot number as an index; the callers test it first, before they touch the
// pool.
bool isSlot(int slot) {
    return slot >= 0 && slot < UnitPool::kSlots;
}
bool isClassIndex(int c) {
    return c >= 0 && c < BattleField::kClassCount;
}

using Attack = void (*)(BattleField&, int);
// Indexed by the kind minus one, so the order here must follow the class numbers.
constexpr Attack kAttacks[BattleField::kClassCount] = {
    &unit_attack::attackBoukensya, &unit_attack::attackSensi, &unit_attack::attackMahou,
    &unit_attack::attackArcher,    &unit_attack::attackKensi, &unit_attack::attackAsasin,
    &unit_attack::attackSinkan,    &unit_attack::attackBusi,  &unit_attack::attackJujutu,
    &unit_attack::attackMadou,     &unit_attack::attackYusya, &unit_attack::attackHime,
};

constexpr auto kSwing = unit_pictures::cellRects({{0, 0}, {64, 0}, {128, 0}});

// The reference melee cycle; the warrior differs only in its table row.
void meleeCycle(BattleField& scene, int slot) {
    using namespace unit_attack;
    const Cycle c = beginCycle(scene, slot, Band::melee);
    // Shared by the weapon and the hit effect so that both appear together; with c.H at 2 it is
    // 0.75 + 1.4 = 2.15.
    const double tHit = 0.375 * c.H + 1.4;

    Steps unit;
    approach(c, unit);
    unit.push_back(c.wait(c.unit, 0.125 * c.H));
    unit.push_back(c.pose(3, kSwing));
    unit.push_back(c.wait(c.unit, 0.125 * c.H));
    recover(c, unit);
    c.unit.sequence(unit.data(), unit.size());

    const Part weapon = addIconWeapon(c);
    weapon.sprite->setRotation(24);
    CycleProgram& w = weapon.steps;
    // The weapon shows at tHit, and 0.1 later it jumps by the offset and turns from 24 degrees to
    // 0 without a transition. It stays for 3 more and is then released, which has to come last.
    w.sequence({c.wait(w, tHit), w.show(), c.wait(w, 0.1), w.moveBy(0, {-16, -12}), w.rotateTo(0, 0),
                c.wait(w, 3), releaseBuki(weapon)});
    run(c, weapon);

    runOneHitEffect(c, tHit);

    runUnit(c);
}

}  // namespace

void unit_attack::unitAttack(BattleField& f, int slot) {
    if (!isSlot(slot) || f.taosuFlag != 0 || !f.units[slot].sprite) return;
    const std::int32_t kind = f.units.kind(slot);
    if (kind < 1 || kind > 99) return;
    // Stops the old cycle so that two never run on one sprite. This also happens for kinds above
    // the class count up to 99, which then start nothing.
    f.units[slot].sprite->stopAllActions();
    if (kind > BattleField::kClassCount) return;
    kAttacks[kind - 1](f, slot);
}

std::int64_t unit_attack::getDamage(const BattleField& f, int c) {
    // No class means no power, whereas getHit falls back to the first class's base interval.
    if (!isClassIndex(c)) return 0;
    return unit_formulas::attackPower(unit_damage_kihon[c], GameApp::instance().power_lv[c], f.kouka[c][2]);
}

float unit_attack::getHit(const BattleField& f, int c) {
    if (!isClassIndex(c)) return unit_hit_kihon[0];
    return unit_formulas::hitInterval(unit_hit_kihon[c], GameApp::instance().hit_lv[c], f.kouka[c][3]);
}

// Does nothing when the slot has no weapon, so it can be called repeatedly. The pointer is reset
// last, because the two calls before it still need the sprite.
void unit_attack::initBuki(UnitPool& units, int slot) {
    if (!isSlot(slot) || !units[slot].buki) return;
    units[slot].buki->stopAllActions();
    units[slot].buki->removeFromParent();
    units[slot].buki.reset();
}

// Clears only the effect; the weapon of the same slot is left to initBuki.
void unit_attack::initUnitAttack(UnitPool& units, int slot) {
    if (!isSlot(slot) || !units[slot].effect) return;
    units[slot].effect->stopAllActions();
    units[slot].effect->removeFromParent();
    units[slot].effect.reset();
}

void unit_attack::attackBoukensya(BattleField& f, int slot) {
    meleeCycle(f, slot);
}
void unit_attack::attackSensi(BattleField& f, int slot) {
    meleeCycle(f, slot);
}
