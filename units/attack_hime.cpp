// The princess: throws a random companion at the demon lord in a high arc.

#include "engine/engine.hpp"
#include "units/attack_parts.hpp"
#include "units/unit_attack.hpp"

namespace {

// Runs three programs side by side: the princess's pose, the companion's flight and the effect
// with its hit. The companion takes the slot's weapon place, so it is reused and released like a
// weapon. The programs are matched by their waits alone, so a change to one wait has to be carried
// into the others.
constexpr int kThrowableKinds = 11;  // any class but her own
constexpr unit_pictures::Cell kThrownCell{0, 64};
constexpr engine::Vec2 kThrow{-162, 0};
constexpr float kThrowHeight = 256;
constexpr double kThrowSeconds = 1.0;
constexpr double kLingerSeconds = 0.5;
constexpr auto kThrowPose =
    unit_pictures::cellRects({{0, 128}, {64, 128}, {128, 128}, {0, 0}, {64, 0}, {128, 0}});

}  // namespace

void unit_attack::attackHime(BattleField& f, int slot) {
    using namespace unit_attack;
    const Cycle c = beginCycle(f, slot, Band::princess);
    auto& random = engine::Engine::current().random();

    Steps unit;
    approach(c, unit);
    if (c.variant == 0) unit.push_back(c.setCell(3, {0, 128}));
    unit.push_back(c.wait(c.unit, 0.125 * c.H));
    unit.push_back(c.pose(3, kThrowPose));
    unit.push_back(c.wait(c.unit, 0.125 * c.H));
    recover(c, unit);
    c.unit.sequence(unit.data(), unit.size());

    // The cast drops the fraction and the 1 skips kind 0: a draw of 0.95 gives 10.45, then 10,
    // then kind 11.
    const int thrownKind = static_cast<int>(random.uniform() * kThrowableKinds) + 1;
    const int thrownVariant = static_cast<int>(random.uniform() * 2);
    const engine::Vec2 hand{c.variant == 1 ? c.look.bukiOffset.x : -c.look.bukiOffset.x, c.look.bukiOffset.y};
    const Part thrown = takeBuki(c);
    thrown.sprite->setPicture(unit_pictures::sheetName(thrownKind, thrownVariant, 1),
                              {kThrownCell.x, kThrownCell.y, unit_pictures::kCell, unit_pictures::kCell});
    addBuki(c, thrown, c.target + hand, static_cast<int>(999 - c.target.y));
    CycleProgram& t = thrown.steps;
    t.sequence({c.wait(t, 0.25 * c.H + 1.4), t.show(), c.wait(t, 0.125 * c.H),
                t.jump(c.sec(kThrowSeconds), kThrow, kThrowHeight, true), c.wait(t, kLingerSeconds),
                releaseBuki(thrown)});
    run(c, thrown);

    // The throw starts at 0.375 H + 1.4 and flies for 1.0, so the hit comes 0.1 game seconds
    // before the companion lands.
    runOneHitEffect(c, 0.375 * c.H + 2.3);

    runUnit(c);
}
