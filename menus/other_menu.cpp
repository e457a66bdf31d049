// The other menu and the credits (not written yet).

#include "menus/other_menu.hpp"

void other_menu::showEtc(BattleScene& /*scene*/) {}

void other_menu::hideEtc(BattleScene& /*scene*/) {}

void other_menu::showCredit(BattleScene& /*scene*/) {}

void other_menu::hideCredit(BattleScene& /*scene*/) {}

void other_menu::showAdcrops() {}

void other_menu::tapEtc(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}

void other_menu::pressEtc(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}

void other_menu::tapCredit(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}

void other_menu::pressCredit(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}
