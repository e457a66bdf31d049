// The bestiary's grids: eleven pages of nine monsters and twelve of nine items, silhouettes until
// met or won, "NEW" until looked at, and the card a look opens. Monster pages open one after
// another as the earlier kinds are met (the same count decides which kinds may spawn).

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "data/tables.hpp"
#include "menus/bestiary.hpp"
#include "menus/bestiary_parts.hpp"
#include "menus/menu_pages.hpp"
#include "monsters/monster_rules.hpp"
#include "monsters/monster_spawn.hpp"

using battle_layout::addOutlinedLabel;
using battle_layout::addSprite;
using battle_layout::isTouched;
using battle_layout::removeNode;
using namespace bestiary::parts;

namespace {

// Draws both grids with one set of code and handles looks at their entries. showZukanEnemy and
// showZukanItem clear the old grid, show the collection rate and let showGrid clamp the page and
// fill the cells; flagOf then ties cell k to entry 9 * pageNo + k of the monster or item flags,
// chosen by subKbn. Those flags decide what is drawn and what can be tapped. tapCell opens the
// card and writes the looked-at state straight into GameApp, which in turn can put out the menu
// bar's mark.
constexpr int kCells = 9;
constexpr float kCellLeft = 110;
constexpr float kCellTopY = 676;
constexpr float kCellStep = 200;
constexpr int kCellZ = 2110;
constexpr int kPictureZ = 2111;
constexpr int kNewZ = 2112;
constexpr int kLockZ = 2113;
constexpr float kMonsterAcross = 140;
constexpr float kItemScale = 5;
constexpr engine::Vec2 kNewOffset{-58, 70};
constexpr float kNewSize = 40;
constexpr float kLockSize = 30;
constexpr float kRateRightOfCentre = -200;
constexpr float kRateSize = 30;
constexpr int kRateZ = 2101;
constexpr engine::Color3 kRed{255, 0, 0};

// Lifts the centre of the card above the tap point, clear of the finger.
constexpr float kCardAbove = 164;
constexpr int kCardZ = 2122;
constexpr int kCardLineZ = 2123;
constexpr float kCardSize = 20;
constexpr float kMonsterLineStep = 42;
constexpr float kMonsterTextLeft = 120;
constexpr float kItemLineStep = 24;

// Item pictures: cells of 24 x 24, sixteen to a row, of the sheet the picture number names.
constexpr int kIconCell = 24;
constexpr int kIconColumns = 16;

// The states of a flag: unmet is drawn black and takes no tap, new carries the label, and a look
// through tapCell turns it into looked at.
constexpr std::int32_t kUnmet = 0;
constexpr std::int32_t kNew = 1;
constexpr std::int32_t kLookedAt = 2;

engine::Vec2 cellAt(int k) {
    const float third = static_cast<float>(GameApp::instance().win_width) / 3.0f;
    const int column = k % 3;
    const int row = k / 3;
    // Cells run left to right, then down. On a window 720 wide, k = 5 is column 2, row 1: x = 240
    // * 2 + 110 = 590, y = 676 - 200 = 476.
    return {third * static_cast<float>(column) + kCellLeft, kCellTopY - kCellStep * static_cast<float>(row)};
}

bool isMonsters(const BattleScene& s) {
    return s.subKbn == bestiary::kMonsters;
}

// The flag of grid entry k of the open page (monster kind or item), or nothing past the table.
std::int32_t* flagOf(const BattleScene& s, int k) {
    auto& app = GameApp::instance();
    // Page 1, cell 4 is entry 13. pageNo must not be negative here; showGrid has clamped it before
    // the cells are drawn.
    const int i = kCells * s.pageNo + k;
    // Points into GameApp itself, so a write through it changes the player's record. Past the end
    // of the table the result is null, and callers leave that cell out.
    if (isMonsters(s)) return i < tables::kMonsterCount ? &app.zukan_enemy_kbn[i] : nullptr;
    return i < tables::kItemCount ? &app.item_kbn[i] : nullptr;
}

engine::SpritePtr addItemPicture(BattleScene& s, int item, engine::Vec2 at) {
    const std::int32_t f = item_file_no[item];
    // The thousands choose the sheet and the rest the cell: 1037 is cell 37 of icon_set.png,
    // column 5, row 2, cut at (120, 48).
    const int m = f % 1000;
    const int column = m % kIconColumns;
    const int row = m / kIconColumns;
    const engine::Rect cut{static_cast<float>(kIconCell * column), static_cast<float>(kIconCell * row),
                           kIconCell, kIconCell};
    return addSprite(s, f >= 1000 && f <= 1999 ? "icon_set.png" : "icon_set2.png", cut, at, kPictureZ);
}

// The collection rate: the share of non-zero flags in whole percent, truncated.
template <std::size_t N>
void showRate(BattleScene& s, const std::array<std::int32_t, N>& flags) {
    const auto known = std::count_if(flags.begin(), flags.end(), [](std::int32_t v) { return v != kUnmet; });
    // textOut is shared by the scene, so it is emptied first or earlier text would run on into
    // this one.
    s.textOut.str("");
    // Cutting off the fraction means 2 of 3 shows 66%, and 100% appears only when no flag is left
    // unmet.
    s.textOut << static_cast<int>(static_cast<double>(known) / static_cast<double>(N) * 100) << "% ";
    s.zukanRate = addOutlinedLabel(
        s, s.textOut.str(), {halfWidth() + kRateRightOfCentre, menu_pages::kTitleY}, kRateSize, kRateZ);
}

void showCells(BattleScene& s) {
    for (int k = 0; k < kCells; ++k) {
        const std::int32_t* flag = flagOf(s, k);
        // The table may end in the middle of the last page; cells beyond it get neither background
        // nor picture.
        if (!flag) continue;
        const engine::Vec2 at = cellAt(k);
        s.zukanCell[k] = addSprite(s, "zukan_enemy_bg.png", at, kCellZ);
        const int i = kCells * s.pageNo + k;
        engine::SpritePtr pic;
        if (isMonsters(s)) {
            pic = addSprite(s, monster_rules::picture(i), at, kPictureZ);
            const engine::Size size = pic->contentSize();
            const float longer = std::max(size.width, size.height);
            // Fits the longer side to 140 and keeps the proportions: a 70 x 35 picture is doubled.
            // A picture without size keeps its scale, which avoids a division by zero.
            if (longer > 0) pic->setScale(kMonsterAcross / longer);
        } else {
            pic = addItemPicture(s, i, at);
            pic->setScale(kItemScale);
        }
        // Both kinds of picture are scaled here; nearest keeps their pixels sharp instead of
        // blurring them.
        pic->setFilter(engine::Filter::nearest);
        // Tinting with black leaves only the outline, which gives the silhouette without a second
        // picture.
        if (*flag == kUnmet) pic->setColor(engine::colors::black);
        s.zukanCellPic[k] = pic;
        if (*flag == kNew) {
            s.zukanCellNew[k] =
                addOutlinedLabel(s, "NEW", {at.x + kNewOffset.x, at.y + kNewOffset.y}, kNewSize, kNewZ);
            s.zukanCellNew[k]->setOutline(kRed, battle_layout::kOutlineWidth);
        }
    }
}

void showGrid(BattleScene& s, const char* title, int pages) {
    // Written back to the scene, not just used here: flagOf, the lock check and the next page turn
    // all read pageNo and must agree with the page on screen.
    s.pageNo = std::clamp(s.pageNo, 0, pages - 1);
    menu_pages::replaceTitle(s, title);
    s.textOut.str("");
    s.textOut << (s.pageNo + 1) << " / " << pages;
    menu_pages::replacePageLabel(s, s.textOut.str());
    showCells(s);
    // The first page has no way back and the last none forward.
    showButtons(s, s.pageNo > 0, s.pageNo < pages - 1);
}

void removeGrid(BattleScene& s) {
    // The card lies above the cells and would otherwise stay on over the next page.
    bestiary::hideZukanEnemyInfo(s);
    for (int k = 0; k < kCells; ++k) {
        removeNode(s.zukanCell[k]);
        removeNode(s.zukanCellPic[k]);
        removeNode(s.zukanCellNew[k]);
    }
    removeNode(s.zukanRate);
    removeNode(s.unlockLabel);
}

// The card's plate above the tap point; the lines sit on it. A card of an edge column is moved in
// sideways so that its text stays on the screen.
engine::Vec2 showCard(BattleScene& s, engine::Vec2 p) {
    bestiary::hideZukanEnemyInfo(s);
    // Added at the tap point first, because the width needed to correct its position is known only
    // from the finished sprite.
    s.zukanCardBg = addSprite(s, "enemy_info_bg.png", {p.x, p.y + kCardAbove}, kCardZ);
    const float half = s.zukanCardBg->contentSize().width / 2;
    const float width = static_cast<float>(GameApp::instance().win_width);
    // With a plate 400 wide on a window of 720, a tap at x = 50 moves the centre to 200 and one at
    // 700 to 520. A plate wider than the window keeps the tap's x, since std::clamp requires the
    // lower bound not to exceed the upper.
    const engine::Vec2 at{half * 2 <= width ? std::clamp(p.x, half, width - half) : p.x, p.y + kCardAbove};
    s.zukanCardBg->setPosition(at);
    return at;
}

engine::LabelPtr cardLine(BattleScene& s, const std::string& text, engine::Vec2 at) {
    return addOutlinedLabel(s, text, at, kCardSize, kCardLineZ);
}

}  // namespace

bool bestiary::anythingNew() {
    // Looks at both tables, so one unseen item keeps the mark lit even when each monster has been
    // looked at.
    const auto& app = GameApp::instance();
    const auto isNew = [](std::int32_t v) { return v == kNew; };
    return std::any_of(app.zukan_enemy_kbn.begin(), app.zukan_enemy_kbn.end(), isNew) ||
           std::any_of(app.item_kbn.begin(), app.item_kbn.end(), isNew);
}

void bestiary::showZukanEnemy(BattleScene& s) {
    removeGrid(s);
    showRate(s, GameApp::instance().zukan_enemy_kbn);
    showGrid(s, "怪物", kMonsterPages);
    // Has to come after showGrid, which may have corrected pageNo. A locked page still shows its
    // cells; the notice lies over the middle one. The fourth page, pageNo 3, names page 3 as the
    // one to complete.
    if (s.pageNo >= monster_spawn::getZukanEnemyPage()) {
        // The number of the page before, as the page label shows it.
        std::string text = std::to_string(s.pageNo);
        text += "完成后解锁";
        s.unlockLabel = addOutlinedLabel(s, text, cellAt(kCells / 2), kLockSize, kLockZ);
        s.unlockLabel->setOutline(kRed, battle_layout::kOutlineWidth);
    }
}

void bestiary::showZukanItem(BattleScene& s) {
    removeGrid(s);
    showRate(s, GameApp::instance().item_kbn);
    showGrid(s, "道具", kItemPages);
}

void bestiary::hideZukanEnemy(BattleScene& s) {
    removeGrid(s);
}

void bestiary::hideZukanItem(BattleScene& s) {
    removeGrid(s);
}

void bestiary::showZukanEnemyInfo(BattleScene& s, int kind, engine::Vec2 p) {
    // The kind indexes the name and text tables below, so a value outside them shows no card and
    // leaves an open one alone.
    if (kind < 0 || kind >= tables::kMonsterCount) return;
    const engine::Vec2 at = showCard(s, p);
    s.zukanCardLine[0] = cardLine(s, enemy_name[kind], {at.x, at.y + kMonsterLineStep});
    s.zukanCardLine[1] = cardLine(s, enemy_info[kind], {at.x - kMonsterTextLeft, at.y});
    // Anchored at its left edge, so texts of different lengths start at the same place, 120 left
    // of the card's centre.
    s.zukanCardLine[1]->setAnchor({0, 0.5f});
    s.textOut.str("");
    // Whole-number division: kinds 0 and 1 both give 5, kind 7 gives 8.
    s.textOut << "取得硬币倍率 : " << (kind + 10) / 2 << "倍";
    s.zukanCardLine[2] = cardLine(s, s.textOut.str(), {at.x, at.y - kMonsterLineStep});
}

void bestiary::showZukanItemInfo(BattleScene& s, int item, engine::Vec2 p) {
    if (item < 0 || item >= tables::kItemCount) return;
    const engine::Vec2 at = showCard(s, p);
    s.zukanCardLine[0] = cardLine(s, item_str[item], {at.x, at.y + kItemLineStep});
    std::string effect = " ";
    // Two lookups each: the item gives an index, and the index gives the wording, first who
    // benefits, then what the effect is.
    effect += unit_str[item_kouka_kbn[item]];
    effect += "的";
    effect += item_kouka_str[item_kouka[item]];
    s.zukanCardLine[1] = cardLine(s, effect, {at.x, at.y - kItemLineStep});
}

void bestiary::hideZukanEnemyInfo(BattleScene& s) {
    removeNode(s.zukanCardBg);
    for (auto& line : s.zukanCardLine) removeNode(line);
}

bool bestiary::tapCell(BattleScene& s, engine::Vec2 p) {
    // A tap anywhere on the page closes the open card, even when it then hits no cell.
    hideZukanEnemyInfo(s);
    for (int k = 0; k < kCells; ++k) {
        const std::int32_t* flag = flagOf(s, k);
        // Unmet entries are left out, because white would undo their black tint and reveal the
        // picture.
        if (flag && *flag != kUnmet) menu_pages::tintWhite({s.zukanCell[k], s.zukanCellPic[k]});
    }
    for (int k = 0; k < kCells; ++k) {
        std::int32_t* flag = flagOf(s, k);
        // An unmet cell does not take the tap; the result stays false and bestiary::tap goes on to
        // the page buttons.
        if (!flag || *flag == kUnmet || !isTouched(s.zukanCell[k], p)) continue;
        menu_pages::playSelect();
        const int i = kCells * s.pageNo + k;
        if (isMonsters(s))
            showZukanEnemyInfo(s, i, p);
        else
            showZukanItemInfo(s, i, p);
        *flag = kLookedAt;
        if (s.zukanCellNew[k]) s.zukanCellNew[k]->setVisible(false);
        // Relies on the flag having been written just before: otherwise anythingNew would still
        // count this entry and the last look would not put the mark out.
        if (s.newMark && !anythingNew()) s.newMark->setVisible(false);
        return true;
    }
    return false;
}

void bestiary::pressCells(BattleScene& s, engine::Vec2 p) {
    for (int k = 0; k < kCells; ++k) {
        const std::int32_t* flag = flagOf(s, k);
        // Unmet cells give no response to the finger, and their silhouettes must not be tinted
        // grey or white.
        if (!flag || *flag == kUnmet || !s.zukanCell[k]) continue;
        // Tested against the cell, not the picture, so the two change shade together whatever the
        // picture's size.
        const bool under = isTouched(s.zukanCell[k], p);
        menu_pages::pressUnder({s.zukanCell[k]}, p);
        if (s.zukanCellPic[k])
            s.zukanCellPic[k]->setColor(under ? engine::colors::gray : engine::colors::white);
    }
}
