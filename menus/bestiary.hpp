#pragma once
// The bestiary and the trophy list.

#include "engine/geometry.hpp"

class BattleScene;

namespace bestiary {

// Opens the bestiary's top page (screen state 40) and closes it.
void showZukan(BattleScene& scene);
void hideZukan(BattleScene& scene);

// Touch-end and touch-move (also touch-begin) in the bestiary.
void tap(BattleScene& scene, engine::Vec2 p);
void press(BattleScene& scene, engine::Vec2 p);

}  // namespace bestiary
