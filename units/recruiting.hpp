#pragma once
// Recruiting: field taps, each class's production timer, a recruit's arrival, and the classes' periods and
// health.

#include <cstdint>

#include "field/battle_field.hpp"

// Class indices c are 0..11; a unit's kind is c + 1.
namespace recruiting {

// One field tap: half a recruit (plus the tap bonus) owed, paid in whole recruits of unlocked classes.
void tapSeisan(BattleField& f);
// Recruits one unit of class c now and arms the class's next recruit.
void setSeisanAct(BattleField& f, int c);
// Puts a unit of `kind` on the field in the lowest free slot; a full field loses it.
void addUnit(BattleField& f, int kind);
// Seconds between two recruits of class c.
float getSeisan(const BattleField& f, int c);
// The starting health of a unit of class c.
std::int64_t getHp(const BattleField& f, int c);

}  // namespace recruiting
