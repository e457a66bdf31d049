// The status screens (not written yet).

#include "battle/battle_scene.hpp"

// Redraws the open status page; filled in with the status screens.
void BattleScene::showInfo2() {}
