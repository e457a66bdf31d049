// The special-move gauge (not written yet).

#include "battle/battle_scene.hpp"

// Redraws the special-move gauge; filled in with the special moves.
void BattleScene::showOugi() {}
