#pragma once
// The bestiary ("图鉴"): a top page and five categories - companions, demon lords, the monster and
// item grids, the trophy list.

#include <cstdint>

#include "engine/geometry.hpp"

class BattleScene;

namespace bestiary {

// The category in subKbn.
inline constexpr std::int32_t kTop = 0;
inline constexpr std::int32_t kCompanions = 1;
inline constexpr std::int32_t kMaous = 2;
inline constexpr std::int32_t kMonsters = 3;
inline constexpr std::int32_t kItems = 4;
inline constexpr std::int32_t kTrophies = 5;

inline constexpr int kMonsterPages = 11;
inline constexpr int kItemPages = 12;
inline constexpr int kTrophyPages = 20;

// Builds the page of subKbn and pageNo from scratch (screen state 40).
void showZukan(BattleScene& scene);
// From the top page leaves the bestiary (screen state 0); from the companion, demon-lord or trophy
// pages goes back to the top page.
void hideZukan(BattleScene& scene);

// The pages showZukan builds for each category.
void showZukanUnit(BattleScene& scene);
void showZukanMaou(BattleScene& scene);
void showZukanEnemy(BattleScene& scene);
void showZukanItem(BattleScene& scene);
void showZukanJisseki(BattleScene& scene);
// Removes a grid page: cells, pictures, "NEW" labels, the rate, the lock message and any card.
void hideZukanEnemy(BattleScene& scene);
void hideZukanItem(BattleScene& scene);

// The card of a met monster or an owned item, placed above the tap point; any earlier card goes.
void showZukanEnemyInfo(BattleScene& scene, int kind, engine::Vec2 p);
void showZukanItemInfo(BattleScene& scene, int item, engine::Vec2 p);
void hideZukanEnemyInfo(BattleScene& scene);

// True while some monster or item is still flagged new (1): what the menu bar's "NEW" shows.
bool anythingNew();

// Touch-end and touch-move (also touch-begin) in the bestiary.
void tap(BattleScene& scene, engine::Vec2 p);
void press(BattleScene& scene, engine::Vec2 p);

// Grid cells of the open page: a look at a met monster or an owned item (touch-end; true when a
// cell took the tap) and the grey of the cell under the finger (touch-move).
bool tapCell(BattleScene& scene, engine::Vec2 p);
void pressCells(BattleScene& scene, engine::Vec2 p);

// The companion pages step over locked classes.
void prevUnitPage(BattleScene& scene);
void nextUnitPage(BattleScene& scene);

}  // namespace bestiary
