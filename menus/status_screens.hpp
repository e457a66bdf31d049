#pragma once
// The status screens: the five pages of live values and the time-attack view.

#include "engine/geometry.hpp"

class BattleScene;

namespace status_screens {

// Opens the status pages at pageNo (screen state 30) and closes them.
void showInfo(BattleScene& scene);
void hideInfo(BattleScene& scene);
// Redraws the open status page (every fourth frame while it is open).
void showInfo2(BattleScene& scene);

// Touch-end and touch-move (also touch-begin) on the status pages.
void tap(BattleScene& scene, engine::Vec2 p);
void press(BattleScene& scene, engine::Vec2 p);

}  // namespace status_screens
