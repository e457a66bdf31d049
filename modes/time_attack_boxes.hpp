#pragma once
// The boxes that ask whether to start or to end a time attack.

#include "engine/geometry.hpp"

class BattleScene;

namespace time_attack_boxes {

// Open (screen states 1000 and 900) and close the boxes; filled in with the time-attack mode.
void showTimeAttackStart(BattleScene& scene);
void showTimeAttackEnd(BattleScene& scene);
void hideTimeAttackStart(BattleScene& scene);
void hideTimeAttackEnd(BattleScene& scene);

// Touch-end and touch-move (also touch-begin) on the boxes' two buttons.
void tapStartBox(BattleScene& scene, engine::Vec2 p);
void tapEndBox(BattleScene& scene, engine::Vec2 p);
void pressBox(BattleScene& scene, engine::Vec2 p);

}  // namespace time_attack_boxes
