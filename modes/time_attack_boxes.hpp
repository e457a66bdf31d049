#pragma once
// The boxes that ask whether to start or to end a time attack.

#include "engine/geometry.hpp"

class BattleScene;

namespace time_attack_boxes {

// Open (screen states 1000 and 900) and close the boxes.
void showTimeAttackStart(BattleScene& scene);
void showTimeAttackEnd(BattleScene& scene);
void hideTimeAttackStart(BattleScene& scene);
void hideTimeAttackEnd(BattleScene& scene);

// Touch-end on the boxes' two buttons: the first saves and passes through the transition scene
// into the race (start box) or back to the main game (end box); the second closes the box.
void tapStartBox(BattleScene& scene, engine::Vec2 p);
void tapEndBox(BattleScene& scene, engine::Vec2 p);
// Touch-move (also touch-begin): the button under the finger turns grey.
void pressBox(BattleScene& scene, engine::Vec2 p);

}  // namespace time_attack_boxes
