// The awakening mode: the charge icons, a spent charge, the doubled speed (not written yet).

#include "maou/awakening.hpp"

void awakening::showKsk(BattleScene& /*scene*/) {}

void awakening::endKsk(BattleScene& /*scene*/) {}

void awakening::startKsk(BattleScene& /*scene*/) {}
