// The archer: the reference hop and pose, a bow that is drawn and released, and an arrow that
// flies past the demon lord and off the field.

#include <string>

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
constexpr auto kDraw = unit_pictures::cellRects({{0, 0}, {64, 0}, {128, 0}});

// The static string lives until the program ends, so a reference to it stays good however long a
// step waits before using it.
const std::string& bowReleased() {
    static const std::string name = kBowReleased;
    return name;
}
const std::string& arrowPicture() {
    static const std::string name = kArrow;
    return name;
}

}  // namespace

// Builds one attack as three separate programs, for the unit, the bow and the arrow. They keep
// time only through equal waits, so a changed delay in one must be matched in the others.
void unit_attack::attackArcher(BattleField& f, int slot) {
    using namespace unit_attack;
    const Cycle c = beginCycle(f, slot, Band::caster);

    Steps unit;
    approach(c, unit);
    unit.push_back(c.wait(c.unit, 0.125 * c.H));
    unit.push_back(c.pose(3, kDraw));
    unit.push_back(c.wait(c.unit, 0.125 * c.H));
    recover(c, unit);
    c.unit.sequence(unit.data(), unit.size());

    const Part bow = takeBuki(c);
    bow.sprite->setPicture(c.pictures.buki);
    addBuki(c, bow, c.target + c.look.bukiOffset, static_cast<int>(1001 - c.target.y));
    CycleProgram& b = bow.steps;
    // The bow appears after 1.4 + 0.25 H and is released 0.125 H later, the same total the arrow
    // waits before it shows. The last step gives the bow back.
    b.sequence({c.wait(b, 1.4), c.wait(b, 0.25 * c.H), b.show(), c.wait(b, 0.125 * c.H),
                b.deed(Deed::sound, 0, kReleaseSound), b.picture(bowReleased()), c.wait(b, 0.25 * c.H),
                releaseBuki(bow)});
    run(c, bow);

    // The arrow is the hit's effect sprite: the number rises where the arrow is when it strikes.
    const Part arrow = takeEffect(c);
    arrow.sprite->setPicture(arrowPicture());
    arrow.sprite->setRotation(kArrowRotation);
    // For a target at y = 300 the bow gets 701 and the arrow 704, so the arrow stays 3 above the
    // bow.
    addEffect(c, arrow, c.target + c.look.effectOffset, static_cast<int>(1000 - c.target.y) + 4);
    auto& random = engine::Engine::current().random();
    const double r4 = random.uniform();
    const double r5 = random.uniform();
    // Draws of 0.5 aim at 264 left of the demon lord's x and level with its y.
    const engine::Vec2 past{static_cast<float>(c.maou.x + kAimOffset.x + r4 * kAimReach),
                            static_cast<float>(c.maou.y + kAimOffset.y + r5 * kAimReach)};
    CycleProgram& a = arrow.steps;
    const Step flight = a.moveTo(c.sec(kFlightSeconds), past);
    const Step strike = a.sequence({c.wait(a, kHitAfter), hitStep(c, a, c.hits().front())});
    const Step turn =
        a.sequence({c.wait(a, kTurnAfter), a.rotateTo(0, 0), stripCells(c, a, c.pictures.effectCells())});
    // The three run side by side: the hit lands 0.12 into the flight, not at its end, and the
    // arrow is hidden only after all are done.
    const Step flies = a.spawn({flight, strike, turn});
    a.sequence({c.wait(a, 1.4), c.wait(a, 0.25 * c.H), c.wait(a, 0.125 * c.H), a.show(), flies, a.hide(),
                releaseEffect(arrow)});
    run(c, arrow);

    runUnit(c);
}
