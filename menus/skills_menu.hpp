#pragma once
// The skills menu: thirteen pages of five skills, their effect lines, prices and purchase.

#include <cstdint>

#include "engine/geometry.hpp"

class BattleScene;

namespace skills_menu {

// The price of the next level of skill i with v levels owned: 10 x its class's production base
// raised by price_steps::raise as many times as the skill level table says for v (10, 25, 50, 75,
// 99 for v = 0..4). Levels outside 0..4 take the nearest entry: a mastered skill (v = 5), which has
// no next level, shows the fifth level's price again.
std::int64_t skillPrice(int i, int v);

// Builds (or rebuilds) page pageNo of the skills and sets screen state 20; hideSkill removes all of
// it, hides the shared buttons and the promotion button and returns to the field (state 0).
void showSkill(BattleScene& scene);
void hideSkill(BattleScene& scene);

// Touch-end and touch-move (also touch-begin) on the skills pages.
void tap(BattleScene& scene, engine::Vec2 p);
void press(BattleScene& scene, engine::Vec2 p);

}  // namespace skills_menu
