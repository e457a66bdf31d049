// The balance runs' taps: the field, the defeat sequence and messages, the level-up and skills menus.

#include "tools/balance/menu_player.hpp"

#include <charconv>
#include <ostream>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "menus/screen_states.hpp"

namespace balance {

namespace {

// Open ground right of the demon lord, below the special-move gauge and above the message box.
constexpr engine::Vec2 kFieldSpot{440, 640};
// Class 6 is therefore on page 6 / 4 = 1, in row 6 % 4 = 2, both counted from 0.
constexpr int kClassesPerPage = 4;
// Skill 7 is likewise on page 1, row 2.
constexpr int kSkillsPerPage = 5;
// More taps than any way through the menus takes: past it the way is lost.
constexpr int kMostStepsToARow = 20;
// Added to the step limit when going back to the field, which makes 23 tries.
constexpr int kCloseAll = 3;
// The end-of-battle button that goes on to the next demon lord; the review request's "not now".
constexpr int kGoOnButton = 2;
constexpr int kNotNowButton = 1;

// to_chars gives the shortest text that reads back as the same float and ignores the locale, so a
// replayed script taps the very same spot.
std::string number(float value) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Covers a sprite that does not exist as well as a hidden one, so callers can go on to use its
// position.
bool shown(const engine::SpritePtr& sprite) {
    return sprite && sprite->isShown();
}

// The order of this list is the meaning of k, and buy uses the same k as the row to tap, so the
// two must stay in step.
std::int32_t levelOf(const GameApp& app, int c, int k) {
    const std::array<const std::array<std::int32_t, tables::kClassCount>*, 5> stats = {
        &app.seisan_lv, &app.hp_lv, &app.power_lv, &app.hit_lv, &app.ougi_lv};
    return (*stats[static_cast<std::size_t>(k)])[static_cast<std::size_t>(c)];
}

}  // namespace

MenuPlayer::MenuPlayer(engine::Engine& engine, HeadlessRunner& runner, std::ostream* script)
    : engine_(engine), runner_(runner), script_(script) {}

// Gives null during a transition or in another scene. The pointer does not own the scene, so fetch
// it again after running frames.
BattleScene* MenuPlayer::battle() {
    auto& director = engine_.director();
    if (director.inTransition()) return nullptr;
    return BattleScene::find(director.runningScene()).get();
}

// Runs the command and writes the same words to the script, which keeps a replay in step with the
// live run. A count of 0 leaves no line.
void MenuPlayer::frames(std::uint64_t count) {
    if (count == 0) return;
    line_ = "frames ";
    line_ += std::to_string(count);
    runner_.runLine(line_, 0);
    if (script_) *script_ << line_ << '\n';
}

void MenuPlayer::tap(engine::Vec2 at) {
    line_ = "tap ";
    line_ += number(at.x);
    line_ += ' ';
    line_ += number(at.y);
    runner_.runLine(line_, 0);
    if (script_) *script_ << line_ << '\n';
}

void MenuPlayer::tapField() {
    tap(kFieldSpot);
}

// The frames afterwards give the menu time to react before its state is read again.
void MenuPlayer::menuTap(const engine::SpritePtr& button) {
    tap(button->position());
    frames(kMenuTapFrames);
}

// The dump is written to the script alone and is not run here.
void MenuPlayer::markDump() {
    if (script_) *script_ << "dump\n";
}

// Makes at most one tap a call. True means that tap was made and frames have passed, so the caller
// must look at the battle again; a defeat is handled before any other message.
bool MenuPlayer::clearInterruption() {
    BattleScene* s = battle();
    if (s == nullptr) return false;
    const auto& app = GameApp::instance();
    if (s->taosuFlag != 0) {
        if (s->taosuButtonsShown && shown(s->endButton[kGoOnButton])) {
            menuTap(s->endButton[kGoOnButton]);
            return true;
        }
        if (!s->taosuButtonsShown && s->taosuMessKbn != 0 && shown(s->messBg)) {
            menuTap(s->messBg);
            return true;
        }
        return false;  // the defeat plays out by itself until it asks
    }
    if (app.first_mess_kbn != 0 && shown(s->messBg)) {
        menuTap(s->messBg);
        return true;
    }
    if (s->modalKbn == screen_state::howTo && shown(s->closeButton)) {
        menuTap(s->closeButton);
        return true;
    }
    if (s->modalKbn == screen_state::reviewRequest && shown(s->alertButton[kNotNowButton])) {
        menuTap(s->alertButton[kNotNowButton]);
        return true;
    }
    return false;
}

// Takes at most one step towards the row and returns true only when the right page or class is
// already open, without tapping. The caller repeats it, so each step is chosen from the state the
// last one left.
bool MenuPlayer::atRowOf(const Purchase& p) {
    BattleScene* s = battle();
    if (s == nullptr) return false;
    const std::int32_t state = s->modalKbn;
    if (p.skill) {
        const int page = p.skillIndex / kSkillsPerPage;
        if (state == screen_state::skills) {
            if (s->pageNo == page) return true;
            // Pages turn one at a time: going from page 0 to page 2 takes two calls.
            const auto& turn = s->pageNo < page ? s->nextButton : s->prevButton;
            if (shown(turn)) menuTap(turn);
            return false;
        }
        if (state == screen_state::field && shown(s->menuButton[1])) {
            menuTap(s->menuButton[1]);
            return false;
        }
    } else {
        const int page = p.c / kClassesPerPage;
        const int row = p.c % kClassesPerPage;
        if (state == screen_state::levelClass) {
            // If another class is open, it is closed first and the next call carries on from the
            // state that follows.
            if (s->pageNo == page && s->subKbn == row) return true;
            if (shown(s->closeButton)) menuTap(s->closeButton);
            return false;
        }
        if (state == screen_state::levelClasses) {
            if (s->pageNo != page) {
                const auto& turn = s->pageNo < page ? s->nextButton : s->prevButton;
                if (shown(turn)) menuTap(turn);
            } else if (shown(s->listRow[static_cast<std::size_t>(row)])) {
                menuTap(s->listRow[static_cast<std::size_t>(row)]);
            }
            return false;
        }
        if (state == screen_state::field && shown(s->menuButton[0])) {
            menuTap(s->menuButton[0]);
            return false;
        }
    }
    // Another menu is open (or something stands in the way): close it first.
    if (!clearInterruption() && state != screen_state::field && shown(s->closeButton))
        menuTap(s->closeButton);
    return false;
}

bool MenuPlayer::buy(const Purchase& p) {
    for (int step = 0; step < kMostStepsToARow; ++step) {
        if (!atRowOf(p)) {
            // Without a battle atRowOf returns at once and no time passes, so frames are run here
            // to let the transition move on.
            if (battle() == nullptr) frames(kMenuTapFrames);
            continue;
        }
        BattleScene* s = battle();
        const auto& app = GameApp::instance();
        // A skill's row is its place on the page, while a class's row is the stat number itself.
        const std::size_t row =
            p.skill ? static_cast<std::size_t>(p.skillIndex % kSkillsPerPage) : static_cast<std::size_t>(p.k);
        if (!shown(s->rowBg[row])) return false;
        const std::int32_t before =
            p.skill ? app.skill_kbn[static_cast<std::size_t>(p.skillIndex)] : levelOf(app, p.c, p.k);
        menuTap(s->rowBg[row]);
        const std::int32_t after =
            p.skill ? app.skill_kbn[static_cast<std::size_t>(p.skillIndex)] : levelOf(app, p.c, p.k);
        // Success is read from the game state, not from the tap: if the level has not risen by
        // exactly one, the purchase counts as failed.
        return after == before + 1;
    }
    return false;
}

// Closes one thing at a time and stops early if the battle is gone or no close button is shown, so
// the caller cannot take it for granted that the field was reached.
void MenuPlayer::backToField() {
    for (int step = 0; step < kCloseAll + kMostStepsToARow; ++step) {
        BattleScene* s = battle();
        if (s == nullptr || s->modalKbn == screen_state::field) return;
        if (clearInterruption()) continue;
        if (!shown(s->closeButton)) return;
        menuTap(s->closeButton);
    }
}

}  // namespace balance
