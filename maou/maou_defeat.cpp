// The demon lord's defeat sequence (not written yet).

#include "battle/battle_scene.hpp"

// Starts the demon lord's defeat sequence; filled in with defeat and progression.
void BattleScene::taosuStart() {}
