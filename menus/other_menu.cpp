#include "battle/battle_scene.hpp"

// Shows the how-to page pageNo; filled in with the other menu and the how-to pages.
void BattleScene::showHowTo() {}
