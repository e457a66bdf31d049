#pragma once
// The special moves: the gauge charged by taps, the launch, each class's move.

class BattleScene;

namespace special_moves {

// Redraws the special-move gauge; filled in with the special moves.
void showOugi(BattleScene& scene);
// Fires the special move of a full gauge; filled in with the special moves.
void ougiHatudou(BattleScene& scene);

}  // namespace special_moves
