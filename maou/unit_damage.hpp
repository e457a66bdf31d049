#pragma once
// Damage to a unit: its health, its number, its fall and what the fall pays.

#include <cstdint>

#include "field/battle_field.hpp"

namespace unit_damage {

void unitDamage(BattleField& f, int unit, std::int64_t damage);

}  // namespace unit_damage
