#pragma once
// Wandering monsters arriving: the 30-second spawner, the saved field put back, where and how large a monster
// stands.

#include "engine/geometry.hpp"
#include "field/battle_field.hpp"

namespace monster_spawn {

// Arms the spawner: a new monster every 30 s while the field lasts.
void showEnemySec(BattleField& f);
// One spawn in the lowest empty slot under the cap; none when the cap is reached.
void showEnemy(BattleField& f);
// Puts back every monster the store holds.
void showEnemy2(BattleField& f);
// A place to stand, left of the units (three draws).
engine::Vec2 getEnemyPos();
// How many rows of the monster table may appear (opened by the bestiary's pages).
int getZukanEnemyPage();
// Steps 4 to 8 of a spawn: the picture, fade-in, depth, strike timer and full rank of slot i.
void placeEnemy(BattleField& f, int i, int kind);

}  // namespace monster_spawn
