#pragma once
// Damage to a unit: its health, its number, its fall and what the fall pays.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "field/battle_field.hpp"
#include "units/damage_numbers.hpp"

namespace unit_damage {

// The number shown for a unit's loss, drawn with this z-order.
inline constexpr std::int32_t kLossKind = 1002;

// The unit at 0 HP or below falls: a casualty, its fall reward, three hops and its slot freed.
void fall(BattleField& f, int unit);

// The unit's health after the blow, kept in the 32-bit range; true when it is left at 0 or below.
inline bool loseHp(UnitPool::Unit& unit, std::int64_t damage) {
    // Taken in 64 bits: a blow too large for 32 bits must not wrap into a heal.
    const std::int64_t left = std::clamp<std::int64_t>(static_cast<std::int64_t>(unit.hp) - damage,
                                                       std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
    unit.hp = static_cast<std::int32_t>(left);
    return left <= 0;
}

// A live unit standing at `at` (its sprite's very position) takes the blow: the number, the loss,
// and its fall when it is left at 0 HP or below. For callers that hold the position already.
inline void unitDamageAt(BattleField& f, int unit, std::int64_t damage, engine::Vec2 at) {
    damage_numbers::showDamage2(f.damages, damage, at, kLossKind);
    if (loseHp(f.units[unit], damage)) fall(f, unit);
}

// In the header: a crowd's hit test deals thousands of blows a frame, and few of them fell anyone.
inline void unitDamage(BattleField& f, int unit, std::int64_t damage) {
    if (unit < 0 || unit >= UnitPool::kSlots || !f.units[unit].sprite) return;
    // A fallen unit is never hit, paid or counted twice, whoever calls.
    if (!f.units.isLive(unit)) return;
    unitDamageAt(f, unit, damage, f.units[unit].sprite->position());
}

}  // namespace unit_damage
