// The assassin: vanishes after the hop, dashes through the target twice from above, one strike
// of the full roll on each pass.

#include "units/attack_parts.hpp"
#include "units/unit_attack.hpp"

namespace {

constexpr const char* kSecondStrike = "u_attack_6_1.png";
constexpr engine::Vec2 kAbove{-200, 128};
constexpr engine::Vec2 kDash{160, -128};
constexpr engine::Vec2 kLeap{40, 128};
constexpr double kDashSeconds = 0.2;
constexpr double kBetweenDashes = 0.6;
constexpr double kFirstStrikeAfter = 0.1;  // into the first dash

}  // namespace

void unit_attack::attackAsasin(BattleField& f, int slot) {
    using namespace unit_attack;
    const Cycle c = beginCycle(f, slot, Band::melee);
    const double dashStart = 0.375 * c.H + 1.4;
    // Facing the other way: the turned cell depends on which way the variant's picture looks.
    const unit_pictures::Cell turned =
        c.variant == 1 ? unit_pictures::Cell{128, 0} : unit_pictures::Cell{64, 0};

    auto dagger = addIconWeapon(c);
    std::weak_ptr<engine::Sprite> weakDagger = dagger;

    Steps unit;
    approach(c, unit);
    unit.push_back(c.wait(0.125 * c.H));
    unit.push_back(engine::hide());
    unit.push_back(engine::place(c.target + kAbove));
    unit.push_back(engine::flipX(true));
    unit.push_back(c.setCell(3, turned));
    unit.push_back(engine::show());
    unit.push_back(engine::moveBy(c.sec(kDashSeconds), kDash));
    unit.push_back(c.wait(kBetweenDashes));
    unit.push_back(engine::moveBy(0, kLeap));
    unit.push_back(engine::flipX(false));
    unit.push_back(engine::moveBy(c.sec(kDashSeconds), {-kDash.x, kDash.y}));
    unit.push_back(engine::callFunc([weakDagger] {
        if (auto d = weakDagger.lock()) d->setVisible(true);
    }));
    unit.push_back(c.wait(0.125 * c.H));
    recover(c, unit);

    // First strike during the first dash, the second as the second dash ends.
    const double secondStrike = dashStart + 2 * kDashSeconds + kBetweenDashes;
    const double firstStrike = dashStart + kFirstStrikeAfter;
    const std::vector<std::int64_t> hits = c.hits();
    auto effect = addEffect(c, c.look.effect, c.target + c.look.effectOffset, kEffectZ);
    effect->runAction(engine::sequence(
        {c.wait(firstStrike), engine::show(), hitStep(c, hits[0]), stripCells(c, c.look.effect),
         engine::hide(), c.wait(secondStrike - firstStrike - kCellSeconds * c.look.effect.cells),
         unit_pictures::setPicture(kSecondStrike), engine::show(), hitStep(c, hits[1]),
         stripCells(c, {kSecondStrike, c.look.effect.cells, c.look.effect.cellWidth, c.look.effect.cellHeight,
                        c.look.effect.perRow, c.look.effect.scale}),
         releaseEffect(c, effect)}));

    f.units[slot].sprite->runAction(engine::sequence(std::move(unit)));
}
