// The status screens: the five pages of live values and the time-attack view (not written yet).

#include "menus/status_screens.hpp"

void status_screens::showInfo2(BattleScene& /*scene*/) {}
