// The share reports' texts and the way each one reaches the host.

#include "modes/share_reports.hpp"

#include <memory>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "bridge/browser_native_bridge.hpp"
#include "engine/engine.hpp"
#include "modes/time_attack_mode.hpp"

namespace {

// The picture of both reports: a later capture replaces the defeat's.
constexpr const char* kPictureFile = "maou_screen.jpg";

// The count passes through setCanma before it enters the text. The head carries no line break, so
// it runs straight into the number.
std::string fallenText(const char* head, std::int64_t fallen, const Settings& settings) {
    std::string text = head;
    text += BattleScene::setCanma(fallen);
    text += "人 倒下了。\n";
    text += share_reports::tail(settings);
    return text;
}

}  // namespace

// Starts and ends without a line break, so a caller has to close its own last line with one before
// adding this.
std::string share_reports::tail(const Settings& settings) {
    std::string text = "Quorvane！！";
    text += "\niPhone版 ";
    text += settings.iosStoreLink;
    text += "\nAndroid版 ";
    text += settings.androidStoreLink;
    return text;
}

// In the race `fallen` is ignored.
std::string share_reports::liveText(bool timeAttack, std::int64_t fallen, const Settings& settings) {
    if (!timeAttack) return fallenText("魔王好强・・・ 勇者们", fallen, settings);
    std::string text = "限时讨伐挑战中！！。\n";
    text += tail(settings);
    return text;
}

// Each mode reads only one of the two numbers: `fallen` outside the race, `elapsedSec` in it. The
// time passes through timeText, so 83.5 s is reported as 83.51.
std::string share_reports::defeatText(bool timeAttack, std::int64_t fallen, float elapsedSec,
                                      const Settings& settings) {
    if (!timeAttack) return fallenText("讨伐魔王！勇者们", fallen, settings);
    std::string text = "限定时间内讨伐！ ";
    text += TimeAttackMode::timeText(elapsedSec);
    text += "秒讨伐！！\n";
    text += tail(settings);
    return text;
}

// Summed afresh from unit_higai at each call, so a report holds the count at the moment it is
// built.
std::int64_t share_reports::fallenCompanions() {
    std::int64_t fallen = 0;
    for (auto n : GameApp::instance().unit_higai) fallen += n;
    return fallen;
}

void share_reports::twitter(BattleScene& scene) {
    const Settings& settings = GameApp::instance().settings();
    const bool race = scene.timeAttack.has_value();
    // Empties the scene's text stream; the report is built in a string of its own.
    scene.textOut.str("");
    if (scene.maouScreenKbn == 0) {
        // Set before the capture is asked for, so that the callback's reset comes after it.
        scene.snsBusy = true;
        // Built now and moved into the callback, so the numbers belong to the moment of the tap
        // and not to the end of the writing.
        std::string text = liveText(race, fallenCompanions(), settings);
        // A weak pointer, so a pending capture does not keep the scene alive. If the scene is gone
        // by then, the report still opens and only the flag's reset is skipped.
        std::weak_ptr<BattleScene> self = scene.weakSelf();
        engine::Engine::current().screenCapture().capture(
            kPictureFile, [self, text = std::move(text)](bool ok, const std::string& path) {
                // A failed capture opens nothing, but the flag below is cleared either way;
                // otherwise it would stay set after a failure.
                if (ok) BrowserNativeBridge::openTwitter(text.c_str(), path.c_str());
                if (auto s = self.lock()) s->snsBusy = false;
            });
        return;
    }
    const std::string text = defeatText(race, fallenCompanions(), scene.elapsedSec, settings);
    if (scene.maouScreenFile.empty())
        BrowserNativeBridge::openTwitter2(text.c_str());
    else
        BrowserNativeBridge::openTwitter(text.c_str(), scene.maouScreenFile.c_str());
}

// Does not look at maouScreenKbn: the caller must see to it that the battle is over and elapsedSec
// is final.
void share_reports::lineDefeatReport(const BattleScene& scene) {
    const std::string text = defeatText(scene.timeAttack.has_value(), fallenCompanions(), scene.elapsedSec,
                                        GameApp::instance().settings());
    BrowserNativeBridge::openLine(text.c_str());
}
