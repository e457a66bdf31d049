// The battle scene's one finger. Touch-begin strikes what lies under the finger; touch-end decides
// what the tap means by the screen state, tested in a fixed order; touch-move only repaints which
// button looks pressed.
//
// Error policy: odd touch sequences (an end without a begin, a second finger) are ignored, never
// reported: touchReady pairs each honoured begin with exactly one end.

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "engine/engine.hpp"
#include "maou/maou_defeat.hpp"
#include "menus/screen_states.hpp"

namespace {

constexpr engine::Color3 kPressedTint = engine::colors::gray;
constexpr engine::Color3 kNormalTint = engine::colors::white;

bool isOn(const engine::SpritePtr& sprite, engine::Vec2 p) {
    return battle_layout::isTouched(sprite, p);
}

// The time-attack button is tested by its drawn (scaled) size.
bool isOnScaled(const engine::SpritePtr& sprite, engine::Vec2 p) {
    if (!sprite || !sprite->isShown()) return false;
    const engine::Size size = sprite->contentSize();
    return GameApp::checkPos(sprite->position(),
                             {size.width * sprite->scaleX(), size.height * sprite->scaleY()}, p);
}

// Every button the open field offers; a tap on any of them is never a recruiting tap.
template <typename F>
void forEachFieldButton(BattleScene& s, F&& f) {
    for (const auto* button :
         {&s.twitterButton, &s.lineButton, &s.soundButton, &s.gameButton, &s.howtoButton, &s.rankButton})
        f(*button, isOn);
    f(s.timeAttackButton, isOnScaled);
    for (const auto& button : s.menuButton) f(button, isOn);
}

// Touch-begin and touch-move: the field's buttons turn grey under the finger, white elsewhere.
void repaintFieldButtons(BattleScene& s, engine::Vec2 p) {
    forEachFieldButton(s, [p](const engine::SpritePtr& button, auto hit) {
        if (button) button->setColor(hit(button, p) ? kPressedTint : kNormalTint);
    });
}

bool onFieldButton(BattleScene& s, engine::Vec2 p) {
    bool hit = false;
    forEachFieldButton(s, [p, &hit](const engine::SpritePtr& button, auto test) {
        if (button) button->setColor(kNormalTint);
        hit = hit || test(button, p);
    });
    return hit;
}

bool timeAttackBriefing(const BattleScene& s) {
    return s.timeAttack && s.taStarted == 0;
}

// The open field: buttons act in the menus; a tap anywhere else recruits.
void tapField(BattleScene& s, engine::Vec2 p) {
    if (onFieldButton(s, p)) return;
    s.tapSeisan();
    auto& app = GameApp::instance();
    if (app.ougi_cnt < GameApp::kOugiMax) {
        ++app.ougi_cnt;
        s.showOugi();
    }
}

// What touch-end does in each screen state; a state without a row takes no taps.
struct TouchRoute {
    std::int32_t state;
    void (*onTouchEnd)(BattleScene& s, engine::Vec2 p);
};

constexpr TouchRoute kTouchRoutes[] = {
    {screen_state::field, tapField},
    {screen_state::specialMove, [](BattleScene& s, engine::Vec2) { s.tapSeisan(); }},
    {screen_state::howTo, [](BattleScene& s, engine::Vec2 p) { s.tapHowTo(p); }},
};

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
        repaintFieldButtons(*this, p);
    }
    return true;
}

void BattleScene::onTouchMoved(const engine::Touch& touch) {
    if (snsBusy || timeAttackBriefing(*this) || taosuFlag != 0) return;
    if (GameApp::instance().first_mess_kbn != 0 || etcKbn == 3) return;
    if (modalKbn == screen_state::field) repaintFieldButtons(*this, touch.location);
}

void BattleScene::onTouchEnded(const engine::Touch& touch) {
    if (touchReady) return;
    touchReady = true;
    if (snsBusy) return;
    const engine::Vec2 p = touch.location;
    auto& app = GameApp::instance();
    auto& eng = engine::Engine::current();

    // Only the briefing's own close button answers while it is up.
    if (timeAttackBriefing(*this)) return;
    if (taosuFlag != 0) {
        maou_defeat::tapDuringDefeat(*this, p);
        return;
    }
    if (app.first_mess_kbn != 0) {
        if (messBg && GameApp::checkPos(messBg->position(), messBg->contentSize(), p)) {
            eng.audio().playEffect("se_select.mp3");
            tapMessage();
        }
        return;
    }
    if (etcKbn == 3) return;

    for (const auto& route : kTouchRoutes) {
        if (route.state != modalKbn) continue;
        route.onTouchEnd(*this, p);
        return;
    }
}
