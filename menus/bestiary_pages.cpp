// The bestiary's text pages: one per unlocked companion class with its strength against level 1,
// one per demon lord met so far (or the time lord in time attack), and the trophy list.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "app/coins.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "data/tables.hpp"
#include "data/zukan_maou_table.hpp"
#include "menus/bestiary.hpp"
#include "menus/bestiary_parts.hpp"
#include "menus/menu_pages.hpp"
#include "units/recruiting.hpp"
#include "units/special_moves.hpp"
#include "units/unit_attack.hpp"

using battle_layout::addOutlinedLabel;
using battle_layout::addSprite;
using battle_layout::removeNode;
using namespace bestiary::parts;

namespace {

// Builds the bestiary's companion, demon-lord and trophy pages as nodes kept in slots of the
// BattleScene. Each show function brings s.pageNo into range, except on the single time-attack
// page, sets the title, fills its slots and finally decides which page buttons appear.
// prevUnitPage and nextUnitPage only move s.pageNo, so a showZukanUnit call has to follow before
// the screen changes. The frame slots are overwritten without being cleared first, so removeFrame
// has to run before another framed page is shown.
constexpr float kFrameY = 500;
constexpr int kFrameZ = 2108;
constexpr int kFrame2Z = 2109;
constexpr int kPageZ = 2110;
constexpr float kTextSize = 20;
constexpr float kMaouNameSize = 30;
constexpr int kLastClass = tables::kClassCount - 1;
constexpr int kLastMaou = tables::kMaouCount - 1;

// Companion pages.
constexpr float kUnitNameY = 730;
constexpr float kPortraitDx = 100;
constexpr float kPortraitY = 520;
constexpr float kTextLeft = 140;
constexpr float kTextY[2] = {490, 460};
constexpr float kHeaderY = 420;
constexpr float kFirstStatY = 393;
constexpr float kStatStep = 27;
constexpr float kStatLabelX = 180;
constexpr float kBaseX = 300;
constexpr float kArrowX = 380;
constexpr float kNowX = 460;

// Demon-lord pages.
constexpr float kMaouNameY = 720;
constexpr float kMaouPictureY = 600;
constexpr float kMaouTextLeft = 120;
constexpr float kMaouTextY[3] = {480, 450, 420};
constexpr float kMovesTitleY = 380;
constexpr float kMoveDx = 110;
constexpr float kFirstMoveY = 350;
constexpr float kMoveStep = 30;

// Trophy list: an unearned trophy's row and caption are dimmed.
constexpr engine::Color3 kUnearnedRow{64, 64, 64};
constexpr engine::Color3 kUnearnedCaption{128, 128, 128};

// The range test comes first, so the page steps may probe -1 or kLastClass + 1 without reading
// outside seisan_lv.
bool unlocked(int c) {
    return c >= 0 && c <= kLastClass && GameApp::instance().seisan_lv[c] >= 1;
}

// Counts with last included. With classes 0, 1 and 3 unlocked, page 1 is labelled 2 / 3 and page 3
// is labelled 3 / 3. A last of -1 gives 0.
int unlockedUpTo(int last) {
    int n = 0;
    for (int c = 0; c <= last; ++c)
        if (unlocked(c)) ++n;
    return n;
}

// Seconds in the shortest form that reads back as the same float: 10, 9.5, 0.5.
std::string seconds(float v) {
    char buf[32];
    // to_chars writes no terminating zero, so the text is taken from buf up to end.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string text = ec == std::errc() ? std::string(buf, end) : std::string("0");
    text += "秒";
    return text;
}

// The coins a fall of class c pays as the field credits them, each multiplier only above 0.1.
std::int64_t shownCoins(const BattleScene& s, int c) {
    double coins = static_cast<double>(GameApp::instance().getGoaldCnt(c));
    // A factor of 0.1 or less is skipped instead of multiplied, so one that is still 0 does not
    // wipe out the amount: 100 coins with koukaGoald 1.5 and a class factor of 0 show 150.
    if (s.koukaGoald > 0.1f) coins *= s.koukaGoald;
    const float classFactor = s.kouka[c][BattleField::kKoukaKinds - 1];
    if (classFactor > 0.1f) coins *= classFactor;
    // Written as a negated "less than" so that NaN also ends at the cap. Neither NaN nor an amount
    // at or above the cap reaches the integer cast.
    if (!(coins < static_cast<double>(kCoinCap))) return kCoinCap;
    return static_cast<std::int64_t>(coins);
}

// Adds the next text of the page.
class PageTexts {
  public:
    // Slots are handed out from 0, so one PageTexts has to write the whole page; a second one
    // would overwrite the first one's slots.
    explicit PageTexts(BattleScene& s) : s_(s) {}
    engine::LabelPtr add(const std::string& text, engine::Vec2 at, float size = kTextSize) {
        // When the slots are used up, further texts are dropped and the caller gets null. A
        // companion page needs 30 slots (name, 2 lines, 3 headers, 6 rows of 4), a demon-lord page
        // 11.
        if (next_ >= s_.zukanText.size()) return nullptr;
        auto& slot = s_.zukanText[next_++];
        slot = addOutlinedLabel(s_, text, at, size, kPageZ);
        return slot;
    }
    void addLeft(const std::string& text, engine::Vec2 at) {
        // Anchored at its left edge, a text starts at at.x whatever its length, so lines below
        // each other align.
        if (auto label = add(text, at)) label->setAnchor({0, 0.5f});
    }

  private:
    BattleScene& s_;
    std::size_t next_ = 0;
};

void showFrame(BattleScene& s) {
    s.zukanBg[0] = addSprite(s, "zukan_bg1.png", {halfWidth(), kFrameY}, kFrameZ);
    s.zukanBg[1] = addSprite(s, "zukan_bg2.png", {halfWidth(), kFrameY}, kFrame2Z);
}

// Takes the entry itself, not an index, so the time-attack lord shares this layout with the lords
// of the table.
void showMaouPage(BattleScene& s, const ZukanMaou& lord) {
    showFrame(s);
    const float x = halfWidth();
    PageTexts texts(s);
    texts.add(lord.name, {x, kMaouNameY}, kMaouNameSize);
    s.zukanPic[0] = addSprite(s, lord.picture, {x, kMaouPictureY}, kPageZ);
    s.zukanPic[0]->setScale(lord.scale);
    for (int i = 0; i < 3; ++i) texts.addLeft(lord.lines[i], {kMaouTextLeft, kMaouTextY[i]});
    texts.add(" -技能- ", {x, kMovesTitleY});
    for (int i = 0; i < 6; ++i) {
        // Even moves go left and odd ones right, two to a line: move 3 stands at x + 110, y 320.
        const float dx = i % 2 == 0 ? -kMoveDx : kMoveDx;
        const int line = i / 2;
        texts.add(lord.moves[i], {x + dx, kFirstMoveY - kMoveStep * static_cast<float>(line)});
    }
}

}  // namespace

// Goes through all slots, not just those the last page filled, because the page kinds use
// different numbers of pictures and texts.
void bestiary::parts::removeFrame(BattleScene& s) {
    for (auto& bg : s.zukanBg) removeNode(bg);
    for (auto& pic : s.zukanPic) removeNode(pic);
    for (auto& text : s.zukanText) removeNode(text);
}

// Steps back over locked classes: with 0, 1 and 4 unlocked, page 4 leads to 1. The search ends at
// 0 even if that is locked, and a step from 0 leaves -1; showZukanUnit corrects both.
void bestiary::prevUnitPage(BattleScene& s) {
    --s.pageNo;
    while (!unlocked(s.pageNo) && s.pageNo > 0) --s.pageNo;
}

// The mirror of prevUnitPage: it ends at kLastClass even if that is locked, and a step from there
// leaves an index one too high for showZukanUnit to clamp.
void bestiary::nextUnitPage(BattleScene& s) {
    ++s.pageNo;
    while (!unlocked(s.pageNo) && s.pageNo < kLastClass) ++s.pageNo;
}

void bestiary::showZukanUnit(BattleScene& s) {
    s.pageNo = std::clamp(s.pageNo, 0, kLastClass);
    // Only a damaged store locks class 0: the first page is then the first unlocked class.
    for (int n = 0; n <= kLastClass && !unlocked(s.pageNo); ++n)
        if (unlocked(n)) s.pageNo = n;
    // If no class is unlocked, the search above changes nothing and the clamped page is shown.
    const int c = s.pageNo;
    menu_pages::replaceTitle(s, "伙伴");
    s.textOut.str("");
    s.textOut << " " << unlockedUpTo(c) << " / " << unlockedUpTo(kLastClass) << " ";
    menu_pages::replacePageLabel(s, s.textOut.str());

    showFrame(s);
    const float x = halfWidth();
    PageTexts texts(s);
    texts.add(lv_unit_str[c], {x, kUnitNameY});
    for (int variant = 0; variant < 2; ++variant) {
        std::string file = "zukan_u_";
        // Picture files count classes from 1, so class 0 uses zukan_u_1_0.png and zukan_u_1_1.png.
        file += std::to_string(c + 1);
        file += variant == 0 ? "_0.png" : "_1.png";
        auto& pic = s.zukanPic[variant];
        pic = addSprite(s, file, {variant == 0 ? x - kPortraitDx : x + kPortraitDx, kPortraitY}, kPageZ);
        // Anchored at the bottom, both portraits stand on the same line whatever their heights.
        pic->setAnchor({0.5f, 0});
        if (variant == 0) pic->setFlipX(true);
    }
    // The table holds three entries per class and the first two are shown: class 2 uses entries 6
    // and 7.
    for (int i = 0; i < 2; ++i) texts.addLeft(zukan_u_setumei[3 * c + i], {kTextLeft, kTextY[i]});

    texts.add(" LV1 ", {kBaseX, kHeaderY});
    texts.add(" → ", {kArrowX, kHeaderY});
    texts.add(" 现在的强度 ", {kNowX, kHeaderY});
    const auto setCanma = [](long long v) { return BattleScene::setCanma(v); };
    // The product is cut to a whole number, not rounded: 15 times 2.5 would show 37.
    const auto ougiBase = static_cast<long long>(static_cast<float>(unit_damage_kihon[c]) * unit_ougi_kihon);
    // The values become text here once, so an open page keeps its figures until it is shown again.
    const std::string rows[6][3] = {
        {"出现速度", seconds(unit_seisan_kihon[c]), seconds(recruiting::getSeisan(s, c))},
        {"体力", setCanma(unit_hp_kihon[c]), setCanma(recruiting::getHp(s, c))},
        {"攻击力", setCanma(unit_damage_kihon[c]), setCanma(unit_attack::getDamage(s, c))},
        {"攻击速度", seconds(unit_hit_kihon[c]), seconds(unit_attack::getHit(s, c))},
        {"奥义威力", setCanma(ougiBase), setCanma(special_moves::getOugi(s, c))},
        {"获得硬币", setCanma(goald_cnt_kihon2[c]), setCanma(shownCoins(s, c))},
    };
    for (int r = 0; r < 6; ++r) {
        const float y = kFirstStatY - kStatStep * static_cast<float>(r);
        texts.add(rows[r][0], {kStatLabelX, y});
        texts.add(rows[r][1], {kBaseX, y});
        texts.add(" → ", {kArrowX, y});
        texts.add(rows[r][2], {kNowX, y});
    }

    // A button is offered only if an unlocked class lies in its direction; otherwise the step
    // would end on a locked one.
    bool later = false;
    for (int next = c + 1; next <= kLastClass; ++next) later = later || unlocked(next);
    showButtons(s, c > 0 && unlockedUpTo(c - 1) > 0, later);
}

void bestiary::showZukanMaou(BattleScene& s) {
    auto& app = GameApp::instance();
    menu_pages::replaceTitle(s, "魔王");
    // Time attack has a single page, so s.pageNo is neither read nor changed.
    if (app.time_attack_kbn == 1) {
        showMaouPage(s, zukan_time_maou);
        showButtons(s, false, false);
        return;
    }
    // maou_kbn is the index of the last open page, not a count: a value of 3 opens pages 0 to 3.
    // The clamp keeps it inside the table.
    const int last = std::clamp(app.maou_kbn, 0, kLastMaou);
    s.pageNo = std::clamp(s.pageNo, 0, last);
    showMaouPage(s, zukan_maou[s.pageNo]);
    showButtons(s, s.pageNo > 0, s.pageNo < last);
}

// Fills the row slots, not the zukan slots, so removeFrame does not clear this page.
void bestiary::showZukanJisseki(BattleScene& s) {
    auto& app = GameApp::instance();
    s.pageNo = std::clamp(s.pageNo, 0, kTrophyPages - 1);
    menu_pages::replaceTitle(s, "奖杯");
    s.textOut.str("");
    s.textOut << (s.pageNo + 1) << " / " << kTrophyPages;
    menu_pages::replacePageLabel(s, s.textOut.str());
    for (int k = 0; k < kRows; ++k) {
        // Trophies run on across pages: row 1 of page 2 is trophy 11. Both trophy arrays must
        // therefore hold kRows * kTrophyPages entries.
        const int t = kRows * s.pageNo + k;
        const engine::Vec2 at{halfWidth(), rowY(k)};
        s.rowBg[k] = addSprite(s, "def_bg1.png", at, kRowBgZ);
        s.rowBg2[k] = addSprite(s, "def_bg2.png", at, kRowBg2Z);
        std::string caption = " ";
        caption += jisseki_str1[t];
        caption += " ";
        auto& label = s.rowLabel[k][0];
        label = addOutlinedLabel(s, caption, at, kRowCaptionSize, kRowCaptionZ);
        if (app.jisseki_kbn[t] == 0) {
            s.rowBg[k]->setColor(kUnearnedRow);
            label->setColor(kUnearnedCaption);
        }
    }
    showButtons(s, s.pageNo > 0, s.pageNo < kTrophyPages - 1);
}
