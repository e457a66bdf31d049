#pragma once
// The damage-queue writers: a number to show, a hit on the demon lord, a unit's hit with its roll.

#include <cstdint>

#include "engine/geometry.hpp"
#include "field/damage_queue.hpp"

namespace damage_numbers {

// Each fills the entry at damageWrite and advances it.
void showDamage(DamageQueue& q, std::int32_t kind, std::int64_t amount, engine::Vec2 pos);
inline void showDamage2(DamageQueue& q, std::int64_t amount, engine::Vec2 pos, std::int32_t kind) {
    q.push(kind, amount, pos);
}
// A unit's hit: 80 % to 120 % of `amount` (one draw), shown as a hit on the demon lord.
void showUnitDamage(DamageQueue& q, std::int64_t amount, engine::Vec2 pos);

}  // namespace damage_numbers
