#pragma once
// The unit attack family: each class's attack cycle, its power and interval, and clearing a cycle's pieces.

#include <cstdint>

#include "field/battle_field.hpp"

namespace unit_attack {

// Starts the attack cycle of the unit in `slot` for its class; a falling, stopped or empty slot does nothing.
void unitAttack(BattleField& f, int slot);
// Power and attack interval of class c.
std::int64_t getDamage(const BattleField& f, int c);
float getHit(const BattleField& f, int c);
// Remove the slot's weapon and effect of the running cycle.
void initBuki(UnitPool& units, int slot);
void initUnitAttack(UnitPool& units, int slot);

// One cycle of each class, in class order.
void attackBoukensya(BattleField& f, int slot);
void attackSensi(BattleField& f, int slot);
void attackMahou(BattleField& f, int slot);
void attackArcher(BattleField& f, int slot);
void attackKensi(BattleField& f, int slot);
void attackAsasin(BattleField& f, int slot);
void attackSinkan(BattleField& f, int slot);
void attackBusi(BattleField& f, int slot);
void attackJujutu(BattleField& f, int slot);
void attackMadou(BattleField& f, int slot);
void attackYusya(BattleField& f, int slot);
void attackHime(BattleField& f, int slot);

}  // namespace unit_attack
