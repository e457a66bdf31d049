#pragma once
// The demon lord's health and its gauge.

#include <cstdint>

#include "field/battle_field.hpp"

namespace enemy_damage {

// Takes `damage` from the demon lord's health and redraws the gauge; the emptying blow starts the defeat.
void enemyDamage(BattleField& f, std::int64_t damage);

}  // namespace enemy_damage
