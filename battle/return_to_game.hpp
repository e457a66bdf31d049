#pragma once
// The earnings for the time away on coming back to the game.

class BattleScene;

namespace return_to_game {

// Pays the earnings for the time away and refills the field; filled in with the return-to-game
// earnings.
void returnToGame(BattleScene& scene);

}  // namespace return_to_game
