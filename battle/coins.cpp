// Counting pending coins into the counter a slice a frame, and the counters' text with thousands set apart.

#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

#include "app/coins.hpp"
#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"

namespace {

// Below this many pending coins the whole pool is counted in one frame.
constexpr std::int64_t kWholeSliceBelow = 660;
// Otherwise a frame counts this fraction of what is pending.
constexpr std::int64_t kSliceDivisor = 60;

}  // namespace

void BattleScene::addGoald() {
    auto& app = GameApp::instance();
    if (app.goald_add > 0) {
        const std::int64_t slice =
            app.goald_add < kWholeSliceBelow ? app.goald_add : app.goald_add / kSliceDivisor;
        app.goald_add -= slice;
        app.goald = addCoins(app.goald, slice);
    } else {
        app.goald_add = 0;
    }
    if (goaldLabel) {
        setCanma(app.goald, goaldText);
        goaldLabel->setText(goaldText);
    }
}

std::string BattleScene::setCanma(long long v) {
    std::string out;
    setCanma(v, out);
    return out;
}

void BattleScene::setCanma(long long v, std::string& out) {
    char buffer[24];
    const auto written = std::to_chars(std::begin(buffer), std::end(buffer), v).ptr;
    const std::string_view digits(buffer, static_cast<std::size_t>(written - buffer));
    out.assign(1, ' ');
    if (v < 0) {
        out += digits;
        out += ' ';
        return;
    }
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out += digits.substr(0, lead);
    for (std::size_t i = lead; i < digits.size(); i += 3) {
        out += ',';
        out += digits.substr(i, 3);
    }
    out += ' ';
}

void BattleScene::showBattleCnt() {
    if (!battleCntLabel) return;
    textOut.str("");
    textOut << " 战斗人数:" << units.battleCnt << "人 ";
    battleCntLabel->setText(textOut.view());
}
