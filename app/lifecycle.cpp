// Going to the background (pause, reminders, save) and coming back to the foreground.

#include <limits>

#include "app/game_app.hpp"
#include "bridge/browser_native_bridge.hpp"
#include "engine/engine.hpp"
#include "services/nend_interstitial_module.hpp"

void GameApp::applicationDidEnterBackground() {
    auto& eng = engine::Engine::current();
    eng.director().pause();
    eng.audio().pauseMusic();
    BrowserNativeBridge::setLocalTuti(tuti_time1, tuti_time2);
    save();
    BrowserNativeBridge::stopAutoSleep(false);
}

void GameApp::applicationWillEnterForeground() {
    auto& eng = engine::Engine::current();
    eng.director().resume();
    eng.audio().resumeMusic();
    if (kidou_cnt < std::numeric_limits<std::int32_t>::max()) kidou_cnt += 1;
    BrowserNativeBridge::delLocalTuti();
    if (time_attack_kbn != 1) {
        NendInterstitialModule::showNADInterstitialView();
        repairFutureTimes();  // the clock may have been set back while the game was away
        // Raises `resumed`: the battle pays the time away and shows refilled charges next frame.
        keikaTime();
    }
    BrowserNativeBridge::stopAutoSleep(true);
}
