#pragma once
// A monster's strike on a random live unit.

#include "field/battle_field.hpp"

namespace monster_attack {

// One strike of the monster in slot i on a random live unit.
void enemyStrike(BattleField& f, int i);

}  // namespace monster_attack
