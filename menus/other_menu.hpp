#pragma once
// The other menu with its three entries, the two credit pages, and the promotion wall's command box.

#include "engine/geometry.hpp"

class BattleScene;

namespace other_menu {

// The other menu (screen state 50); the caller sets the state.
void showEtc(BattleScene& scene);
void hideEtc(BattleScene& scene);
// Credit page pageNo (screen state 54), and back to the other menu.
void showCredit(BattleScene& scene);
void hideCredit(BattleScene& scene);
// The native message box the host turns into the outside promotion wall.
void showAdcrops();

// Touch-end and touch-move (also touch-begin) in the other menu and on the credits.
void tapEtc(BattleScene& scene, engine::Vec2 p);
void pressEtc(BattleScene& scene, engine::Vec2 p);
void tapCredit(BattleScene& scene, engine::Vec2 p);
void pressCredit(BattleScene& scene, engine::Vec2 p);

}  // namespace other_menu
