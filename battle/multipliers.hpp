#pragma once
// The effect multipliers of every class, from its skills, its items and the time-attack factor.

#include "field/battle_field.hpp"

namespace multipliers {

// Recomputes kouka and the general multipliers from the skills and items owned now, and the
// reminders' delays that follow from them.
void setKoukaBairitu(BattleField& f);

}  // namespace multipliers
