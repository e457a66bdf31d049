// Building the battle frame: counters, gauges, menu bar, buttons, the demon lord and the node pools.

#include <string>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "data/tables.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "services/nend_interstitial_module.hpp"

using battle_layout::addLabel;
using battle_layout::addOutlinedLabel;
using battle_layout::addPlate;
using battle_layout::addSprite;

namespace {

// Creates the nodes of the battle screen and keeps their handles in the scene's fields.
// BattleScene::init calls the builders in a fixed order, because some read what others made: the
// gauge is placed from maouSprite, the chest timer runs on takaraSprite, and the time attack intro
// hides counters and menu buttons that must already exist. Whether timeAttack holds a value
// decides between the two variants of the screen. Higher order numbers draw in front, so they must
// be kept consistent across builders.
constexpr engine::Color3 kRed{255, 0, 0};
constexpr engine::Color3 kBlue{0, 0, 255};
constexpr engine::Color3 kWazaTint{168, 0, 0};

// The icon sheets are cut in cells of 24 x 24.
constexpr float kIconCell = 24;

// One icon's cut-out: x and y are the cell's corner in sheet pixels, so {72, 24} is column 3, row
// 1 counted from 0. The scale applies to the 24 pixel cell, so 3.0 gives 72.
struct MenuIcon {
    const char* sheet;
    float x, y, scale;
};
// Entry k belongs to menuButton[k], menuLabel[k] and menu_str[k]; reordering one list means
// reordering all of them.
constexpr MenuIcon kMenuIcons[6] = {
    {"icon_set2.png", 72, 24, 2.4f},   {"icon_set2.png", 240, 1512, 2.4f}, {"icon_set2.png", 0, 600, 2.6f},
    {"icon_set2.png", 144, 672, 3.0f}, {"icon_set.png", 120, 576, 2.6f},   {"icon_set2.png", 240, 840, 3.0f},
};
constexpr float kMenuBarY = 130;
constexpr int kBestiaryButton = 4;

// Centres run from 52 for k = 0 to 587 for k = 5.
float menuButtonX(int k) {
    return 52.0f + 107.0f * static_cast<float>(k);
}

}  // namespace

// Each strip is 100 high and centred 50 from its edge. Order 1200 covers damage numbers (1010) and
// the move banner (1100 to 1102) but stays behind the controls from 2000 up.
void BattleScene::buildLetterbox() {
    auto& app = GameApp::instance();
    const float w = static_cast<float>(app.win_width);
    const float h = static_cast<float>(app.win_height);
    addPlate(*this, {w / 2, h - 50}, {640, 100}, engine::colors::black, 1200);
    addPlate(*this, {w / 2, 50}, {640, 100}, engine::colors::black, 1200);
}

void BattleScene::makeSeisanNodes() {
    for (auto& node : seisanNode) {
        // The old node goes before its handle is overwritten; otherwise it would remain a child of
        // the scene that this field no longer names.
        battle_layout::removeNode(node);
        node = addSprite(*this, "dot_white.png", {-2, -2}, 1);
        node->setVisible(false);
    }
}

void BattleScene::buildStatusBar() {
    const float x = GameApp::instance().win_width / 2.0f;
    goaldBar1 = addSprite(*this, "goald_bg1.png", {x, barY()}, 2111);
    goaldBar1->setOpacity(128);
    goaldBar2 = addSprite(*this, "goald_bg2.png", {x, barY()}, 2112);
}

void BattleScene::buildMaou() {
    auto& app = GameApp::instance();
    if (timeAttack) {
        maouSprite = addSprite(*this, TimeAttackMode::kMaouPicture, TimeAttackMode::kMaouPosition, 3);
        return;
    }
    const int kind = app.maou_kbn;
    // These kinds stand 10 further right. File numbers start at 1, so kind 2 loads maou3.png at x
    // 130 and kind 3 loads maou4.png at x 120.
    const bool narrow = kind == 1 || kind == 2 || kind == 4;
    maouSprite =
        addSprite(*this, "maou" + std::to_string(kind + 1) + ".png", {narrow ? 130.0f : 120.0f, 528}, 3);
}

void BattleScene::buildTimeAttackButton() {
    auto& app = GameApp::instance();
    const bool racing = timeAttack.has_value();
    // Sheet and cell are both chosen by the same flag and must change together, since each cell
    // position is valid for its own sheet.
    const engine::Rect cell =
        racing ? engine::Rect(24, 1104, kIconCell, kIconCell) : engine::Rect(144, 552, kIconCell, kIconCell);
    timeAttackButton =
        addSprite(*this, racing ? "icon_set2.png" : "icon_set.png", cell, {42, barY() - 124}, 2000);
    timeAttackButton->setScale(3);
    timeAttackButton->setFilter(engine::Filter::nearest);
    // Outside a time attack the button stays hidden while maou_kbn is 0.
    timeAttackButton->setVisible(racing || app.maou_kbn > 0);
}

void BattleScene::buildCounters() {
    auto& app = GameApp::instance();
    std::string coins = " ";
    coins += std::to_string(app.goald);
    goaldLabel = addOutlinedLabel(*this, coins, {48, barY()}, 40, 2113);
    // Anchored at its left edge, the text grows to the right as digits are added and does not run
    // over the coin icon.
    goaldLabel->setAnchor({0, 0.5f});
    coinIcon = addSprite(*this, "coin.png", {32, barY()}, 2113);
    coinIcon->setScale(0.7f);

    auto counter = [&](float y) {
        auto label = addOutlinedLabel(*this, "", {84, y}, 20, 2000);
        label->setAnchor({0, 0.5f});
        return label;
    };
    battleCntLabel = counter(barY() - 144);
    showBattleCnt();
    seisanCntLabel = counter(barY() - 100);
    higaiLabel = counter(barY() - 122);
    refreshCounters();
}

void BattleScene::buildMaouHpGauge() {
    const engine::Vec2 maou = maouSprite->position();
    // The gauge hangs 42 below the picture's lower edge: at y 528, a picture 200 high gives 528 -
    // 100 - 42 = 386.
    const float y = maou.y - maouSprite->contentSize().height / 2 - 42;
    maouHpFrame = addPlate(*this, {48, y}, {140, 18}, engine::colors::black, 4);
    maouHpFrame->setAnchor({0, 0.5f});
    // The bar is inset by 2 on each side of the frame, spanning x 50 to 186 inside 48 to 188.
    maouHpBar = addPlate(*this, {50, y}, {136, 14}, kBlue, 5);
    maouHpBar->setAnchor({0, 0.5f});
}

void BattleScene::buildMenuBar() {
    auto& app = GameApp::instance();
    for (int k = 0; k < 6; ++k) {
        const engine::Vec2 pos{menuButtonX(k), kMenuBarY};
        menuButton[k] = addSprite(*this, "menu_bg.png", pos, 2000);
        menuLabel[k] = addOutlinedLabel(*this, menu_str[k], {pos.x + 4, pos.y - 10}, 20, 2001);
        const MenuIcon& icon = kMenuIcons[k];
        menuIcon[k] =
            addSprite(*this, icon.sheet, {icon.x, icon.y, kIconCell, kIconCell}, {pos.x, pos.y + 32}, 2001);
        menuIcon[k]->setScale(icon.scale);
        menuIcon[k]->setFilter(engine::Filter::nearest);
    }

    const engine::Vec2 bestiary = menuIcon[kBestiaryButton]->position();
    newMark = addOutlinedLabel(*this, "NEW", {bestiary.x, bestiary.y + 12}, 30, 2002);
    newMark->setOutline(kRed, battle_layout::kOutlineWidth);
    bool unseen = false;
    // A single entry equal to 1 in either list shows the mark; other values, such as 0 or 2, do
    // not count.
    for (auto v : app.zukan_enemy_kbn) unseen = unseen || v == 1;
    for (auto v : app.item_kbn) unseen = unseen || v == 1;
    newMark->setVisible(unseen);
}

void BattleScene::buildMenuFrame() {
    const engine::Vec2 closePos{GameApp::instance().win_width / 2.0f, kMenuBarY};
    closeButton = addSprite(*this, "menu_bg.png", closePos, 2300);
    closeLabel = addOutlinedLabel(*this, " 关闭 ", {closePos.x + 4, closePos.y}, 20, 2301);

    // The page buttons lie exactly over the first and last menu buttons and cover them through
    // their higher order, 2200 against 2000.
    const engine::Vec2 prevPos{menuButtonX(0), kMenuBarY};
    const engine::Vec2 nextPos{menuButtonX(5), kMenuBarY};
    prevButton = addSprite(*this, "menu_bg.png", prevPos, 2200);
    prevLabel = addOutlinedLabel(*this, " 前页 ", {prevPos.x + 4, prevPos.y}, 20, 2201);
    nextButton = addSprite(*this, "menu_bg.png", nextPos, 2200);
    nextLabel = addOutlinedLabel(*this, " 下页 ", {nextPos.x + 4, nextPos.y}, 20, 2201);

    // Starts hidden; buildTimeAttackIntro shows the close button again, so it has to run after
    // this.
    showMenuFrame(false);
}

void BattleScene::buildFieldButtons() {
    const float y = barY() - 58;
    soundButton = addSprite(*this, "info_sound_on.png", {32, y}, 2099);
    lineButton = addSprite(*this, "info_line.png", {94, y}, 2099);
    twitterButton = addSprite(*this, "info_twitter.png", {156, y}, 2099);
    howtoButton = addSprite(*this, "info_howto.png", {218, y}, 2099);
    rankButton = addSprite(*this, "info_rank.png", {280, y}, 2099);
    gameButton = addSprite(*this, "info_game.png", {342, y}, 2099);
}

void BattleScene::buildOugiGauge() {
    const float y = barY() - 110;
    ougiGaugeBg = addPlate(*this, {400, y}, {220, 32}, engine::colors::black, 2000);
    ougiGaugeBg->setAnchor({0, 0.5f});
    ougiGauge = addPlate(*this, {402, y}, {220, 32}, kRed, 2001);
    ougiGauge->setAnchor({0, 0.5f});
    ougiMark = addSprite(*this, "ougi.png", {ougiGaugeBg->position().x + 110, y}, 2002);
    ougiMark->setScale(0.5f);
    ougiMark->setVisible(false);
    // Called last, once the background, the gauge and the mark all exist.
    showOugi();
}

void BattleScene::buildWazaPlate() {
    const engine::Vec2 pos{GameApp::instance().win_width / 4.0f, 700};
    wazaBg1 = addSprite(*this, "waza_bg1.png", pos, 1100);
    wazaBg1->setColor(kWazaTint);
    wazaBg2 = addSprite(*this, "waza_bg2.png", pos, 1101);
    // The label has text from the start, so the dump's banner can be non-empty while bannerShown
    // is false.
    wazaLabel = addOutlinedLabel(*this, " 暗炎 ", pos, 20, 1102);
    wazaBg1->setVisible(false);
    wazaBg2->setVisible(false);
    wazaLabel->setVisible(false);
}

void BattleScene::openEntryPrompt() {
    auto& app = GameApp::instance();
    // Either the alert or the timed ad, not both: with review_kbn 0, a kidou_cnt of 22 opens the
    // alert and 23 starts the ad timer. A count of 0 also passes the test.
    if (app.kidou_cnt % 11 == 0 && app.review_kbn == 0) {
        showAlert();
        return;
    }
    adTimerNode = addSprite(*this, "dot_white.png", {0, 0}, 1);
    adTimerNode->setVisible(false);
    // The call-back touches nothing of the scene, so it needs no weak handle.
    adTimerNode->runAction(engine::sequence(
        {engine::wait(2.0), engine::callFunc([] { NendInterstitialModule::showNADInterstitialView(); })}));
}

void BattleScene::buildTakara() {
    // The closed chest is the last 16 x 16 cell of its sheet's first row.
    takaraSprite = addSprite(*this, "takarabako.png", {48, 0, 16, 16}, {0, 0}, 1980);
    takaraSprite->setScale(4);
    takaraSprite->setFilter(engine::Filter::nearest);
    // Stays hidden until a timer calls showTakara(). A time attack builds the chest too, but init
    // starts no timer for it there.
    takaraSprite->setVisible(false);
}

void BattleScene::buildTimers() {
    constexpr double kAutosaveSeconds = 60.0;
    constexpr double kFirstChestMin = 120.0;
    constexpr double kFirstChestSpread = 300.0;

    autosaveNode = addSprite(*this, "dot_white.png", {0, 0}, 1);
    autosaveNode->setVisible(false);
    // The wait comes first, so secCommand() first runs after 60 seconds, not at once.
    autosaveNode->runAction(engine::repeatForever(engine::sequence(
        {engine::wait(kAutosaveSeconds), callScene([](BattleScene& scene) { scene.secCommand(); })})));

    // A draw of 0.5 gives 120 + 300 * 0.5 = 270 seconds.
    const double firstChest =
        kFirstChestMin + kFirstChestSpread * engine::Engine::current().random().uniform();
    takaraSprite->runAction(engine::sequence({engine::hide(), engine::wait(firstChest),
                                              callScene([](BattleScene& scene) { scene.showTakara(); })}));
}

void BattleScene::buildTimeAttackIntro() {
    auto& app = GameApp::instance();
    seisanCntLabel->setVisible(false);
    // The elapsed time label made in init occupies this label's position, so leaving both visible
    // would overlap their texts.
    higaiLabel->setVisible(false);
    battleCntLabel->setVisible(false);
    taStarted = 0;
    taClockOn = true;
    taHowto = addSprite(*this, "howto_timeattack.png",
                        {app.win_width / 2.0f, static_cast<float>(app.field_y + 60)}, 2101);
    // Order 2100 dims the field buttons (2099) and everything below them, while the how-to picture
    // (2101) and the close button (2300) stay bright.
    dimOverlay = addPlate(*this, {app.win_width / 2.0f, app.win_height / 2.0f},
                          {static_cast<float>(app.win_width), static_cast<float>(app.win_height)},
                          engine::colors::black, 2100);
    dimOverlay->setOpacity(200);
    closeButton->setVisible(true);
    closeLabel->setVisible(true);
    // The items and other menus are not offered in a time attack.
    for (int k : {2, 5}) {
        menuButton[k]->setVisible(false);
        menuLabel[k]->setVisible(false);
        menuIcon[k]->setVisible(false);
    }
}

void BattleScene::buildDamagePool() {
    for (int k = 0; k < DamageQueue::kSlots; ++k) {
        auto& label = damages[k].label;
        // All labels are made once and parked off screen, so showing a damage number needs no new
        // node. A second call would leave the first set attached to the scene.
        label = addOutlinedLabel(*this, "", {-100, -100}, 12, 1010);
        label->setVisible(false);
    }
    // The field and the running action share this one object, so numbers added through the field
    // are stepped by the scene.
    numberRises = std::make_shared<NumberRises>();
    runAction(numberRises);
}

void BattleScene::showMenuFrame(bool shown) {
    // Sprites and labels have different pointer types, and the list needs one common type, hence
    // the casts. The null test lets this be called before the buttons are built.
    for (engine::Node* n :
         {static_cast<engine::Node*>(closeButton.get()), static_cast<engine::Node*>(closeLabel.get()),
          static_cast<engine::Node*>(prevButton.get()), static_cast<engine::Node*>(prevLabel.get()),
          static_cast<engine::Node*>(nextButton.get()), static_cast<engine::Node*>(nextLabel.get())})
        if (n) n->setVisible(shown);
}
