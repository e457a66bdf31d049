// The level-up menu (not written yet).

#include "battle/battle_scene.hpp"

// Redraws the open level page of one class; filled in with the level-up menu.
void BattleScene::setLvUnit() {}
