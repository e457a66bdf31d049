#pragma once
// The treasure chest: where it stands, its opening and its prizes.

#include "engine/geometry.hpp"

class BattleScene;

namespace treasure_chest {

// Places and shows the treasure chest; filled in with the treasure chests.
void showTakara(BattleScene& scene);
// Opens the chest when the touch lies on it; filled in with the treasure chests.
void getTakara(BattleScene& scene, engine::Vec2 p);

}  // namespace treasure_chest
