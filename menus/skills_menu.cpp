// The skills menu: thirteen pages of five skills with their effect lines, prices and covers; buying a
// level and making it effective at once.

#include "menus/skills_menu.hpp"

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "data/skill_levels_table.hpp"
#include "data/skills_table.hpp"
#include "data/units_table.hpp"
#include "menus/menu_pages.hpp"
#include "menus/price_steps.hpp"
#include "menus/screen_states.hpp"

using battle_layout::removeNode;

namespace {

constexpr int kRows = 5;
constexpr int kPages = tables::kSkillCount / kRows;  // 13
constexpr int kLastPage = kPages - 1;
static_assert(kPages * kRows == tables::kSkillCount);

// The price is ten times the stepped base.
constexpr std::int64_t kPriceFactor = 10;

// Rows: the first at y 710, each 114 lower; the name line 26 above the row's middle, the price
// line 26 below.
constexpr float kFirstRowY = 710;
constexpr float kRowPitch = 114;
constexpr float kLineOffset = 26;
constexpr int kRowBgZ = 2101;
constexpr int kRowBg2Z = 2102;
constexpr int kLineZ = 2103;
constexpr int kCoverZ = 2110;
constexpr int kMasterZ = 2111;
constexpr float kLineSize = 20;
constexpr float kMasterSize = 40;
constexpr int kMasterOutline = 4;
constexpr engine::Size kCoverSize{460, 100};
constexpr std::uint8_t kCoverOpacity = 128;
constexpr engine::Color3 kMasterOutlineColor{255, 0, 0};

int skillOf(const BattleScene& s, int k) {
    return kRows * s.pageNo + k;
}

// The number of price steps for the level after v owned; levels outside 0..4 (a mastered skill, or
// a value a damaged store brought) take the nearest entry.
int stepsFor(int v) {
    const int last = static_cast<int>(skill_price_steps.size()) - 1;
    return skill_price_steps[static_cast<std::size_t>(std::clamp(v, 0, last))];
}

// The effect line of each effect kind: the class caption (for the per-class kinds), the text, the
// value perLevel x level + plus for the level the row sells, and the unit.
struct EffectLine {
    bool perClass;
    const char* text;
    float perLevel;
    float plus;
    const char* unit;
};
constexpr EffectLine kEffectLines[tables::kSkillEffectKinds] = {
    {false, " 怪物的最大出现数", 4, 10, "状态 "},
    {false, " 点击同伴出现数", 0.3f, 0.5f, "人 "},
    {false, " 硬币的基础増加数", 1.5f, 0, "倍 "},
    {false, " 游戏结束硬币増加率", 5, 25, "% "},
    {false, " 游戏结束硬币増加时间", 30, 60, "分 "},
    {true, "的出现速度", 0.5f, 0, "秒 "},
    {true, "的体力", 2, 0, "倍 "},
    {true, "的攻击力", 2, 0, "倍 "},
    {true, "的攻击速度", 0.5f, 0, "秒 "},
    {true, "的获得硬币", 2, 0, "倍 "},
};

// The value goes through the stream's default float format: whole numbers print bare, the 0.5, 0.3
// and 1.5 steps in their shortest form (0.8, 1.5, 2.5).
std::string effectText(BattleScene& s, int i, int x) {
    std::ostringstream& out = s.textOut;
    out.str("");
    const int kind = skill_kouka[static_cast<std::size_t>(i)];
    if (kind < 0 || kind >= tables::kSkillEffectKinds) return out.str();
    const EffectLine& e = kEffectLines[kind];
    const int c = skill_kouka_kbn[static_cast<std::size_t>(i)];
    if (e.perClass && c >= 0 && c < tables::kClassCount) out << lv_unit_str[static_cast<std::size_t>(c)];
    out << e.text << e.perLevel * static_cast<float>(x) + e.plus << e.unit;
    return out.str();
}

std::string nameText(BattleScene& s, int i, int next) {
    std::ostringstream& out = s.textOut;
    out.str("");
    out << skill_str[static_cast<std::size_t>(i)];
    if (next <= tables::kSkillLevelMax)
        out << " Lv:" << next << " ";
    else
        out << " 已习得 ";
    return out.str();
}

void removeRow(BattleScene& s, int k) {
    removeNode(s.rowBg[k]);
    removeNode(s.rowBg2[k]);
    removeNode(s.rowCover[k]);
    for (auto& label : s.rowLabel[k]) removeNode(label);
    removeNode(s.masterLabel[k]);
}

void buildRow(BattleScene& s, int k) {
    auto& app = GameApp::instance();
    const int i = skillOf(s, k);
    const int v = app.skill_kbn[static_cast<std::size_t>(i)];
    const int next = v + 1;
    const engine::Vec2 at{app.win_width / 2.0f, kFirstRowY - kRowPitch * static_cast<float>(k)};

    removeRow(s, k);
    s.rowBg[k] = battle_layout::addSprite(s, "def_bg1.png", at, kRowBgZ);
    s.rowBg2[k] = battle_layout::addSprite(s, "def_bg2.png", at, kRowBg2Z);
    s.rowCover[k] = battle_layout::addPlate(s, at, kCoverSize, engine::colors::black, kCoverZ);
    s.rowCover[k]->setOpacity(kCoverOpacity);
    s.rowCover[k]->setVisible(false);
    s.masterLabel[k] = battle_layout::addLabel(s, "大师", at, kMasterSize, kMasterZ);
    s.masterLabel[k]->setOutline(kMasterOutlineColor, kMasterOutline);
    s.masterLabel[k]->setVisible(false);

    const std::int64_t price = skills_menu::skillPrice(i, v);
    const std::string lines[3] = {nameText(s, i, next), effectText(s, i, next),
                                  "必要硬币 : " + BattleScene::setCanma(price)};
    const float dy[3] = {kLineOffset, 0, -kLineOffset};
    for (int l = 0; l < 3; ++l)
        s.rowLabel[k][l] =
            battle_layout::addOutlinedLabel(s, lines[l], {at.x, at.y + dy[l]}, kLineSize, kLineZ);

    if (v < tables::kSkillLevelMax) {
        s.rowCover[k]->setVisible(app.goald < price);
    } else {
        s.rowCover[k]->setVisible(true);
        s.masterLabel[k]->setVisible(true);
    }
}

// A row answers when its background is hit and its cover is down.
bool rowOpen(const BattleScene& s, int k, engine::Vec2 p) {
    return s.rowCover[k] && !s.rowCover[k]->isVisible() && battle_layout::isTouched(s.rowBg[k], p);
}

void buy(BattleScene& s, int k) {
    auto& app = GameApp::instance();
    const int i = skillOf(s, k);
    auto& level = app.skill_kbn[static_cast<std::size_t>(i)];
    menu_pages::playSelect();
    const int v = level;
    ++level;
    app.goald -= skills_menu::skillPrice(i, v);
    skills_menu::showSkill(s);
    s.addGoald();
    s.setKoukaBairitu();
}

void turnPage(BattleScene& s, int by) {
    menu_pages::playSelect();
    s.pageNo += by;
    skills_menu::hideSkill(s);
    skills_menu::showSkill(s);
}

}  // namespace

std::int64_t skills_menu::skillPrice(int i, int v) {
    // Price row 1000 + n: the production base of class n - 1 (entry 5 x class of lv_kingaku).
    const int r = skill_kingaku_kbn[static_cast<std::size_t>(i)] % 100 - 1;
    const int base = tables::kLevelKinds * r;
    const std::int64_t p = price_steps::raise(lv_kingaku[static_cast<std::size_t>(base)], stepsFor(v));
    // No skill's stepped base comes near the cap (the dearest, level 5 of the princess's skills, is
    // 673,974,402,020,291,712); should one reach it, the price saturates instead of overflowing.
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    return p > kMost / kPriceFactor ? kMost : kPriceFactor * p;
}

void skills_menu::showSkill(BattleScene& scene) {
    scene.pageNo = std::clamp(scene.pageNo, 0, kLastPage);
    if (scene.promoButton) scene.promoButton->setVisible(true);
    menu_pages::replaceVeil(scene);
    menu_pages::replaceTitle(scene, "技能");
    scene.textOut.str("");
    scene.textOut << scene.pageNo + 1 << " / " << kPages;
    menu_pages::replacePageLabel(scene, scene.textOut.str());
    for (int k = 0; k < kRows; ++k) buildRow(scene, k);
    menu_pages::showPageButtons(scene, scene.pageNo, kLastPage);
    scene.modalKbn = screen_state::skills;
}

void skills_menu::hideSkill(BattleScene& scene) {
    for (int k = 0; k < kRows; ++k) removeRow(scene, k);
    menu_pages::closePage(scene);
    scene.modalKbn = screen_state::field;
}

void skills_menu::tap(BattleScene& scene, engine::Vec2 p) {
    menu_pages::tintWhite({scene.rowBg[0], scene.rowBg[1], scene.rowBg[2], scene.rowBg[3], scene.rowBg[4]});
    menu_pages::tintWhite({scene.closeButton, scene.prevButton, scene.nextButton});
    for (int k = 0; k < kRows; ++k) {
        if (!rowOpen(scene, k, p)) continue;
        buy(scene, k);
        return;
    }
    if (battle_layout::isTouched(scene.closeButton, p)) {
        menu_pages::playSelect();
        hideSkill(scene);
        return;
    }
    if (battle_layout::isTouched(scene.prevButton, p)) {
        turnPage(scene, -1);
        return;
    }
    if (battle_layout::isTouched(scene.nextButton, p)) turnPage(scene, +1);
}

void skills_menu::press(BattleScene& scene, engine::Vec2 p) {
    // A covered row does not act on release, so it is not pressed down either.
    for (int k = 0; k < kRows; ++k)
        if (scene.rowBg[k])
            scene.rowBg[k]->setColor(rowOpen(scene, k, p) ? engine::colors::gray : engine::colors::white);
    menu_pages::pressPageButtons(scene, p);
}
