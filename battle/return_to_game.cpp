// The earnings for the time away on coming back to the game (not written yet).

#include "battle/return_to_game.hpp"

void return_to_game::returnToGame(BattleScene& /*scene*/) {}
