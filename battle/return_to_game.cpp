// The earnings for the time away on coming back to the game (not written yet).

#include "battle/battle_scene.hpp"

// Pays the earnings for the time away and refills the field; filled in with the return-to-game
// earnings.
void BattleScene::returnToGame() {}
