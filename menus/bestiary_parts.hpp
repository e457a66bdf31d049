#pragma once
// What the bestiary's pages share between its files: positions, removal and the page buttons.

#include "app/game_app.hpp"

class BattleScene;

namespace bestiary::parts {

// Rows of the top page and the trophy list: the first at y 710, each 114 lower.
inline constexpr float kRowTopY = 710;
inline constexpr float kRowStep = 114;
inline constexpr int kRowBgZ = 2101;
inline constexpr int kRowBg2Z = 2102;
inline constexpr int kRowCaptionZ = 2103;
inline constexpr float kRowCaptionSize = 30;
inline constexpr int kRows = 5;

inline float halfWidth() {
    return static_cast<float>(GameApp::instance().win_width) / 2.0f;
}
inline float rowY(int k) {
    return kRowTopY - kRowStep * static_cast<float>(k);
}

// The five menu rows with their captions.
void removeRows(BattleScene& s);
// The companion and demon-lord frame, pictures and texts.
void removeFrame(BattleScene& s);
// Shows the close button with its caption and each page-button pair as asked.
void showButtons(BattleScene& s, bool prevShown, bool nextShown);

}  // namespace bestiary::parts
