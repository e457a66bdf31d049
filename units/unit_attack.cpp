// The attack family's shared parts: the cycle dispatch, power and interval, the damage-queue
// writers, and the reference melee cycle of the adventurer and the warrior.

#include <iostream>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "data/tables.hpp"
#include "engine/engine.hpp"
#include "units/attack_parts.hpp"
#include "units/unit_formulas.hpp"

namespace {

constexpr std::int32_t kMaouHitKind = -1;
constexpr std::int32_t kPlainNumberKind = 1002;
constexpr double kRollLow = 0.8;
constexpr double kRollSpread = 0.4;

bool isSlot(int slot) {
    return slot >= 0 && slot < BattleScene::kUnitSlots;
}
bool isClassIndex(int c) {
    return c >= 0 && c < BattleScene::kClassCount;
}

using Attack = void (BattleScene::*)(int);
constexpr Attack kAttacks[BattleScene::kClassCount] = {
    &BattleScene::attackBoukensya, &BattleScene::attackSensi, &BattleScene::attackMahou,
    &BattleScene::attackArcher,    &BattleScene::attackKensi, &BattleScene::attackAsasin,
    &BattleScene::attackSinkan,    &BattleScene::attackBusi,  &BattleScene::attackJujutu,
    &BattleScene::attackMadou,     &BattleScene::attackYusya, &BattleScene::attackHime,
};

// The reference melee cycle; the warrior differs only in its table row.
void meleeCycle(BattleScene& scene, int slot) {
    using namespace unit_attack;
    const Cycle c = beginCycle(scene, slot, Band::melee);
    const double tHit = 0.375 * c.H + 1.4;

    Steps unit;
    approach(c, unit);
    unit.push_back(c.wait(0.125 * c.H));
    unit.push_back(c.pose(3, {{0, 0}, {64, 0}, {128, 0}}));
    unit.push_back(c.wait(0.125 * c.H));
    recover(c, unit);

    auto weapon = addIconWeapon(c);
    weapon->setRotation(24);
    weapon->runAction(
        engine::sequence({c.wait(tHit), engine::show(), c.wait(0.1), engine::moveBy(0, {-16, -12}),
                          engine::rotateTo(0, 0), c.wait(3), releaseBuki(c, weapon)}));

    auto effect = addEffect(c, c.look.effect, c.target + c.look.effectOffset, kEffectZ);
    effect->runAction(engine::sequence({c.wait(tHit), engine::show(), hitStep(c, c.hits().front()),
                                        stripCells(c, c.look.effect), releaseEffect(c, effect)}));

    scene.units[slot].sprite->runAction(engine::sequence(std::move(unit)));
}

}  // namespace

void BattleScene::unitAttack(int slot) {
    if (!isSlot(slot) || taosuFlag != 0 || !units[slot].sprite) return;
    const std::int32_t kind = units.kind(slot);
    if (kind < 1 || kind > 99) return;
    units[slot].sprite->stopAllActions();
    if (kind > kClassCount) return;
    (this->*kAttacks[kind - 1])(slot);
}

std::int64_t BattleScene::getDamage(int c) const {
    if (!isClassIndex(c)) return 0;
    return unit_formulas::attackPower(unit_damage_kihon[c], GameApp::instance().power_lv[c], kouka[c][2]);
}

float BattleScene::getHit(int c) const {
    if (!isClassIndex(c)) return unit_hit_kihon[0];
    return unit_formulas::hitInterval(unit_hit_kihon[c], GameApp::instance().hit_lv[c], kouka[c][3]);
}

void BattleScene::showDamage2(std::int64_t amount, engine::Vec2 pos, std::int32_t kind) {
    damages.push(kind, amount, pos);
}

void BattleScene::showDamage(std::int32_t kind, std::int64_t amount, engine::Vec2 pos) {
    showDamage2(amount, pos, kind < 0 ? kind : kPlainNumberKind);
}

void BattleScene::showUnitDamage(std::int64_t amount, engine::Vec2 pos) {
    const double r = engine::Engine::current().random().uniform();
    const double a = static_cast<double>(amount);
    showDamage2(unit_formulas::truncToInt64(kRollLow * a + a * r * kRollSpread), pos, kMaouHitKind);
}

void BattleScene::initBuki(int slot) {
    if (!isSlot(slot) || !units[slot].buki) return;
    units[slot].buki->stopAllActions();
    units[slot].buki->removeFromParent();
    units[slot].buki.reset();
}

void BattleScene::initUnitAttack(int slot) {
    if (!isSlot(slot) || !units[slot].effect) return;
    units[slot].effect->stopAllActions();
    units[slot].effect->removeFromParent();
    units[slot].effect.reset();
}

void BattleScene::attackBoukensya(int slot) {
    meleeCycle(*this, slot);
}
void BattleScene::attackSensi(int slot) {
    meleeCycle(*this, slot);
}
