// The awakening display (not written yet).

#include "battle/battle_scene.hpp"

// Redraws the awakening display; filled in with awakening mode.
void BattleScene::showKsk() {}
