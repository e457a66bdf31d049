#pragma once
// The level-up menu: one page per class with its levels and prices.

class BattleScene;

namespace level_menu {

// Redraws the open level page of one class; filled in with the level-up menu.
void setLvUnit(BattleScene& scene);

}  // namespace level_menu
