// The demon lord's defeat: the staged sequence, the dialogue pages and the next demon lord (not written yet).

#include "maou/maou_defeat.hpp"

void maou_defeat::taosuStart(BattleScene& /*scene*/) {}
