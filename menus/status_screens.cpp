// The status screens: 25 rows of the player's numbers, five to a page on five pages (screen state 30).
// The rows are built once when the page opens; a page turn and the main loop's refresh only rewrite
// their texts, so the numbers stay live without new nodes.
//
// Error policy: nothing is reported. A hidden page button takes no tap; a refresh without rows does
// nothing.

#include "menus/status_screens.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "data/tables.hpp"
#include "menus/menu_pages.hpp"
#include "menus/screen_states.hpp"
#include "units/unit_formulas.hpp"

using battle_layout::addOutlinedLabel;
using battle_layout::addSprite;
using battle_layout::isTouched;
using battle_layout::removeNode;

namespace {

constexpr int kRows = 5;
constexpr int kPages = 5;
constexpr int kLastPage = kPages - 1;
// The race shows only the demon lord's health, the coin multiplier and the units per tap.
constexpr int kLastRaceRow = 2;

constexpr float kRowTopY = 710;
constexpr float kRowStep = 114;
constexpr float kLineDy = 16;
constexpr float kRowLabelSize = 20;
constexpr int kRowBgZ = 2101;
constexpr int kRowBg2Z = 2102;
constexpr int kRowLabelZ = 2103;

// Rows 9 to 20: the fallen of each class, in class order.
constexpr int kFirstClassRow = 9;
constexpr std::array<const char*, tables::kClassCount> kClassRowNames = {
    " 冒险者 被害 ", " 战士 被害 ", " 魔法使 被害 ", " 弓手被害 ",    " 剑士 被害 ", " 刺客 被害 ",
    " 神官 被害 ",   " 侍 被害 ",   " 咒术士 被害 ", " 魔导士 被害 ", " 勇者 被害 ", " 公主 被害 ",
};

// A multiplier below this was never bought: the row shows the base value instead.
constexpr float kBought = 0.1f;

std::int64_t fallenOf(const GameApp& app) {
    // Twelve 32-bit counts can pass 32 bits together.
    std::int64_t sum = 0;
    for (std::int32_t n : app.unit_higai) sum += n;
    return sum;
}

template <std::size_t N>
std::int64_t percentFound(const std::array<std::int32_t, N>& kinds) {
    std::int64_t found = 0;
    for (std::int32_t k : kinds)
        if (k != 0) ++found;
    return found * 100 / static_cast<std::int64_t>(N);
}

// Writes the name and value of row r into the text builder's two results.
void rowTexts(BattleScene& s, int r, std::string& name, std::string& value) {
    const auto& app = GameApp::instance();
    auto& out = s.textOut;
    out.str("");
    auto sep = [](std::int64_t v) { return BattleScene::setCanma(v); };
    switch (r) {
        case 0:
            name = " 魔王 体力 ";
            out << sep(app.maou_hp) << " / " << sep(app.maou_hp_max);
            break;
        case 1:
            name = " 硬币基础増加倍率 ";
            out << " " << (s.koukaGoald < kBought ? 1.0f : s.koukaGoald) << " 倍 ";
            break;
        case 2:
            name = " 点击1次出现伙伴的人数 ";
            out << " " << (0.5 + s.koukaTap) << " 人 ";
            break;
        case 3:
            name = " 退出时硬币的增加时间 ";
            out << " "
                << (s.koukaOffline >= kBought ? unit_formulas::truncToInt64(3600 + s.koukaOffline) / 60 : 60)
                << " 分 ";
            break;
        case 4:
            name = " 退出时硬币的増加率 ";
            out << " " << (s.koukaTakara >= kBought ? 25 + s.koukaTakara : 25.0f) << " % ";
            break;
        case 5:
            name = " 怪物的最大出现数 ";
            out << " " << unit_formulas::truncToInt64(10 + s.koukaEnemyMax) << " 体 ";
            break;
        case 6:
            name = " 总的出现人数 ";
            out << sep(unit_formulas::truncToInt64(app.all_seisan)) << " 人 ";
            break;
        case 7:
            name = " 最大战斗人数 ";
            out << sep(app.max_battle_cnt) << " 人 ";
            break;
        case 8:
            name = " 总共 被害 ";
            out << sep(fallenOf(app)) << " 人 ";
            break;
        case 21:
            name = " 道具收集率 ";
            out << " " << percentFound(app.item_kbn) << " % ";
            break;
        case 22:
            name = " 怪物收集率 ";
            out << " " << percentFound(app.zukan_enemy_kbn) << " % ";
            break;
        case 23:
            name = " 怪物讨伐数 ";
            out << sep(app.enemy_del_cnt) << " 体 ";
            break;
        case 24:
            name = " 宝箱取得数 ";
            out << sep(app.takara_cnt) << " 个 ";
            break;
        default: {
            const int c = r - kFirstClassRow;
            name = kClassRowNames[static_cast<std::size_t>(c)];
            out << sep(app.unit_higai[static_cast<std::size_t>(c)]) << " 人 ";
            break;
        }
    }
    value = out.str();
}

void removeRows(BattleScene& s) {
    for (auto& bg : s.rowBg) removeNode(bg);
    for (auto& bg : s.rowBg2) removeNode(bg);
    for (auto& lines : s.rowLabel)
        for (auto& line : lines) removeNode(line);
}

void setShown(BattleScene& s, int k, bool shown) {
    for (engine::Node* n :
         {static_cast<engine::Node*>(s.rowBg[k].get()), static_cast<engine::Node*>(s.rowBg2[k].get()),
          static_cast<engine::Node*>(s.rowLabel[k][0].get()),
          static_cast<engine::Node*>(s.rowLabel[k][1].get())})
        if (n) n->setVisible(shown);
}

void turnPage(BattleScene& s, int by) {
    menu_pages::playSelect();
    s.pageNo += by;
    menu_pages::showPageButtons(s, s.pageNo, kLastPage);
    status_screens::showInfo2(s);
}

}  // namespace

void status_screens::showInfo(BattleScene& s) {
    auto& app = GameApp::instance();
    const bool racing = s.timeAttack.has_value();

    menu_pages::replaceVeil(s);
    menu_pages::replaceTitle(s, " 状态 ");
    // showInfo2 writes the indicator; it only has to exist.
    menu_pages::replacePageLabel(s, " ");
    if (racing && s.menuPageLabel) s.menuPageLabel->setVisible(false);

    removeRows(s);
    const float x = app.win_width / 2.0f;
    for (int k = 0; k < kRows; ++k) {
        const float y = kRowTopY - kRowStep * static_cast<float>(k);
        s.rowBg[k] = addSprite(s, "def_bg1.png", {x, y}, kRowBgZ);
        s.rowBg2[k] = addSprite(s, "def_bg2.png", {x, y}, kRowBg2Z);
        s.rowLabel[k][0] = addOutlinedLabel(s, "", {x, y + kLineDy}, kRowLabelSize, kRowLabelZ);
        s.rowLabel[k][1] = addOutlinedLabel(s, "", {x, y - kLineDy}, kRowLabelSize, kRowLabelZ);
    }

    if (racing) {
        // The race has one page of rows: no page to turn to.
        menu_pages::hidePageButtons(s);
        if (s.closeButton) s.closeButton->setVisible(true);
        if (s.closeLabel) s.closeLabel->setVisible(true);
    } else {
        menu_pages::showPageButtons(s, s.pageNo, kLastPage);
    }
    if (s.promoButton) s.promoButton->setVisible(true);

    showInfo2(s);
}

void status_screens::showInfo2(BattleScene& s) {
    if (!s.rowBg[0]) return;
    const bool racing = s.timeAttack.has_value();

    if (s.menuPageLabel) {
        s.textOut.str("");
        s.textOut << s.pageNo + 1 << " / " << kPages;
        s.menuPageLabel->setText(s.textOut.str());
    }

    std::string name;
    std::string value;
    for (int k = 0; k < kRows; ++k) {
        const int r = kRows * s.pageNo + k;
        const bool shown = r >= 0 && r < kRows * kPages && (!racing || r <= kLastRaceRow);
        setShown(s, k, shown);
        if (!shown) continue;
        rowTexts(s, r, name, value);
        if (s.rowLabel[k][0]) s.rowLabel[k][0]->setText(name);
        if (s.rowLabel[k][1]) s.rowLabel[k][1]->setText(value);
    }
}

void status_screens::hideInfo(BattleScene& s) {
    removeRows(s);
    menu_pages::closePage(s);
    s.modalKbn = screen_state::field;
}

void status_screens::tap(BattleScene& s, engine::Vec2 p) {
    menu_pages::tintWhite({s.closeButton, s.prevButton, s.nextButton});
    if (isTouched(s.closeButton, p)) {
        menu_pages::playSelect();
        hideInfo(s);
        return;
    }
    if (isTouched(s.prevButton, p)) {
        turnPage(s, -1);
        return;
    }
    if (isTouched(s.nextButton, p)) turnPage(s, +1);
}

void status_screens::press(BattleScene& s, engine::Vec2 p) {
    menu_pages::pressPageButtons(s, p);
}
