#pragma once
// The player's side against monsters: the ripple of a touch, the strike on the monster under the finger, its
// reward.

#include "engine/geometry.hpp"
#include "field/battle_field.hpp"

namespace monster_defeat {

// A tap at t strikes the first standing monster whose box holds t.
void delEnemy(BattleField& f, engine::Vec2 t);
// The ripple under every touch.
void showHamon(BattleField& f, engine::Vec2 t);
// Runs when a defeated monster has faded out: tickets, bestiary, coins; frees slot i.
void getEnemyReward(BattleField& f, int i);

}  // namespace monster_defeat
