#pragma once
// The level-up menu: the class list of three pages, one class's five levels, their prices and the chain
// unlock.

#include <cstdint>

#include "engine/geometry.hpp"

class BattleScene;
class GameApp;

namespace level_menu {

// Every level of a class at this opens the next class.
inline constexpr std::int32_t kChainNeed = 10;

// Stat s of class c: 0 production, 1 health, 2 power, 3 attack speed, 4 special move.
std::int32_t& level(GameApp& app, int c, int s);
std::int32_t level(const GameApp& app, int c, int s);
// Class 0 always; class c once every level of class c - 1 is at kChainNeed.
bool classOpen(const GameApp& app, int c);

// The price of level n of stat s (0 production, 1 health, 2 power, 3 attack speed, 4 special
// move) of class c: the base price raised by 20 % n times, truncated each time, capped.
std::int64_t getLvKingaku(int c, int s, int n);

// The class list for pageNo (screen state 10).
void showLvMenu(BattleScene& scene);
void hideLv(BattleScene& scene);
// The screen of class pageNo x 4 + subKbn (screen state 11).
void showLvUnit(BattleScene& scene);
// Refreshes the class screen's texts and covers (after a purchase and every fourth frame).
void setLvUnit(BattleScene& scene);
// Back from the class screen to the list.
void hideLvUnit(BattleScene& scene);

// Touch-end and touch-move (also touch-begin) in the list and on the class screen.
void tapList(BattleScene& scene, engine::Vec2 p);
void pressList(BattleScene& scene, engine::Vec2 p);
void tapClass(BattleScene& scene, engine::Vec2 p);
void pressClass(BattleScene& scene, engine::Vec2 p);

}  // namespace level_menu
