// The assassin: vanishes after the hop, dashes through the target twice from above, one strike
// of the full roll on each pass.

#include <string>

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

// Interned once; its name is the interned string, good for the whole run.
const engine::PictureName& secondStrike() {
    static const engine::PictureName picture{std::string(kSecondStrike)};
    return picture;
}

}  // namespace

void unit_attack::attackAsasin(BattleField& f, int slot) {
    using namespace unit_attack;
    const Cycle c = beginCycle(f, slot, Band::melee);
    const double dashStart = 0.375 * c.H + 1.4;
    // Facing the other way: the turned cell depends on which way the variant's picture looks.
    const unit_pictures::Cell turned =
        c.variant == 1 ? unit_pictures::Cell{128, 0} : unit_pictures::Cell{64, 0};

    const Part dagger = addIconWeapon(c);
    c.unit.setBuki(dagger.sprite);

    Steps unit;
    approach(c, unit);
    unit.push_back(c.wait(c.unit, 0.125 * c.H));
    unit.push_back(c.unit.hide());
    unit.push_back(c.unit.place(c.target + kAbove));
    unit.push_back(c.unit.flipX(true));
    unit.push_back(c.setCell(3, turned));
    unit.push_back(c.unit.show());
    unit.push_back(c.unit.moveBy(c.sec(kDashSeconds), kDash));
    unit.push_back(c.wait(c.unit, kBetweenDashes));
    unit.push_back(c.unit.moveBy(0, kLeap));
    unit.push_back(c.unit.flipX(false));
    unit.push_back(c.unit.moveBy(c.sec(kDashSeconds), {-kDash.x, kDash.y}));
    unit.push_back(c.unit.deed(Deed::showBuki));
    unit.push_back(c.wait(c.unit, 0.125 * c.H));
    recover(c, unit);
    c.unit.sequence(unit.data(), unit.size());

    // First strike during the first dash, the second as the second dash ends.
    const double secondStrikeAt = dashStart + 2 * kDashSeconds + kBetweenDashes;
    const double firstStrikeAt = dashStart + kFirstStrikeAfter;
    const HitAmounts hits = c.hits();
    const Part effect = addStripEffect(c, c.target + c.look.effectOffset, kEffectZ);
    CycleProgram& e = effect.steps;
    e.sequence({c.wait(e, firstStrikeAt), e.show(), hitStep(c, e, hits[0]),
                stripCells(c, e, c.pictures.effectCells()), e.hide(),
                c.wait(e, secondStrikeAt - firstStrikeAt - kCellSeconds * c.look.effect.cells),
                e.picture(secondStrike().str()), e.show(), hitStep(c, e, hits[1]),
                stripCells(c, e, c.pictures.cellsOf(secondStrike())), releaseEffect(effect)});
    run(c, effect);

    runUnit(c);
}
