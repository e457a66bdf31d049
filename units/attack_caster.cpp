// The caster cycle: mage, priest, sorcerer, archmage and hero. They chant at an attack point
// while a spell circle turns under them, and the spell lands on the demon lord.

#include "engine/engine.hpp"
#include "units/attack_parts.hpp"
#include "units/unit_attack.hpp"

namespace {

using namespace unit_attack;

constexpr double kChantPoseSeconds = 0.4;  // four cells
constexpr double kChantBase = 4.0;
constexpr int kChantMinimum = 2;
constexpr float kCircleCell = 120;
// Columns of the circle's sheet: an opening, then a loop that swells and settles.
constexpr int kCircleIntroCells[] = {0, 1, 2, 3};
constexpr int kCircleLoopCells[] = {4, 5, 6, 7, 8, 7, 6, 5};
constexpr double kEffectReach = 128;

template <std::size_t N>
engine::ActionPtr circleCells(const Cycle& c, const int (&columns)[N]) {
    std::vector<engine::AnimationFrame> frames;
    for (int col : columns)
        frames.push_back({c.look.buki, {kCircleCell * static_cast<float>(col), 0, kCircleCell, kCircleCell}});
    return engine::animate(std::move(frames), c.sec(kCellSeconds));
}

engine::ActionPtr circleLoop(const Cycle& c) {
    return engine::repeatForever(circleCells(c, kCircleLoopCells));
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
    unit.push_back(engine::repeat(c.pose(3, {{0, 192}, {64, 192}, {128, 192}, {64, 192}}), n));
    unit.push_back(dropBuki(c));
    unit.push_back(c.pose(3, {{0, 0}, {64, 0}, {128, 0}}));
    unit.push_back(c.wait(c.look.strikeWait));
    unit.push_back(c.wait(0.125 * c.H));
    unit.push_back(c.pose(2, {{0, 0}, {64, 0}, {128, 0}}));
    unit.push_back(c.wait(0.125 * c.H));
    retreat(c, unit);

    auto circle = engine::Sprite::create(c.look.buki, {0, 0, kCircleCell, kCircleCell});
    circle->setBlendMode(engine::BlendMode::additive);
    addBuki(c, circle, c.target + c.look.bukiOffset, static_cast<int>(1001 - c.target.y));
    circle->runAction(engine::sequence(
        {c.wait(1.4), c.wait(0.25 * c.H), c.wait(kChantPoseSeconds * m * 0.5), engine::show(),
         engine::callFunc([] { engine::Engine::current().audio().playEffect("se_eisyou.mp3"); }),
         circleCells(c, kCircleIntroCells), circleLoop(c)}));

    // The spell shows once the chant is over and the first pose is done; the archmage's strip
    // plays once per hit, each time on a fresh point of the demon lord.
    auto effect = addEffect(c, c.look.effect, spellPoint(c), kEffectZ);
    Steps spell{c.wait(kChantPoseSeconds * m), c.wait(0.25 * c.H + 0.4 + 0.5 + 0.5 + 0.3), engine::show()};
    const std::vector<std::int64_t> hits = c.hits();
    for (std::size_t i = 0; i < hits.size(); ++i) {
        if (i > 0) spell.push_back(engine::place(spellPoint(c)));
        spell.push_back(hitStep(c, hits[i]));
        spell.push_back(stripCells(c, c.look.effect));
    }
    spell.push_back(releaseEffect(c, effect));
    effect->runAction(engine::sequence(std::move(spell)));

    scene.units[slot].sprite->runAction(engine::sequence(std::move(unit)));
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
