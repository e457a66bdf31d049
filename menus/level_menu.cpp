// The level-up menu (not written yet).

#include "menus/level_menu.hpp"

std::int64_t level_menu::getLvKingaku(int /*c*/, int /*s*/, int /*n*/) {
    return 0;
}

void level_menu::showLvMenu(BattleScene& /*scene*/) {}

void level_menu::hideLv(BattleScene& /*scene*/) {}

void level_menu::showLvUnit(BattleScene& /*scene*/) {}

void level_menu::setLvUnit(BattleScene& /*scene*/) {}

void level_menu::hideLvUnit(BattleScene& /*scene*/) {}

void level_menu::tapList(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}

void level_menu::pressList(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}

void level_menu::tapClass(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}

void level_menu::pressClass(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}
