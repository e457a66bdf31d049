// The archer: the reference hop and pose, a bow that is drawn and released, and an arrow that
// flies past the demon lord and off the field.

#include "engine/engine.hpp"
#include "units/attack_parts.hpp"
#include "units/unit_attack.hpp"

namespace {

constexpr const char* kBowReleased = "u_attack_4_1.png";
constexpr const char* kArrow = "u_attack_4_2.png";
constexpr const char* kReleaseSound = "se_yumi.mp3";
constexpr double kFlightSeconds = 0.5;
constexpr double kHitAfter = 0.12;
constexpr double kTurnAfter = 0.1;
constexpr float kArrowRotation = -45;
constexpr double kAimReach = 128;
constexpr engine::Vec2 kAimOffset{-328, -64};

}  // namespace

void unit_attack::attackArcher(BattleField& f, int slot) {
    using namespace unit_attack;
    const Cycle c = beginCycle(f, slot, Band::caster);

    Steps unit;
    approach(c, unit);
    unit.push_back(c.wait(0.125 * c.H));
    unit.push_back(c.pose(3, {{0, 0}, {64, 0}, {128, 0}}));
    unit.push_back(c.wait(0.125 * c.H));
    recover(c, unit);

    auto bow = addBuki(c, engine::Sprite::create(c.look.buki), c.target + c.look.bukiOffset,
                       static_cast<int>(1001 - c.target.y));
    bow->runAction(engine::sequence(
        {c.wait(1.4), c.wait(0.25 * c.H), engine::show(), c.wait(0.125 * c.H),
         engine::callFunc([] { engine::Engine::current().audio().playEffect(kReleaseSound); }),
         unit_pictures::setPicture(kBowReleased), c.wait(0.25 * c.H), releaseBuki(c, bow)}));

    // The arrow is the hit's effect sprite: the number rises where the arrow is when it strikes.
    auto arrow = engine::Sprite::create(kArrow);
    arrow->setPosition(c.target + c.look.effectOffset);
    arrow->setRotation(kArrowRotation);
    arrow->setVisible(false);
    f.stage().addChild(arrow, static_cast<int>(1000 - c.target.y) + 4);
    f.units[slot].effect = arrow;
    auto& random = engine::Engine::current().random();
    const double r4 = random.uniform();
    const double r5 = random.uniform();
    const engine::Vec2 past{static_cast<float>(c.maou.x + kAimOffset.x + r4 * kAimReach),
                            static_cast<float>(c.maou.y + kAimOffset.y + r5 * kAimReach)};
    arrow->runAction(engine::sequence(
        {c.wait(1.4), c.wait(0.25 * c.H), c.wait(0.125 * c.H), engine::show(),
         engine::spawn(
             {engine::moveTo(c.sec(kFlightSeconds), past),
              engine::sequence({c.wait(kHitAfter), hitStep(c, c.hits().front())}),
              engine::sequence({c.wait(kTurnAfter), engine::rotateTo(0, 0), stripCells(c, c.look.effect)})}),
         engine::hide(), releaseEffect(c, arrow)}));

    f.units[slot].sprite->runAction(engine::sequence(std::move(unit)));
}
