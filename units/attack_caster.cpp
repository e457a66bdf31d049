// The caster cycle: mage, priest, sorcerer, archmage and hero. They chant at an attack point
// while a spell circle turns under them, and the spell lands on the demon lord.

#include <array>

#include "engine/engine.hpp"
#include "units/attack_parts.hpp"
#include "units/unit_attack.hpp"

namespace {

using namespace unit_attack;

constexpr double kChantPoseSeconds = 0.4;  // four cells
constexpr double kChantBase = 4.0;
constexpr int kChantMinimum = 2;
constexpr float kCircleCell = 120;
constexpr double kEffectReach = 128;
constexpr const char* kChantSound = "se_eisyou.mp3";

// Columns of the circle's sheet: an opening, then a loop that swells and settles.
template <std::size_t N>
constexpr std::array<engine::Rect, N> circleRects(const int (&columns)[N]) {
    std::array<engine::Rect, N> rects{};
    for (std::size_t i = 0; i < N; ++i)
        rects[i] = {kCircleCell * static_cast<float>(columns[i]), 0, kCircleCell, kCircleCell};
    return rects;
}
constexpr auto kCircleIntro = circleRects({0, 1, 2, 3});
constexpr auto kCircleLoop = circleRects({4, 5, 6, 7, 8, 7, 6, 5});

constexpr auto kChant = unit_pictures::cellRects({{0, 192}, {64, 192}, {128, 192}, {64, 192}});
constexpr auto kRelease = unit_pictures::cellRects({{0, 0}, {64, 0}, {128, 0}});
constexpr auto kLowering = unit_pictures::cellRects({{0, 0}, {64, 0}, {128, 0}});

template <std::size_t N>
Step circleCells(const Cycle& c, CycleProgram& p, const std::array<engine::Rect, N>& rects) {
    return p.animate({&c.pictures.bukiPicture, rects.data(), static_cast<int>(N)}, c.sec(kCellSeconds));
}

// A random point on the demon lord for the spell.
engine::Vec2 spellPoint(const Cycle& c) {
    auto& random = engine::Engine::current().random();
    const double r4 = random.uniform();
    const double r5 = random.uniform();
    return {static_cast<float>(c.maou.x + c.look.effectOffset.x + r4 * kEffectReach),
            static_cast<float>(c.maou.y + c.look.effectOffset.y + r5 * kEffectReach)};
}

void casterCycle(BattleField& scene, int slot) {
    const Cycle c = beginCycle(scene, slot, Band::caster);
    const int k = static_cast<int>(0.25 * c.H / kChantPoseSeconds + kChantBase);
    const int m = static_cast<int>(static_cast<float>(k) / static_cast<float>(c.S));
    const int n = m < 1 ? kChantMinimum : m;

    Steps unit;
    approach(c, unit);
    unit.push_back(c.unit.repeat(c.pose(3, kChant), n));
    unit.push_back(dropBuki(c));
    unit.push_back(c.pose(3, kRelease));
    unit.push_back(c.wait(c.unit, c.look.strikeWait));
    unit.push_back(c.wait(c.unit, 0.125 * c.H));
    unit.push_back(c.pose(2, kLowering));
    unit.push_back(c.wait(c.unit, 0.125 * c.H));
    retreat(c, unit);
    c.unit.sequence(unit.data(), unit.size());

    const Part circle = takeBuki(c);
    circle.sprite->setPicture(c.pictures.bukiPicture, {0, 0, kCircleCell, kCircleCell});
    circle.sprite->setBlendMode(engine::BlendMode::additive);
    addBuki(c, circle, c.target + c.look.bukiOffset, static_cast<int>(1001 - c.target.y));
    CycleProgram& b = circle.steps;
    const Step intro = circleCells(c, b, kCircleIntro);
    const Step loop = b.repeat(circleCells(c, b, kCircleLoop), -1);
    b.sequence({c.wait(b, 1.4), c.wait(b, 0.25 * c.H), c.wait(b, kChantPoseSeconds * m * 0.5), b.show(),
                b.deed(Deed::sound, 0, kChantSound), intro, loop});
    run(c, circle);

    // The spell shows once the chant is over and the first pose is done; the archmage's strip
    // plays once per hit, each time on a fresh point of the demon lord.
    const engine::Vec2 firstPoint = spellPoint(c);
    const Part effect = addStripEffect(c, firstPoint, kEffectZ);
    CycleProgram& e = effect.steps;
    Steps spell;
    spell.push_back(c.wait(e, kChantPoseSeconds * m));
    spell.push_back(c.wait(e, 0.25 * c.H + 0.4 + 0.5 + 0.5 + 0.3));
    spell.push_back(e.show());
    const HitAmounts hits = c.hits();
    for (std::size_t i = 0; i < hits.size(); ++i) {
        if (i > 0) spell.push_back(e.place(spellPoint(c)));
        spell.push_back(hitStep(c, e, hits[i]));
        spell.push_back(stripCells(c, e, c.pictures.effectCells()));
    }
    spell.push_back(releaseEffect(effect));
    e.sequence(spell.data(), spell.size());
    run(c, effect);

    runUnit(c);
}

}  // namespace

void unit_attack::attackMahou(BattleField& f, int slot) {
    casterCycle(f, slot);
}
void unit_attack::attackSinkan(BattleField& f, int slot) {
    casterCycle(f, slot);
}
void unit_attack::attackJujutu(BattleField& f, int slot) {
    casterCycle(f, slot);
}
void unit_attack::attackMadou(BattleField& f, int slot) {
    casterCycle(f, slot);
}
void unit_attack::attackYusya(BattleField& f, int slot) {
    casterCycle(f, slot);
}
