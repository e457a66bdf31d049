// The princess: throws a random companion at the demon lord in a high arc.

#include "engine/engine.hpp"
#include "units/attack_parts.hpp"
#include "units/unit_attack.hpp"

namespace {

constexpr int kThrowableKinds = 11;  // any class but her own
constexpr unit_pictures::Cell kThrownCell{0, 64};
constexpr engine::Vec2 kThrow{-162, 0};
constexpr float kThrowHeight = 256;
constexpr double kThrowSeconds = 1.0;
constexpr double kLingerSeconds = 0.5;

}  // namespace

void unit_attack::attackHime(BattleField& f, int slot) {
    using namespace unit_attack;
    const Cycle c = beginCycle(f, slot, Band::princess);
    auto& random = engine::Engine::current().random();

    Steps unit;
    approach(c, unit);
    if (c.variant == 0) unit.push_back(c.setCell(3, {0, 128}));
    unit.push_back(c.wait(0.125 * c.H));
    unit.push_back(c.pose(3, {{0, 128}, {64, 128}, {128, 128}, {0, 0}, {64, 0}, {128, 0}}));
    unit.push_back(c.wait(0.125 * c.H));
    recover(c, unit);

    const int thrownKind = static_cast<int>(random.uniform() * kThrowableKinds) + 1;
    const int thrownVariant = static_cast<int>(random.uniform() * 2);
    const engine::Vec2 hand{c.variant == 1 ? c.look.bukiOffset.x : -c.look.bukiOffset.x, c.look.bukiOffset.y};
    auto thrown = addBuki(
        c,
        engine::Sprite::create(unit_pictures::sheet(thrownKind, thrownVariant, 1),
                               {kThrownCell.x, kThrownCell.y, unit_pictures::kCell, unit_pictures::kCell}),
        c.target + hand, static_cast<int>(999 - c.target.y));
    thrown->runAction(engine::sequence({c.wait(0.25 * c.H + 1.4), engine::show(), c.wait(0.125 * c.H),
                                        engine::jumpBy(c.sec(kThrowSeconds), kThrow, kThrowHeight, 1),
                                        c.wait(kLingerSeconds), releaseBuki(c, thrown)}));

    auto effect = addEffect(c, c.look.effect, c.target + c.look.effectOffset, kEffectZ);
    effect->runAction(
        engine::sequence({c.wait(0.375 * c.H + 2.3), engine::show(), hitStep(c, c.hits().front()),
                          stripCells(c, c.look.effect), releaseEffect(c, effect)}));

    f.units[slot].sprite->runAction(engine::sequence(std::move(unit)));
}
