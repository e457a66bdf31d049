// The samurai: lands in a stance, cuts through with a 200-unit dash to the left and finishes
// with a long sheathing animation.

#include "units/attack_parts.hpp"
#include "units/unit_attack.hpp"

namespace {

constexpr float kDashLength = 200;
constexpr double kCutDashSeconds = 0.1;

}  // namespace

void unit_attack::attackBusi(BattleField& f, int slot) {
    using namespace unit_attack;
    const Cycle c = beginCycle(f, slot, Band::melee);
    const double cut = 0.375 * c.H + 1.4 + kCutDashSeconds;

    auto sword = addIconWeapon(c);
    std::weak_ptr<engine::Sprite> weakSword = sword;

    Steps unit;
    approach(c, unit);
    unit.push_back(c.setCell(3, {0, 128}));
    unit.push_back(c.wait(0.125 * c.H));
    unit.push_back(engine::moveBy(c.sec(kCutDashSeconds), {-kDashLength, 0}));
    unit.push_back(c.setCell(3, {128, 128}));
    unit.push_back(engine::callFunc([weakSword] {
        if (auto s = weakSword.lock()) s->setVisible(true);
    }));
    unit.push_back(c.wait(0.5));
    unit.push_back(c.wait(0.125 * c.H));
    unit.push_back(c.wait(c.look.strikeWait));
    unit.push_back(dropBuki(c));
    unit.push_back(c.pose(2, {{0, 0},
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
                              {128, 192}}));
    unit.push_back(c.wait(0.25 * c.H));
    retreat(c, unit);

    auto effect = addEffect(c, c.look.effect, c.target + c.look.effectOffset, kEffectZ);
    effect->runAction(engine::sequence({c.wait(cut), engine::show(), hitStep(c, c.hits().front()),
                                        stripCells(c, c.look.effect), releaseEffect(c, effect)}));

    f.units[slot].sprite->runAction(engine::sequence(std::move(unit)));
}
