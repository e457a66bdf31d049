#pragma once
// The items menu: the ticket counters, the four exchange rows, the exchange played with little chests,
// and the collection rate.

#include "engine/geometry.hpp"

class BattleScene;

namespace items_menu {

// Builds the list (screen state 60) anew; hideItem removes it and hides the shared buttons.
void showItem(BattleScene& scene);
void hideItem(BattleScene& scene);
// Spends the tickets of exchange row subKbn (1..4), owns the drawn items at once and opens them from
// chests on screen; hideItemGet removes the chests and gives the list back its title and rate.
void showItemGet(BattleScene& scene);
void hideItemGet(BattleScene& scene);

// Touch-end and touch-move (also touch-begin) in the items menu.
void tap(BattleScene& scene, engine::Vec2 p);
void press(BattleScene& scene, engine::Vec2 p);

}  // namespace items_menu
