// The battle scene's one finger. Touch-begin strikes what lies under the finger; touch-end decides
// what the tap means by the screen state, tested in a fixed order; touch-move (and touch-begin)
// only repaint which button looks pressed.
//
// Error policy: odd touch sequences (an end without a begin, a second finger) are ignored, never
// reported: touchReady pairs each honoured begin with exactly one end.

#include <string>

#include "app/coins.hpp"
#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "bridge/browser_native_bridge.hpp"
#include "engine/engine.hpp"
#include "maou/awakening.hpp"
#include "maou/maou_defeat.hpp"
#include "menus/bestiary.hpp"
#include "menus/items_menu.hpp"
#include "menus/level_menu.hpp"
#include "menus/menu_pages.hpp"
#include "menus/other_menu.hpp"
#include "menus/screen_states.hpp"
#include "menus/skills_menu.hpp"
#include "menus/status_screens.hpp"
#include "menus/volume_screen.hpp"
#include "modes/share_reports.hpp"
#include "modes/time_attack_boxes.hpp"
#include "modes/time_attack_run.hpp"
#include "units/special_moves.hpp"

namespace {

constexpr engine::Color3 kPressedTint = engine::colors::gray;
constexpr engine::Color3 kNormalTint = engine::colors::white;
constexpr engine::Color3 kAlertTint{40, 120, 255};
constexpr std::int64_t kTwitterReward = 150;
constexpr std::int64_t kLineReward = 100;
constexpr float kGaugeFastest = 1.5f;

bool isOn(const engine::SpritePtr& sprite, engine::Vec2 p) {
    return battle_layout::isTouched(sprite, p);
}

// The scaled box: the drawn size (picture x scale); with `unitSize` the scale alone is the size,
// as for the stretched alert buttons.
bool isOnScaled(const engine::SpritePtr& sprite, engine::Vec2 p, bool unitSize = false) {
    if (!sprite || !sprite->isShown()) return false;
    const engine::Size size = unitSize ? engine::Size{1, 1} : sprite->contentSize();
    return GameApp::checkPos(sprite->position(),
                             {size.width * sprite->scaleX(), size.height * sprite->scaleY()}, p);
}
bool isOnTimeAttackButton(const engine::SpritePtr& sprite, engine::Vec2 p) {
    return isOnScaled(sprite, p);
}

// The special-move gauge: from its left end over its drawn width, its height around its middle.
bool isOnGauge(const engine::SpritePtr& bar, engine::Vec2 p) {
    if (!bar || !bar->isShown()) return false;
    const engine::Vec2 at = bar->position();
    const float width = bar->contentSize().width * bar->scaleX();
    const float half = bar->contentSize().height * bar->scaleY() / 2;
    return at.x <= p.x && p.x <= at.x + width && at.y - half <= p.y && p.y <= at.y + half;
}

// Every button the open field offers; a tap on any of them is never a recruiting tap.
template <typename F>
void forEachFieldButton(BattleScene& s, F&& f) {
    for (const auto* button :
         {&s.twitterButton, &s.lineButton, &s.soundButton, &s.gameButton, &s.howtoButton, &s.rankButton})
        f(*button, isOn);
    f(s.timeAttackButton, isOnTimeAttackButton);
    for (const auto& button : s.menuButton) f(button, isOn);
}

// The field's buttons turn grey under the finger, white elsewhere.
void pressField(BattleScene& s, engine::Vec2 p) {
    forEachFieldButton(s, [p](const engine::SpritePtr& button, auto hit) {
        if (button) button->setColor(hit(button, p) ? kPressedTint : kNormalTint);
    });
}

bool timeAttackBriefing(const BattleScene& s) {
    return s.timeAttack && s.taStarted == 0;
}

// The once-a-day coins for sharing: class 0's coins per fall times `factor`, never in the race.
void dailyShareReward(BattleScene& s, std::int64_t& stamp, std::int64_t factor) {
    auto& app = GameApp::instance();
    if (s.timeAttack) return;
    const std::int64_t now = engine::Engine::current().clock().now();
    if (!app.isOneDayCourse(stamp)) return;
    stamp = now;
    const std::int64_t credited = app.getGoaldCnt(0) * factor;
    app.goald_add = addCoins(app.goald_add, credited);
    double shown = static_cast<double>(credited);
    if (s.koukaGoald > 0.1f) shown *= s.koukaGoald;
    const float classFactor = s.kouka[0][BattleField::kKoukaKinds - 1];
    if (classFactor > 0.1f) shown *= classFactor;
    // setCanma brings its own blanks, so the line has two on each side of the number.
    std::string line = " ";
    line += BattleScene::setCanma(static_cast<long long>(shown));
    line += " 枚";
    s.showCommonMess("奖励硬币", line, "入手");
}

// Steps 1 to 4 of the open field: awakening charges, field buttons, the race button, the menu bar.
// True when one of them took the tap.
bool tapFieldButtons(BattleScene& s, engine::Vec2 p) {
    auto& app = GameApp::instance();
    // Awakening charges; the tap goes on to the other buttons.
    for (const auto& icon : s.kskIcon) {
        if (!isOnScaled(icon, p) || s.kskRun) continue;
        // The refill clock starts when the first of five charges is used.
        if (app.ksk_cnt == 5) app.last_ksk_time = engine::Engine::current().clock().now();
        menu_pages::playSelect();
        --app.ksk_cnt;
        awakening::startKsk(s);
    }

    for (const auto* b :
         {&s.twitterButton, &s.lineButton, &s.soundButton, &s.gameButton, &s.howtoButton, &s.rankButton})
        if (*b) (*b)->setColor(kNormalTint);
    if (isOn(s.twitterButton, p)) {
        menu_pages::playSelect();
        share_reports::twitter(s);
        dailyShareReward(s, app.twitter_time, kTwitterReward);
        return true;
    }
    if (isOn(s.lineButton, p)) {
        menu_pages::playSelect();
        // The field's LINE report always tells the main game's casualties, also in the race.
        const std::string text =
            share_reports::liveText(false, share_reports::fallenCompanions(), app.settings());
        BrowserNativeBridge::openLine(text.c_str());
        dailyShareReward(s, app.line_time, kLineReward);
        return true;
    }
    if (isOn(s.soundButton, p)) {
        menu_pages::playSelect();
        volume_screen::showVolChange(s);
        return true;
    }
    if (isOn(s.gameButton, p)) {
        menu_pages::playSelect();
        other_menu::showAdcrops();
        return true;
    }
    if (isOn(s.howtoButton, p)) {
        menu_pages::playSelect();
        s.pageNo = 0;
        s.modalKbn = screen_state::howTo;
        s.showHowTo();
        return true;
    }
    if (isOn(s.rankButton, p)) {
        menu_pages::playSelect();
        app.showGameCenter();
        return true;
    }

    if (s.timeAttackButton) s.timeAttackButton->setColor(kNormalTint);
    if (isOnTimeAttackButton(s.timeAttackButton, p)) {
        menu_pages::playSelect();
        if (app.time_attack_kbn == 1)
            time_attack_boxes::showTimeAttackEnd(s);
        else
            time_attack_boxes::showTimeAttackStart(s);
        return true;
    }

    for (const auto& b : s.menuButton)
        if (b) b->setColor(kNormalTint);
    static constexpr std::int32_t kOpens[6] = {screen_state::levelClasses, screen_state::skills,
                                               screen_state::items,        screen_state::status,
                                               screen_state::bestiary,     screen_state::other};
    static void (*const kShow[6])(BattleScene&) = {level_menu::showLvMenu, skills_menu::showSkill,
                                                   items_menu::showItem,   status_screens::showInfo,
                                                   bestiary::showZukan,    other_menu::showEtc};
    for (int k = 0; k < 6; ++k) {
        if (!isOn(s.menuButton[k], p)) continue;
        s.modalKbn = kOpens[k];
        s.pageNo = 0;
        s.subKbn = 0;
        menu_pages::playSelect();
        kShow[k](s);
        return true;
    }
    return false;
}

// The open field: buttons act; a tap anywhere else recruits, charges the gauge or fires it.
void tapField(BattleScene& s, engine::Vec2 p) {
    if (tapFieldButtons(s, p)) return;
    s.tapSeisan();
    auto& app = GameApp::instance();
    if (app.ougi_cnt < GameApp::kOugiMax) {
        ++app.ougi_cnt;
        s.showOugi();
    } else if (isOnGauge(s.ougiGaugeBg, p) && s.speed <= kGaugeFastest) {
        menu_pages::playSelect();
        special_moves::ougiHatudou(s);
    }
}

// The review request: each button closes it; the first opens the store page, the second never asks again.
void tapReview(BattleScene& s, engine::Vec2 p) {
    auto& app = GameApp::instance();
    for (const auto& b : s.alertButton)
        if (b) b->setColor(kAlertTint);
    for (int k = 0; k < 3; ++k) {
        if (!isOnScaled(s.alertButton[k], p, true)) continue;
        menu_pages::playSelect();
        s.hideAlert();
        if (k == 0) {
            app.review_kbn = 1;
            BrowserNativeBridge::openURL(app.settings().reviewUrl.c_str());
        } else if (k == 1) {
            app.review_kbn = 2;
        }
        return;
    }
}

void pressReview(BattleScene& s, engine::Vec2 p) {
    for (const auto& b : s.alertButton)
        if (b) b->setColor(isOnScaled(b, p, true) ? kPressedTint : kAlertTint);
}

void tapHowTo(BattleScene& s, engine::Vec2 p) {
    s.tapHowTo(p);
}

void noPress(BattleScene&, engine::Vec2) {}

// What touch-end and touch-move do in each screen state; a state without a row takes no taps.
struct TouchRoute {
    std::int32_t state;
    void (*onTouchEnd)(BattleScene& s, engine::Vec2 p);
    void (*onTouchMove)(BattleScene& s, engine::Vec2 p);
};

constexpr TouchRoute kTouchRoutes[] = {
    {screen_state::startTimeAttack, time_attack_boxes::tapStartBox, time_attack_boxes::pressBox},
    {screen_state::endTimeAttack, time_attack_boxes::tapEndBox, time_attack_boxes::pressBox},
    {screen_state::reviewRequest, tapReview, pressReview},
    {screen_state::howTo, tapHowTo, menu_pages::pressPageButtons},
    {screen_state::specialMove, [](BattleScene& s, engine::Vec2) { s.tapSeisan(); }, noPress},
    {screen_state::levelClasses, level_menu::tapList, level_menu::pressList},
    {screen_state::levelClass, level_menu::tapClass, level_menu::pressClass},
    {screen_state::skills, skills_menu::tap, skills_menu::press},
    {screen_state::status, status_screens::tap, status_screens::press},
    {screen_state::bestiary, bestiary::tap, bestiary::press},
    {screen_state::credits, other_menu::tapCredit, other_menu::pressCredit},
    {screen_state::items, items_menu::tap, items_menu::press},
    {screen_state::other, other_menu::tapEtc, other_menu::pressEtc},
    {screen_state::field, tapField, pressField},
};

const TouchRoute* routeOf(std::int32_t state) {
    for (const auto& route : kTouchRoutes)
        if (route.state == state) return &route;
    return nullptr;
}

// Touch-move and touch-begin: the same states in the same order, only repainting.
void repaint(BattleScene& s, engine::Vec2 p) {
    if (timeAttackBriefing(s)) {
        menu_pages::pressUnder({s.closeButton}, p);
        return;
    }
    if (s.taosuFlag != 0) {
        if (s.taosuButtonsShown) menu_pages::pressUnder({s.endButton[0], s.endButton[1], s.endButton[2]}, p);
        return;
    }
    if (GameApp::instance().first_mess_kbn != 0) return;
    if (s.etcKbn == 3) {
        volume_screen::press(s, p);
        return;
    }
    if (s.promoButton && s.promoButton->isShown())
        s.promoButton->setColor(menu_pages::onPromoButton(s, p) ? kPressedTint : kNormalTint);
    if (const TouchRoute* route = routeOf(s.modalKbn)) route->onTouchMove(s, p);
}

}  // namespace

bool BattleScene::onTouchBegan(const engine::Touch& touch) {
    if (!touchReady || snsBusy) return true;
    touchReady = false;
    const engine::Vec2 p = touch.location;
    showHamon(p);
    const auto& app = GameApp::instance();
    // A defeat sequence, a menu or the introduction takes the tap instead of the field.
    if (modalKbn == screen_state::field && app.first_mess_kbn == 0 && taosuFlag == 0 &&
        !timeAttackBriefing(*this)) {
        delEnemy(p);
        getTakara(p);
    }
    repaint(*this, p);
    return true;
}

void BattleScene::onTouchMoved(const engine::Touch& touch) {
    if (snsBusy) return;
    repaint(*this, touch.location);
}

void BattleScene::onTouchEnded(const engine::Touch& touch) {
    if (touchReady) return;
    touchReady = true;
    if (snsBusy) return;
    const engine::Vec2 p = touch.location;
    auto& app = GameApp::instance();

    // The race's briefing answers only its close button, which starts the race.
    if (timeAttackBriefing(*this)) {
        time_attack_run::tapBriefing(*this, p);
        return;
    }
    if (taosuFlag != 0) {
        maou_defeat::tapDuringDefeat(*this, p);
        return;
    }
    if (app.first_mess_kbn != 0) {
        if (messBg && GameApp::checkPos(messBg->position(), messBg->contentSize(), p)) {
            menu_pages::playSelect();
            tapMessage();
        }
        return;
    }
    if (etcKbn == 3) {
        volume_screen::tap(*this, p);
        return;
    }
    if (promoButton && promoButton->isShown()) {
        promoButton->setColor(kNormalTint);
        if (menu_pages::onPromoButton(*this, p)) BrowserNativeBridge::showApplipromotion();
    }
    if (const TouchRoute* route = routeOf(modalKbn)) route->onTouchEnd(*this, p);
}
