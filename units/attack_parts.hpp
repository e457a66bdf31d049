#pragma once
// The pieces every unit's attack cycle is built from.

#include <cstdint>
#include <vector>

#include "engine/actions.hpp"
#include "engine/geometry.hpp"
#include "engine/sprite.hpp"
#include "field/battle_field.hpp"
#include "units/attack_table.hpp"
#include "units/unit_pictures.hpp"

// The pieces every attack cycle is built from. A cycle is set up at once: the numbers it needs
// (interval, speed, attack point, roll) are fixed when it starts, and every step is an action on
// the unit, its weapon or its effect, so removing a sprite ends what it still had to do.
namespace unit_attack {

// Where a class's attack point lies around the demon lord.
enum class Band { melee, caster, princess };

using Steps = std::vector<engine::ActionPtr>;

struct Cycle {
    BattleField& scene;
    int slot;
    // The unit this cycle belongs to: the cycle's call-backs do nothing once its slot is recycled.
    UnitId id;
    int kind;
    int variant;
    const ClassAttack& look;
    double S;  // the speed factor of this moment
    double H;  // the class's attack interval
    engine::Vec2 start;
    engine::Vec2 maou;
    engine::Vec2 target;  // the attack point T
    float roll;           // D, the damage roll of this cycle

    // A wait of s game seconds at this cycle's speed.
    engine::ActionPtr wait(double s) const { return engine::wait(s / S); }
    double sec(double s) const { return s / S; }
    // Cells of one of the unit's own sheets at 0.1 s each.
    engine::ActionPtr pose(int sheetNo, std::initializer_list<unit_pictures::Cell> list) const;
    engine::ActionPtr setCell(int sheetNo, unit_pictures::Cell cell) const;
    // The class's hit amounts of this roll, in order.
    std::vector<std::int64_t> hits() const { return hitAmounts(look, roll); }
};

// Removes the slot's previous weapon and effect, then fixes the cycle's numbers. Draws the attack
// point (two draws) and the roll (one draw).
Cycle beginCycle(BattleField& scene, int slot, Band band);

// Steps 1..4 of every cycle: wait 0.25 H, look around, wait 0.5, hop to the attack point.
void approach(const Cycle& c, Steps& steps);
// The last steps of every cycle: the resting picture, hop back, wait 0.5 r (one draw), wait
// 0.25 H, the next cycle.
void retreat(const Cycle& c, Steps& steps);
// After the swing of most classes: the class's wait after the strike, the weapon put away, the
// lowering pose, wait 0.25 H, then the retreat.
void recover(const Cycle& c, Steps& steps);
// Removes the slot's weapon, whichever sprite it is by then.
engine::ActionPtr dropBuki(const Cycle& c);
// Plays the class's hit sound and queues `amount` as a hit on the demon lord at the slot's
// effect sprite.
engine::ActionPtr hitStep(const Cycle& c, std::int64_t amount);
// Removes `sprite` from the scene and clears the slot's weapon or effect field if it still
// names it.
engine::ActionPtr releaseBuki(const Cycle& c, const engine::SpritePtr& sprite);
engine::ActionPtr releaseEffect(const Cycle& c, const engine::SpritePtr& sprite);

// A strip's cells at 0.1 s each, once.
engine::ActionPtr stripCells(const Cycle& c, const EffectStrip& strip);

// The sprite is added to the scene hidden and becomes the slot's weapon or effect.
engine::SpritePtr addBuki(const Cycle& c, engine::SpritePtr sprite, engine::Vec2 pos, int z);
engine::SpritePtr addEffect(const Cycle& c, const EffectStrip& strip, engine::Vec2 pos, int z);

// A melee weapon from the icon sheet: scale 2, pixel-sharp, at the attack point plus its offset,
// drawn just behind the unit.
engine::SpritePtr addIconWeapon(const Cycle& c);

inline constexpr double kCellSeconds = 0.1;
inline constexpr double kHopSeconds = 0.5;
inline constexpr float kHopHeight = 128;
inline constexpr int kEffectZ = 1000;

}  // namespace unit_attack
