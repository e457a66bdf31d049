// The level-up menu: the class list of three pages of four classes (screen state 10), one class's
// screen with a row per level (screen state 11), the prices, the chain unlock, buying and the
// class trophies.
//
// Error policy: nothing is reported to the player. A covered row, a hidden button or empty space
// takes no tap; a class or stat out of range costs nothing and shows nothing.

#include "menus/level_menu.hpp"

#include <array>
#include <string>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "data/tables.hpp"
#include "menus/menu_pages.hpp"
#include "menus/price_steps.hpp"
#include "menus/screen_states.hpp"
#include "units/unit_pictures.hpp"

using battle_layout::addOutlinedLabel;
using battle_layout::addPlate;
using battle_layout::addSprite;
using battle_layout::isTouched;
using battle_layout::removeNode;

namespace {

using level_menu::classOpen;
using level_menu::kChainNeed;
using level_menu::level;

// Draws the two level-up screens from the level arrays in GameApp and changes those arrays when a
// row is bought. tapList stores the tapped row in subKbn, which together with pageNo names the
// class on the class screen, so both must stay put while it is up. showLvUnit builds the nodes;
// setLvUnit then refreshes texts, covers and the unlock notice and can be run again. The covers
// carry state as well as shade: tapClass reads their visibility to decide whether buy runs, so a
// purchase relies on an earlier setLvUnit. hideLvUnit rebuilds the list from the unchanged pageNo.
constexpr int kClassesPerPage = 4;
constexpr int kLastPage = 2;
constexpr int kStatCount = tables::kLevelKinds;

// The class list.
constexpr float kListTopY = 700;
constexpr float kListStep = 140;
constexpr int kListRowZ = 2101;
constexpr int kListCaptionZ = 2102;
constexpr float kListCaptionSize = 40;
constexpr int kListCaptionOutline = 6;

// The class screen.
constexpr float kRowTopY = 710;
constexpr float kRowStep = 114;
constexpr int kRowBgZ = 2101;
constexpr int kRowBg2Z = 2102;
constexpr int kPictureZ = 2103;
constexpr int kRowLabelZ = 2103;
// Above the pictures and texts at 2103, so a cover darkens the whole row, and below the unlock
// text at 2111, which stays bright over it.
constexpr int kCoverZ = 2110;
constexpr std::uint8_t kCoverOpacity = 128;
constexpr engine::Size kCoverSize{460, 100};
constexpr float kPictureDx = 180;
constexpr float kRowLabelSize = 20;
constexpr float kRowLineStep = 26;
// The middle of the five rows: rowY(2) = 710 - 114 x 2 = 482.
constexpr int kUnlockRow = 2;
constexpr float kUnlockSize = 30;
constexpr int kUnlockZ = 2111;
constexpr engine::Color3 kUnlockOutline{255, 0, 0};

// Every level of a class must reach this before the next class can be levelled.

// Class trophies: by the production level, the tier and what every level needs.
constexpr int kFirstClassTrophy = 28;
struct TrophyTier {
    std::int32_t need;
    int tier;
};
// Must stay in descending order of need, because checkClassTrophy stops at the first entry the
// production level reaches.
constexpr TrophyTier kTiers[] = {{100, 4}, {70, 3}, {50, 2}, {30, 1}, {10, 0}};

// Per stat row: the sheet and cell of its two pictures and the title's suffix.
struct StatRow {
    int sheet;
    unit_pictures::Cell cell;
    const char* suffix;
};
// Indexed by the stat number that level() takes, so the order here must match the cases there.
constexpr std::array<StatRow, kStatCount> kStatRows = {{
    {1, {64, 0}, "的出现速度 提升"},
    {3, {64, 64}, "的体力 提升"},
    {3, {128, 128}, "的攻击力 提升"},
    {3, {64, 192}, "的攻击速度 提升"},
    {1, {128, 192}, "的奥义威力 提升"},
}};

// The requirement shown on class c + 1 while class c has a level below 10.
constexpr std::array<const char*, tables::kClassCount - 1> kUnlockMessages = {
    "冒险者全部Lv10以上解锁", "战士全部Lv10以上解锁",   "魔法使全部Lv10以上解锁", "弓箭手全部Lv10以上解锁",
    "剑士全部Lv10以上解锁",   "刺客全部Lv10以上解锁",   "神官全部Lv10以上解锁",   "侍全部Lv10以上解锁",
    "咒术士全部Lv10以上解锁", "魔导士全部Lv10以上解锁", "勇者全部Lv10以上解锁",
};

bool isClass(int c) {
    return c >= 0 && c < tables::kClassCount;
}

// Page 2 with row 1 gives 2 x 4 + 1 = 9. Callers test the result with isClass before they index a
// table with it.
int shownClass(const BattleScene& s) {
    return s.pageNo * kClassesPerPage + s.subKbn;
}

float halfWidth() {
    return GameApp::instance().win_width / 2.0f;
}

float rowY(int k) {
    return kRowTopY - kRowStep * static_cast<float>(k);
}

void removeListRows(BattleScene& s) {
    for (auto& row : s.listRow) removeNode(row);
    for (auto& caption : s.listLabel) removeNode(caption);
}

void removeClassRows(BattleScene& s) {
    for (auto& bg : s.rowBg) removeNode(bg);
    for (auto& bg : s.rowBg2) removeNode(bg);
    for (auto& cover : s.rowCover) removeNode(cover);
    for (auto& pic : s.rowUnitPic) removeNode(pic);
    for (auto& lines : s.rowLabel)
        for (auto& line : lines) removeNode(line);
}

// Stops at the first stat below need. Both the chain unlock and the trophies rest on this test, so
// a change here moves both.
bool allLevelsAtLeast(const GameApp& app, int c, std::int32_t need) {
    for (int s = 0; s < kStatCount; ++s)
        if (level(app, c, s) < need) return false;
    return true;
}

// Only the tier picked by the production level is examined.
void checkClassTrophy(BattleScene& s, int c) {
    auto& app = GameApp::instance();
    for (const TrophyTier& tier : kTiers) {
        if (app.seisan_lv[c] < tier.need) continue;
        // Each class owns five consecutive trophies, one per tier; kStatCount fits as the stride
        // because there are also five tiers. Class 2 with production level 55 skips 100 and 70,
        // takes tier 2 and arrives at 28 + 5 x 2 + 2 = 40.
        const int t = kFirstClassTrophy + kStatCount * c + tier.tier;
        if (app.jisseki_kbn[t] == 0 && allLevelsAtLeast(app, c, tier.need)) s.awardTrophy(t);
        // Leaves even when nothing was awarded: with production at 55 and another stat at 40, the
        // tier that needs 30 is not tried.
        return;
    }
}

// Buys the next level of stat k of the shown class.
void buy(BattleScene& s, int c, int k) {
    auto& app = GameApp::instance();
    std::int32_t& lv = level(app, c, k);
    // Taken before the increment, so it is the same lv + 1 price that setLvUnit displayed and
    // compared with goald. Neither funds nor the level limit are tested here; the caller must have
    // ruled out a covered row.
    const std::int64_t price = level_menu::getLvKingaku(c, k, lv + 1);
    ++lv;
    if (k == 0) {
        // The first production level also sets the other four stats to 1 without charge.
        if (lv == 1)
            for (int other = 1; other < kStatCount; ++other) level(app, c, other) = 1;
        // The new period applies at once: production restarts now.
        if (s.seisanNode[c]) s.seisanNode[c]->stopAllActions();
        s.setSeisanAct(c);
    }
    app.goald -= price;
    app.setGoaldCnt(c);
    menu_pages::playSelect();
    // Runs after the level and goald have changed, since the covers depend on both: paying for one
    // row can make another too expensive.
    level_menu::setLvUnit(s);
    s.addGoald();
    checkClassTrophy(s, c);
}

}  // namespace

// Returns a reference so that buy can raise the stored level in place. An s outside 0..3 falls
// through to the special move array and c is not checked, so callers must pass a valid pair.
std::int32_t& level_menu::level(GameApp& app, int c, int s) {
    switch (s) {
        case 0:
            return app.seisan_lv[c];
        case 1:
            return app.hp_lv[c];
        case 2:
            return app.power_lv[c];
        case 3:
            return app.hit_lv[c];
        default:
            return app.ougi_lv[c];
    }
}

std::int32_t level_menu::level(const GameApp& app, int c, int s) {
    // The cast lets both overloads share one switch; the value is only copied out, so the const
    // object is not written.
    return level(const_cast<GameApp&>(app), c, s);
}

bool level_menu::classOpen(const GameApp& app, int c) {
    // Class 0 is tested first because it has no predecessor and c - 1 would index before the
    // arrays. Only the class directly before is examined.
    return c == 0 || allLevelsAtLeast(app, c - 1, kChainNeed);
}

std::int64_t level_menu::getLvKingaku(int c, int s, int n) {
    if (!isClass(c) || s < 0 || s >= kStatCount) return 0;
    // Base prices lie class by class, five to a class: class 2, stat 3 reads entry 2 x 5 + 3 = 13.
    // Level 1 already costs one raise, so a base of 100 gives 120 for level 1 and 144 for level 2.
    return price_steps::raise(
        lv_kingaku[static_cast<std::size_t>(c) * kStatCount + static_cast<std::size_t>(s)], n);
}

// Leaves modalKbn alone, so a caller that comes from another screen has to set the state itself,
// as hideLvUnit does.
void level_menu::showLvMenu(BattleScene& s) {
    menu_pages::replaceVeil(s);
    if (s.promoButton) s.promoButton->setVisible(true);

    menu_pages::replaceTitle(s, "LV");
    menu_pages::replacePageLabel(s, std::to_string(s.pageNo + 1) + " / 3");

    for (int k = 0; k < kClassesPerPage; ++k) {
        const int c = kClassesPerPage * s.pageNo + k;
        removeNode(s.listRow[k]);
        removeNode(s.listLabel[k]);
        // Tested after the old row is removed, so a slot without a class ends up empty.
        if (!isClass(c)) continue;
        const engine::Vec2 pos{halfWidth(), kListTopY - kListStep * static_cast<float>(k)};
        s.listRow[k] = addSprite(s, "lv_bg_" + std::to_string(c + 1) + ".png", pos, kListRowZ);
        s.listLabel[k] = addOutlinedLabel(s, lv_unit_str[c], pos, kListCaptionSize, kListCaptionZ);
        s.listLabel[k]->setOutline(engine::colors::black, kListCaptionOutline);
    }

    menu_pages::showPageButtons(s, s.pageNo, kLastPage);
}

void level_menu::hideLv(BattleScene& s) {
    removeListRows(s);
    menu_pages::closePage(s);
}

void level_menu::showLvUnit(BattleScene& s) {
    const int c = shownClass(s);
    s.modalKbn = screen_state::levelClass;
    removeListRows(s);
    if (!isClass(c)) return;
    removeClassRows(s);

    const float x = halfWidth();
    for (int k = 0; k < kStatCount; ++k) {
        const float y = rowY(k);
        s.rowBg[k] = addSprite(s, "def_bg1.png", {x, y}, kRowBgZ);
        s.rowBg2[k] = addSprite(s, "def_bg2.png", {x, y}, kRowBg2Z);
        s.rowCover[k] = addPlate(s, {x, y}, kCoverSize, engine::colors::black, kCoverZ);
        s.rowCover[k]->setOpacity(kCoverOpacity);
        // Starts hidden; the setLvUnit call at the end decides which rows are covered.
        s.rowCover[k]->setVisible(false);

        const StatRow& row = kStatRows[k];
        const engine::Rect cell{row.cell.x, row.cell.y, unit_pictures::kCell, unit_pictures::kCell};
        for (int variant = 0; variant < 2; ++variant) {
            const float px = variant == 0 ? x - kPictureDx : x + kPictureDx;
            // Two pictures per row share one flat array: row 3 uses entries 6 and 7, the left one
            // mirrored.
            auto& pic = s.rowUnitPic[2 * k + variant];
            pic = addSprite(s, unit_pictures::sheet(c + 1, variant, row.sheet), cell, {px, y}, kPictureZ);
            if (variant == 0) pic->setFlipX(true);
        }

        auto& lines = s.rowLabel[k];
        lines[0] = addOutlinedLabel(s, lv_unit_str[c] + row.suffix, {x, y + kRowLineStep}, kRowLabelSize,
                                    kRowLabelZ);
        lines[1] = addOutlinedLabel(s, " ", {x, y}, kRowLabelSize, kRowLabelZ);
        lines[2] = addOutlinedLabel(s, " ", {x, y - kRowLineStep}, kRowLabelSize, kRowLabelZ);
    }

    setLvUnit(s);
}

void level_menu::setLvUnit(BattleScene& s) {
    const int c = shownClass(s);
    if (!isClass(c)) return;
    auto& app = GameApp::instance();

    for (auto& cover : s.rowCover)
        if (cover) cover->setVisible(false);
    // Reuses the list's title node, which tapList leaves in place when it opens the class screen.
    if (s.menuTitle) s.menuTitle->setText(lv_unit_str[c]);
    if (s.menuPageLabel) s.menuPageLabel->setVisible(false);

    for (int k = 0; k < kStatCount; ++k) {
        const std::int32_t lv = level(app, c, k);
        const std::int64_t price = getLvKingaku(c, k, lv + 1);
        auto& lines = s.rowLabel[k];
        if (lines[1]) {
            s.textOut.str("");
            s.textOut << " Lv : " << lv << " → "
                      << "Lv : " << (lv + 1) << " ";
            lines[1]->setText(s.textOut.str());
        }
        if (lines[2]) {
            s.textOut.str("");
            s.textOut << " 必要硬币 : " << BattleScene::setCanma(price) << " ";
            lines[2]->setText(s.textOut.str());
        }
        // A row is covered at the level limit, when coins fall short, and, for rows 1 to 4, while
        // production is still at 0. With goald at 120 a price of 120 leaves the row open and 121
        // covers it.
        const bool covered =
            lv >= GameApp::kLevelMax || app.goald < price || (k >= 1 && app.seisan_lv[c] == 0);
        if (s.rowCover[k]) s.rowCover[k]->setVisible(covered);
    }

    // Comes after the loop so that a locked class overrides the result of each row. Class 0 counts
    // as open, so c is at least 1 here and c - 1 is a valid message index.
    if (!classOpen(app, c)) {
        removeNode(s.unlockLabel);
        s.unlockLabel = addOutlinedLabel(s, kUnlockMessages[c - 1], {halfWidth(), rowY(kUnlockRow)},
                                         kUnlockSize, kUnlockZ);
        s.unlockLabel->setOutline(kUnlockOutline, battle_layout::kOutlineWidth);
        for (auto& cover : s.rowCover)
            if (cover) cover->setVisible(true);
    }
}

void level_menu::hideLvUnit(BattleScene& s) {
    removeClassRows(s);
    removeNode(s.menuTitle);
    removeNode(s.menuPageLabel);
    removeNode(s.dimOverlay);
    removeNode(s.unlockLabel);
    // Brings back the previous and next buttons that tapList hid, on the page the class was opened
    // from.
    showLvMenu(s);
    s.modalKbn = screen_state::levelClasses;
}

void level_menu::tapList(BattleScene& s, engine::Vec2 p) {
    menu_pages::tintWhite(
        {s.listRow[0], s.listRow[1], s.listRow[2], s.listRow[3], s.closeButton, s.prevButton, s.nextButton});
    for (int k = 0; k < kClassesPerPage; ++k) {
        if (!isTouched(s.listRow[k], p)) continue;
        s.subKbn = k;
        // The class screen has no paging, so both pairs go and only the close button stays for the
        // way back.
        for (engine::Node* n :
             {static_cast<engine::Node*>(s.prevButton.get()), static_cast<engine::Node*>(s.prevLabel.get()),
              static_cast<engine::Node*>(s.nextButton.get()), static_cast<engine::Node*>(s.nextLabel.get())})
            if (n) n->setVisible(false);
        menu_pages::playSelect();
        showLvUnit(s);
        return;
    }
    if (isTouched(s.closeButton, p)) {
        menu_pages::playSelect();
        hideLv(s);
        s.modalKbn = screen_state::field;
        return;
    }
    if (isTouched(s.prevButton, p)) {
        // No range check here: showPageButtons hides this pair on page 0 and the next pair on page
        // 2, which keeps pageNo within 0..2.
        --s.pageNo;
        menu_pages::playSelect();
        showLvMenu(s);
        return;
    }
    if (isTouched(s.nextButton, p)) {
        ++s.pageNo;
        menu_pages::playSelect();
        showLvMenu(s);
    }
}

void level_menu::pressList(BattleScene& s, engine::Vec2 p) {
    menu_pages::pressUnder({s.listRow[0], s.listRow[1], s.listRow[2], s.listRow[3]}, p);
    menu_pages::pressPageButtons(s, p);
}

void level_menu::tapClass(BattleScene& s, engine::Vec2 p) {
    // Done before any hit test, so the pressed tint is cleared even when the touch ends on a
    // covered row or empty space.
    menu_pages::tintWhite({s.rowBg[0], s.rowBg[1], s.rowBg[2], s.rowBg[3], s.rowBg[4], s.closeButton,
                           s.prevButton, s.nextButton});
    const int c = shownClass(s);
    for (int k = 0; k < kStatCount; ++k) {
        if (!isTouched(s.rowBg[k], p)) continue;
        // A covered row cannot be bought: the cover is the whole answer.
        if (!isClass(c) || !s.rowCover[k] || s.rowCover[k]->isVisible()) return;
        buy(s, c, k);
        return;
    }
    if (isTouched(s.closeButton, p)) {
        menu_pages::playSelect();
        hideLvUnit(s);
    }
}

void level_menu::pressClass(BattleScene& s, engine::Vec2 p) {
    // The covers are not consulted, so a covered row turns grey under the finger too, although
    // tapClass will refuse it.
    menu_pages::pressUnder({s.rowBg[0], s.rowBg[1], s.rowBg[2], s.rowBg[3], s.rowBg[4]}, p);
    menu_pages::pressPageButtons(s, p);
}
