#pragma once
// A monster's strike on a random live unit.

#include <memory>

#include "field/battle_field.hpp"
#include "monsters/monster_strike.hpp"

namespace monster_attack {

// What a monster keeps for its strikes: one effect sprite and the strike it runs, made at the
// first strike and started again for every later one.
struct StrikeKit {
    engine::SpritePtr effect;
    std::shared_ptr<MonsterStrike> strike;
};

// One strike of the monster in slot i on a random live unit, shown with the monster's own kit.
void enemyStrike(BattleField& f, int i, StrikeKit& kit);

}  // namespace monster_attack
