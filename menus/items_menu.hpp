#pragma once
// The items menu and the exchange tickets.

#include "engine/geometry.hpp"

class BattleScene;

namespace items_menu {

// Opens the items list (screen state 60) and closes it.
void showItem(BattleScene& scene);
void hideItem(BattleScene& scene);

// Touch-end and touch-move (also touch-begin) in the items menu.
void tap(BattleScene& scene, engine::Vec2 p);
void press(BattleScene& scene, engine::Vec2 p);

}  // namespace items_menu
