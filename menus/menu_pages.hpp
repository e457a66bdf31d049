#pragma once
// What every menu page is built from: the veil, the title and page labels, the shared page buttons, button
// tints.

#include <initializer_list>
#include <string>

#include "engine/geometry.hpp"
#include "engine/sprite.hpp"

class BattleScene;

namespace menu_pages {

inline constexpr int kVeilZ = 2100;
inline constexpr float kTitleY = 800;

// Replaces the veil under a menu: black, opacity 200, the whole screen.
void replaceVeil(BattleScene& s);
// Replaces the title: 40 pt at the top of the page, outline 6.
void replaceTitle(BattleScene& s, const std::string& text);
// Replaces the page label right of the title (30 pt, outline 4); an empty text removes it.
void replacePageLabel(BattleScene& s, const std::string& text);
// Shows the close, previous and next buttons, then hides the previous pair on page 0 and the
// next pair on page `lastPage`.
void showPageButtons(BattleScene& s, int page, int lastPage);
// Hides the close, previous and next buttons and their captions.
void hidePageButtons(BattleScene& s);
// Removes the veil, the title and the page label, hides the shared buttons and the promotion button.
void closePage(BattleScene& s);

// The normal tint on every button of the list; grey on those whose picture box holds p (pressed).
void tintWhite(std::initializer_list<engine::SpritePtr> buttons);
void pressUnder(std::initializer_list<engine::SpritePtr> buttons, engine::Vec2 p);
// The shared close, previous and next buttons, for touch-move and touch-begin of a paged menu.
void pressPageButtons(BattleScene& s, engine::Vec2 p);
// The promotion button's box is a quarter of its picture each way.
bool onPromoButton(const BattleScene& s, engine::Vec2 p);
// Plays the tap sound every action of a menu starts with.
void playSelect();

}  // namespace menu_pages
