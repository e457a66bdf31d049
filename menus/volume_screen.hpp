#pragma once
// The volume screen behind the field's sound button: music and effects in steps.

#include "engine/geometry.hpp"

class BattleScene;

namespace volume_screen {

// Opens the screen (etcKbn 3) and closes it.
void showVolChange(BattleScene& scene);
void hideVolChange(BattleScene& scene);

// Touch-end and touch-move (also touch-begin) while the screen is open.
void tap(BattleScene& scene, engine::Vec2 p);
void press(BattleScene& scene, engine::Vec2 p);

}  // namespace volume_screen
