// The treasure chest: where it stands, its opening and its prizes (not written yet).

#include "monsters/treasure_chest.hpp"

void treasure_chest::showTakara(BattleScene& /*scene*/) {}

void treasure_chest::getTakara(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}
