#pragma once
// The demon lord's attack loop and its repertoires, one per demon lord.

#include "field/battle_field.hpp"

namespace maou_attack {

// Arms the monster spawner with the loop's start (the battle's start).
void startEnemyAttack(BattleField& f);
// The first attack 3 s from now, then the loop.
void startMaouAttack(BattleField& f);
// One attack of the current demon lord's repertoire, then the next one after its delay.
void enemyAttack(BattleField& f);

// One attack of a repertoire each; they return the seconds until the next attack
// (maou/attack_patterns_*.cpp). 0 is the time-attack boss, 1..9 are maou_kbn 0..8.
float enemyAttack0(BattleField& f);
float enemyAttack1(BattleField& f);
float enemyAttack2(BattleField& f);
float enemyAttack3(BattleField& f);
float enemyAttack4(BattleField& f);
float enemyAttack5(BattleField& f);
float enemyAttack6(BattleField& f);
float enemyAttack7(BattleField& f);
float enemyAttack8(BattleField& f);
float enemyAttack9(BattleField& f);

// Shows or hides the banner naming the current move.
void showWaza(BattleField& f, bool shown);
// The hit test of one effect: every live unit in its box takes a roll of its damage.
void checkEnemyAttack(BattleField& f, int slot);

}  // namespace maou_attack
