#pragma once
// The skills menu: thirteen pages of five skills, their effect lines, prices and purchase.

#include <cstdint>

#include "engine/geometry.hpp"

class BattleScene;

namespace skills_menu {

// The price of the next level of skill i with v levels owned.
std::int64_t skillPrice(int i, int v);

// Page pageNo of the skills (screen state 20).
void showSkill(BattleScene& scene);
void hideSkill(BattleScene& scene);

// Touch-end and touch-move (also touch-begin) on the skills pages.
void tap(BattleScene& scene, engine::Vec2 p);
void press(BattleScene& scene, engine::Vec2 p);

}  // namespace skills_menu
