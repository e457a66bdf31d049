// The steps of a unit's attack cycle: approach, weapon, effect, hit and retreat.

#include "units/attack_parts.hpp"

#include <memory>

#include "engine/engine.hpp"
#include "units/unit_attack.hpp"
#include "units/unit_formulas.hpp"

namespace unit_attack {

namespace {

// Builds the shared stretches of an attack cycle as steps that are gathered first and played
// later. beginCycle clears the slot, draws the random numbers and returns the Cycle the other
// functions read; approach, recover and retreat append to the unit's list, while weapon and effect
// can have programs of their own. A program must get its sequence before run or runUnit starts it.
// Sprites and programs stay with the slot and are reused once they are free.
constexpr float kIconWeaponScale = 2;

// Attack points: x from 200, y around the demon lord.
struct BandBox {
    // The full width to the right of kBandLeft, while yReach counts both up and down from the
    // demon lord.
    double xSpread;
    double yReach;
};
constexpr BandBox kMeleeBand{160, 128};
constexpr BandBox kCasterBand{220, 250};
constexpr BandBox kPrincessBand{160, 140};
constexpr double kBandLeft = 200;

const BandBox& bandBox(Band band) {
    switch (band) {
        case Band::caster:
            return kCasterBand;
        case Band::princess:
            return kPrincessBand;
        case Band::melee:
            break;
    }
    // Melee leaves the switch by its break, and a value outside the enum would end here too.
    return kMeleeBand;
}

// The look-around: three cells of sheet 4, then the resting cell of sheet 3.
constexpr std::array<engine::Rect, 4> kLookAround{{{64, 192, unit_pictures::kCell, unit_pictures::kCell},
                                                   {64, 128, unit_pictures::kCell, unit_pictures::kCell},
                                                   {64, 0, unit_pictures::kCell, unit_pictures::kCell},
                                                   unit_pictures::kRestCell}};
constexpr auto kLowering = unit_pictures::cellRects({{0, 0}, {64, 0}, {128, 0}});

Step lookAround(const Cycle& c) {
    // The last 3 is the index at which the cells change to the second picture. Four cells take 0.4
    // s; with approach's 0.5 wait and 0.5 hop they make the 1.4 that the attacks add to 0.25 H.
    const CellList cells{&unit_pictures::sheetPicture(c.kind, c.variant, 4), kLookAround.data(),
                         static_cast<int>(kLookAround.size()),
                         &unit_pictures::sheetPicture(c.kind, c.variant, 3), 3};
    return c.unit.animate(cells, c.sec(kCellSeconds));
}

// The steps of a slot's cycles, taken again unless they still run somewhere.
CycleProgram& takeSteps(BattleField& scene, engine::ActionPtr& steps, UnitId id) {
    // A program with a target is still running, and resetting it would wipe steps in use. The cast
    // below needs the handle to hold nothing but a CycleProgram.
    if (!steps || steps->target() != nullptr) steps = std::make_shared<CycleProgram>();
    auto& program = static_cast<CycleProgram&>(*steps);
    program.reset(scene.weakField(), id);
    return program;
}

// A sprite as Sprite's constructor leaves it, but for the picture each cycle sets anyway.
void freshen(engine::Sprite& sprite) {
    // Whatever a cycle changes on a weapon or effect has to be put back here, such as the
    // swordsman's tilt, the doubled icon scale or the casters' additive blending.
    sprite.setAnchor({0.5f, 0.5f});
    sprite.setScale(1);
    sprite.setRotation(0);
    sprite.setFlipX(false);
    sprite.setFlipY(false);
    sprite.setVisible(true);
    sprite.setOpacity(255);
    sprite.setColor({});
    sprite.setBlendMode(engine::BlendMode::normal);
    sprite.setFilter(engine::Filter::smooth);
    sprite.setTag(0);
}

Part takePart(const Cycle& c, engine::SpritePtr& sprite, engine::ActionPtr& steps) {
    // A sprite still on the field belongs to a cycle that has not let go of it: this one gets its own.
    if (!sprite || sprite->parent() != nullptr)
        sprite = std::make_shared<engine::Sprite>();
    else
        freshen(*sprite);
    CycleProgram& program = takeSteps(c.scene, steps, c.id);
    // The Part refers to the slot's own handles, so taking the same part twice in one cycle can
    // change what the first Part names.
    return {sprite, steps, program};
}

}  // namespace

Cycle beginCycle(BattleField& scene, int slot, Band band) {
    // Clearing comes first: a sprite that still had a parent would make takePart allocate a new
    // one.
    initBuki(scene.units, slot);
    initUnitAttack(scene.units, slot);
    auto& random = engine::Engine::current().random();
    const int kind = scene.units.kind(slot);
    const engine::Vec2 maou = scene.maouSprite ? scene.maouSprite->position() : engine::Vec2{};
    const BandBox& box = bandBox(band);
    const double r1 = random.uniform();
    const double r2 = random.uniform();
    // Cut to whole numbers. Melee with maou.y = 300, r1 = 0.5 and r2 = 0.25 gives x = 80 + 200 =
    // 280 and y = 300 - 128 + 64 = 236.
    const engine::Vec2 target{
        static_cast<float>(static_cast<int>(r1 * box.xSpread + kBandLeft)),
        static_cast<float>(static_cast<int>(maou.y - box.yReach + r2 * 2 * box.yReach))};
    const float power = static_cast<float>(getDamage(scene, kind - 1));
    const float roll = unit_formulas::damageRoll(power, random.uniform());
    const UnitId id = scene.units.id(slot);
    // Speed is copied, so the steps keep it even if the scene's speed changes midway. Zero or less
    // becomes 1, because wait and sec divide by it.
    return Cycle{scene,
                 slot,
                 id,
                 kind,
                 scene.units[slot].variant,
                 classAttack(kind),
                 classPictures(kind),
                 scene.speed > 0 ? scene.speed : 1.0,
                 getHit(scene, kind - 1),
                 scene.units[slot].sprite->position(),
                 maou,
                 target,
                 roll,
                 takeSteps(scene, scene.units.cycleParts(slot).unitSteps, id)};
}

void approach(const Cycle& c, Steps& steps) {
    steps.push_back(c.wait(c.unit, 0.25 * c.H));
    steps.push_back(lookAround(c));
    steps.push_back(c.wait(c.unit, 0.5));
    steps.push_back(c.unit.jump(c.sec(kHopSeconds), c.target, kHopHeight, false));
}

void retreat(const Cycle& c, Steps& steps) {
    // Drawn while the list is built, not when the wait is reached; it spreads the units' next
    // starts by up to half a game second.
    const double r3 = engine::Engine::current().random().uniform();
    steps.push_back(c.setCell(unit_pictures::kRestSheet,
                              {unit_pictures::kRestCell.origin.x, unit_pictures::kRestCell.origin.y}));
    steps.push_back(c.unit.jump(c.sec(kHopSeconds), c.start, kHopHeight, false));
    steps.push_back(c.wait(c.unit, 0.5 * r3));
    steps.push_back(c.wait(c.unit, 0.25 * c.H));
    // Has to stay last, since the next cycle takes over the slot's sprites and programs.
    steps.push_back(c.unit.deed(Deed::nextCycle));
}

void recover(const Cycle& c, Steps& steps) {
    steps.push_back(c.wait(c.unit, c.look.strikeWait));
    steps.push_back(dropBuki(c));
    steps.push_back(c.pose(2, kLowering));
    // In cycles that wait 0.125 H before and after the strike, the waits add up to one H: 0.25 +
    // 0.125 + 0.125 + 0.25 here + 0.25 in retreat.
    steps.push_back(c.wait(c.unit, 0.25 * c.H));
    retreat(c, steps);
}

Step dropBuki(const Cycle& c) {
    return c.unit.deed(Deed::dropBuki);
}

Step hitStep(const Cycle& c, CycleProgram& p, std::int64_t amount) {
    return p.deed(Deed::hit, amount, c.look.hitSound);
}

Step releaseBuki(const Part& part) {
    // Belongs at the end of the part's own sequence, because removing the sprite ends any steps
    // after it.
    return part.steps.deed(Deed::releaseBuki);
}

Step releaseEffect(const Part& part) {
    return part.steps.deed(Deed::releaseEffect);
}

Step stripCells(const Cycle& c, CycleProgram& p, CellList cells) {
    return p.animate(cells, c.sec(kCellSeconds));
}

Part takeBuki(const Cycle& c) {
    auto& parts = c.scene.units.cycleParts(c.slot);
    return takePart(c, parts.bukiSprite, parts.bukiSteps);
}

Part takeEffect(const Cycle& c) {
    auto& parts = c.scene.units.cycleParts(c.slot);
    return takePart(c, parts.effectSprite, parts.effectSteps);
}

void addBuki(const Cycle& c, const Part& buki, engine::Vec2 pos, int z) {
    buki.sprite->setPosition(pos);
    // Stays hidden until a show step or the unit's showBuki deed, so it can be placed at the start
    // of the cycle.
    buki.sprite->setVisible(false);
    c.scene.stage().addChild(buki.sprite, z);
    c.scene.units[c.slot].buki = buki.sprite;
}

void addEffect(const Cycle& c, const Part& effect, engine::Vec2 pos, int z) {
    effect.sprite->setPosition(pos);
    effect.sprite->setVisible(false);
    c.scene.stage().addChild(effect.sprite, z);
    c.scene.units[c.slot].effect = effect.sprite;
}

Part addStripEffect(const Cycle& c, engine::Vec2 pos, int z) {
    const Part effect = takeEffect(c);
    effect.sprite->setPicture(c.pictures.effect);
    effect.sprite->setScale(c.look.effect.scale);
    addEffect(c, effect, pos, z);
    return effect;
}

void run(const Cycle& /*c*/, const Part& part) {
    part.sprite->runAction(part.action);
}

void runUnit(const Cycle& c) {
    // Starts the program that c.unit refers to, through the slot's handle that beginCycle filled.
    c.scene.units[c.slot].sprite->runAction(c.scene.units.cycleParts(c.slot).unitSteps);
}

void runOneHitEffect(const Cycle& c, double hitAt) {
    const Part effect = addStripEffect(c, c.target + c.look.effectOffset, kEffectZ);
    CycleProgram& e = effect.steps;
    // Uses the first amount alone, so a class with several hits needs its own sequence. hitAt is
    // in game seconds and wait divides it by the speed: 3.0 at speed 2 passes in 1.5.
    e.sequence({c.wait(e, hitAt), e.show(), hitStep(c, e, c.hits().front()),
                stripCells(c, e, c.pictures.effectCells()), releaseEffect(effect)});
    run(c, effect);
}

Part addIconWeapon(const Cycle& c) {
    const Part weapon = takeBuki(c);
    weapon.sprite->setPicture(c.pictures.bukiPicture, c.look.bukiCell);
    weapon.sprite->setScale(kIconWeaponScale);
    weapon.sprite->setFilter(engine::Filter::nearest);
    // A lower attack point gets a higher z and is drawn further in front: y = 236 gives 763, still
    // under the effect's 1000.
    addBuki(c, weapon, c.target + c.look.bukiOffset, static_cast<int>(999 - c.target.y));
    return weapon;
}

}  // namespace unit_attack
