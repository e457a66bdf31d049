// The treasure chest (not written yet).

#include "battle/battle_scene.hpp"

// Places and shows the treasure chest; filled in with the treasure chests.
void BattleScene::showTakara() {}

// Opens the chest when the touch lies on it; filled in with the treasure chests.
void BattleScene::getTakara(engine::Vec2 /*p*/) {}
