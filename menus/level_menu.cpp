// The level-up menu: one page per class with its levels and prices (not written yet).

#include "menus/level_menu.hpp"

void level_menu::setLvUnit(BattleScene& /*scene*/) {}
