#pragma once
// Coming back to the game, at a launch or from the background: the pay for the time away.

class BattleScene;

namespace return_to_game {

// Runs once per return, on the first frame the demon lord stands and its defeat screen is not up:
// the review request when due, the coins and monsters of the time away since the last save, the
// daily login bonus and the notice. Clears `resumed` unless it has to wait (time attack, a share
// in progress).
void returnToGame(BattleScene& scene);

}  // namespace return_to_game
