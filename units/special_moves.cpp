// The special moves: the gauge charged by taps, the launch, each class's move (not written yet).

#include "units/special_moves.hpp"

void special_moves::showOugi(BattleScene& /*scene*/) {}

void special_moves::ougiHatudou(BattleScene& /*scene*/) {}
