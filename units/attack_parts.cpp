// The steps of a unit's attack cycle: approach, weapon, effect, hit and retreat.

#include "units/attack_parts.hpp"

#include "engine/engine.hpp"
#include "units/damage_numbers.hpp"
#include "units/unit_attack.hpp"
#include "units/unit_formulas.hpp"

namespace unit_attack {

namespace {

constexpr float kIconWeaponScale = 2;

// Attack points: x from 200, y around the demon lord.
struct BandBox {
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
    return kMeleeBand;
}

// The look-around: three cells of sheet 4, then the resting cell of sheet 3.
engine::ActionPtr lookAround(const Cycle& c) {
    const std::string s4 = unit_pictures::sheet(c.kind, c.variant, 4);
    const std::string s3 = unit_pictures::sheet(c.kind, c.variant, 3);
    constexpr float k = unit_pictures::kCell;
    return engine::animate(
        {{s4, {64, 192, k, k}}, {s4, {64, 128, k, k}}, {s4, {64, 0, k, k}}, {s3, unit_pictures::kRestCell}},
        c.sec(kCellSeconds));
}

}  // namespace

engine::ActionPtr Cycle::pose(int sheetNo, std::initializer_list<unit_pictures::Cell> list) const {
    return unit_pictures::cells(kind, variant, sheetNo, list, sec(kCellSeconds));
}

engine::ActionPtr Cycle::setCell(int sheetNo, unit_pictures::Cell cell) const {
    return unit_pictures::setCell(kind, variant, sheetNo, cell);
}

Cycle beginCycle(BattleField& scene, int slot, Band band) {
    initBuki(scene.units, slot);
    initUnitAttack(scene.units, slot);
    auto& random = engine::Engine::current().random();
    const int kind = scene.units.kind(slot);
    const engine::Vec2 maou = scene.maouSprite ? scene.maouSprite->position() : engine::Vec2{};
    const BandBox& box = bandBox(band);
    const double r1 = random.uniform();
    const double r2 = random.uniform();
    const engine::Vec2 target{
        static_cast<float>(static_cast<int>(r1 * box.xSpread + kBandLeft)),
        static_cast<float>(static_cast<int>(maou.y - box.yReach + r2 * 2 * box.yReach))};
    const float power = static_cast<float>(getDamage(scene, kind - 1));
    const float roll = unit_formulas::damageRoll(power, random.uniform());
    return Cycle{scene,
                 slot,
                 scene.units.id(slot),
                 kind,
                 scene.units[slot].variant,
                 classAttack(kind),
                 scene.speed > 0 ? scene.speed : 1.0,
                 getHit(scene, kind - 1),
                 scene.units[slot].sprite->position(),
                 maou,
                 target,
                 roll};
}

void approach(const Cycle& c, Steps& steps) {
    steps.push_back(c.wait(0.25 * c.H));
    steps.push_back(lookAround(c));
    steps.push_back(c.wait(0.5));
    steps.push_back(engine::jumpTo(c.sec(kHopSeconds), c.target, kHopHeight, 1));
}

void retreat(const Cycle& c, Steps& steps) {
    const double r3 = engine::Engine::current().random().uniform();
    const UnitId id = c.id;
    steps.push_back(c.setCell(unit_pictures::kRestSheet,
                              {unit_pictures::kRestCell.origin.x, unit_pictures::kRestCell.origin.y}));
    steps.push_back(engine::jumpTo(c.sec(kHopSeconds), c.start, kHopHeight, 1));
    steps.push_back(c.wait(0.5 * r3));
    steps.push_back(c.wait(0.25 * c.H));
    steps.push_back(c.scene.call([id](BattleField& s) {
        if (s.units.isCurrent(id)) unitAttack(s, id.index);
    }));
}

void recover(const Cycle& c, Steps& steps) {
    steps.push_back(c.wait(c.look.strikeWait));
    steps.push_back(dropBuki(c));
    steps.push_back(c.pose(2, {{0, 0}, {64, 0}, {128, 0}}));
    steps.push_back(c.wait(0.25 * c.H));
    retreat(c, steps);
}

engine::ActionPtr dropBuki(const Cycle& c) {
    const UnitId id = c.id;
    return c.scene.call([id](BattleField& s) {
        if (s.units.isCurrent(id)) initBuki(s.units, id.index);
    });
}

engine::ActionPtr hitStep(const Cycle& c, std::int64_t amount) {
    const UnitId id = c.id;
    const char* sound = c.look.hitSound;
    return c.scene.call([id, amount, sound](BattleField& s) {
        if (!s.units.isCurrent(id)) return;
        const int slot = id.index;
        if (sound != nullptr) engine::Engine::current().audio().playEffect(sound);
        const engine::Sprite* at =
            s.units[slot].effect ? s.units[slot].effect.get() : s.units[slot].sprite.get();
        damage_numbers::showDamage2(s.damages, amount, at != nullptr ? at->position() : engine::Vec2{}, -1);
    });
}

engine::ActionPtr releaseBuki(const Cycle& c, const engine::SpritePtr& sprite) {
    const UnitId id = c.id;
    std::weak_ptr<engine::Sprite> weak = sprite;
    return c.scene.call([id, weak](BattleField& s) {
        auto own = weak.lock();
        if (!own) return;
        if (s.units.isCurrent(id) && s.units[id.index].buki == own) s.units[id.index].buki.reset();
        own->removeFromParent();
    });
}

engine::ActionPtr releaseEffect(const Cycle& c, const engine::SpritePtr& sprite) {
    const UnitId id = c.id;
    std::weak_ptr<engine::Sprite> weak = sprite;
    return c.scene.call([id, weak](BattleField& s) {
        auto own = weak.lock();
        if (!own) return;
        if (s.units.isCurrent(id) && s.units[id.index].effect == own) s.units[id.index].effect.reset();
        own->removeFromParent();
    });
}

engine::ActionPtr stripCells(const Cycle& c, const EffectStrip& strip) {
    std::vector<engine::AnimationFrame> frames;
    frames.reserve(static_cast<std::size_t>(strip.cells));
    for (int i = 0; i < strip.cells; ++i) {
        const int col = strip.perRow > 0 ? i % strip.perRow : i;
        const int row = strip.perRow > 0 ? i / strip.perRow : 0;
        frames.push_back({strip.file,
                          {static_cast<float>(col) * strip.cellWidth,
                           static_cast<float>(row) * strip.cellHeight, strip.cellWidth, strip.cellHeight}});
    }
    return engine::animate(std::move(frames), c.sec(kCellSeconds));
}

engine::SpritePtr addBuki(const Cycle& c, engine::SpritePtr sprite, engine::Vec2 pos, int z) {
    sprite->setPosition(pos);
    sprite->setVisible(false);
    c.scene.stage().addChild(sprite, z);
    c.scene.units[c.slot].buki = sprite;
    return sprite;
}

engine::SpritePtr addEffect(const Cycle& c, const EffectStrip& strip, engine::Vec2 pos, int z) {
    auto sprite = engine::Sprite::create(strip.file);
    sprite->setPosition(pos);
    sprite->setScale(strip.scale);
    sprite->setVisible(false);
    c.scene.stage().addChild(sprite, z);
    c.scene.units[c.slot].effect = sprite;
    return sprite;
}

engine::SpritePtr addIconWeapon(const Cycle& c) {
    auto sprite = engine::Sprite::create(c.look.buki, c.look.bukiCell);
    sprite->setScale(kIconWeaponScale);
    sprite->setFilter(engine::Filter::nearest);
    return addBuki(c, sprite, c.target + c.look.bukiOffset, static_cast<int>(999 - c.target.y));
}

}  // namespace unit_attack
