#include "battle/battle_scene.hpp"

// Places and shows the treasure chest; filled in with the treasure chests.
void BattleScene::showTakara() {}
