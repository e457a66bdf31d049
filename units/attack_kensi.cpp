// The swordsman: a nine-cell swing, two slashes (40 % and 60 % of the roll) and a hop in place.

#include "units/attack_parts.hpp"
#include "units/unit_attack.hpp"

namespace {

// The second slash: cells of 120 x 180 read from the bottom of its sheet up.
constexpr const char* kSecondSlash = "u_attack_5_1.png";
constexpr int kSecondSlashCells = 9;
constexpr float kSecondSlashWidth = 120;
constexpr float kSecondSlashHeight = 180;
constexpr float kSecondSlashBottom = 1440;
constexpr double kBetweenSlashes = 0.3;

}  // namespace

void unit_attack::attackKensi(BattleField& f, int slot) {
    using namespace unit_attack;
    const Cycle c = beginCycle(f, slot, Band::melee);
    const double tHit = 0.375 * c.H + 1.6;

    Steps unit;
    approach(c, unit);
    unit.push_back(c.wait(0.125 * c.H));
    unit.push_back(
        c.pose(3, {{0, 128}, {64, 128}, {128, 128}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {64, 0}, {128, 0}}));
    unit.push_back(c.wait(0.5));
    unit.push_back(engine::spawn({c.pose(2, {{0, 64}, {64, 64}, {128, 64}}),
                                  engine::jumpBy(c.sec(kHopSeconds), {0, 0}, kHopHeight / 2, 1)}));
    unit.push_back(c.wait(0.125 * c.H));
    recover(c, unit);

    auto weapon = addIconWeapon(c);
    weapon->setRotation(24);
    weapon->runAction(engine::sequence(
        {c.wait(tHit), engine::show(), c.wait(0.1), engine::moveBy(0, {-16, -12}), engine::rotateTo(0, 0),
         c.wait(0.44), engine::hide(), c.wait(0.5), engine::moveBy(0, {0, 56}), engine::show(),
         engine::moveBy(c.sec(0.14), {0, -66}), c.wait(3), releaseBuki(c, weapon)}));

    std::vector<engine::AnimationFrame> second;
    second.reserve(kSecondSlashCells);
    for (int i = 0; i < kSecondSlashCells; ++i)
        second.push_back({kSecondSlash,
                          {0, kSecondSlashBottom - kSecondSlashHeight * static_cast<float>(i),
                           kSecondSlashWidth, kSecondSlashHeight}});
    const std::vector<std::int64_t> hits = c.hits();
    auto effect = addEffect(c, c.look.effect, c.target + c.look.effectOffset, kEffectZ);
    effect->runAction(engine::sequence(
        {c.wait(tHit), engine::show(), hitStep(c, hits[0]), stripCells(c, c.look.effect), engine::hide(),
         c.wait(kBetweenSlashes), unit_pictures::setPicture(kSecondSlash), engine::show(),
         hitStep(c, hits[1]), engine::animate(std::move(second), c.sec(kCellSeconds)),
         releaseEffect(c, effect)}));

    f.units[slot].sprite->runAction(engine::sequence(std::move(unit)));
}
