// The samurai: lands in a stance, cuts through with a 200-unit dash to the left and finishes
// with a long sheathing animation.

#include "units/attack_parts.hpp"
#include "units/unit_attack.hpp"

namespace {

// Cuts across the attack point in one quick dash and plays the effect with its single hit as the
// dash ends. The sword has no steps of its own: it waits hidden until the unit's steps show it,
// and they drop it later. Unit and effect run side by side and meet only because both count the
// same waits.
constexpr float kDashLength = 200;
constexpr double kCutDashSeconds = 0.1;
constexpr auto kSheathe = unit_pictures::cellRects({{0, 0},
                                                    {64, 0},
                                                    {128, 0},
                                                    {0, 64},
                                                    {64, 64},
                                                    {128, 64},
                                                    {0, 128},
                                                    {64, 128},
                                                    {128, 128},
                                                    {0, 192},
                                                    {64, 192},
                                                    {128, 192}});

}  // namespace

void unit_attack::attackBusi(BattleField& f, int slot) {
    using namespace unit_attack;
    const Cycle c = beginCycle(f, slot, Band::melee);
    // Approach takes 0.25 H + 1.4, the stance 0.125 H and the dash 0.1, so with H = 4 the hit
    // falls at 3.0 game seconds.
    const double cut = 0.375 * c.H + 1.4 + kCutDashSeconds;

    const Part sword = addIconWeapon(c);
    c.unit.setBuki(sword.sprite);

    Steps unit;
    approach(c, unit);
    unit.push_back(c.setCell(3, {0, 128}));
    unit.push_back(c.wait(c.unit, 0.125 * c.H));
    // Ends at target.x - 200, beside the sword waiting at target.x - 216; retreat hops to an
    // absolute point, so nothing has to undo the dash.
    unit.push_back(c.unit.moveBy(c.sec(kCutDashSeconds), {-kDashLength, 0}));
    unit.push_back(c.setCell(3, {128, 128}));
    unit.push_back(c.unit.deed(Deed::showBuki));
    unit.push_back(c.wait(c.unit, 0.5));
    unit.push_back(c.wait(c.unit, 0.125 * c.H));
    unit.push_back(c.wait(c.unit, c.look.strikeWait));
    unit.push_back(dropBuki(c));
    unit.push_back(c.pose(2, kSheathe));
    unit.push_back(c.wait(c.unit, 0.25 * c.H));
    retreat(c, unit);
    c.unit.sequence(unit.data(), unit.size());

    runOneHitEffect(c, cut);

    runUnit(c);
}
