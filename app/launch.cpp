// The launch: the design size for the frame, the kits and their ads, the first scene and a new player.

#include <iostream>
#include <string>

#include "app/first_run_values.hpp"
#include "app/game_app.hpp"
#include "bridge/browser_native_bridge.hpp"
#include "engine/engine.hpp"
#include "services/appc_cloud_plugin.hpp"
#include "services/nend_interstitial_module.hpp"
#include "services/nend_module.hpp"

namespace {
// Takes the game from launch to its first scene: settings and screen size, starting levels, the
// random seed, the new-or-returning flag, the ads, and last the scene, which finds all of this in
// place. launchInitKbn settles the flag from the store, and GameApp::load later writes the
// first-run values when it is 0.
constexpr double kFrameInterval = 1.0 / 60.0;
constexpr engine::Size kTallDesign{640, 1136};
constexpr engine::Size kShortDesign{640, 960};
constexpr int kDiscardedDraws = 10;
constexpr std::int32_t kFirstReminderSec = 5400;
constexpr std::int32_t kSecondReminderSec = 3600;
constexpr int kAppcOptions = 0x1001;
// Out of ten draws: below this the first banner pair, the first interstitial pair.
constexpr int kBannerFirstPairBelow = 2;
constexpr int kInterstitialFirstPairBelow = 5;
}  // namespace

// The first-battle flag as stored, unless a lost or odd flag would take a returning player for a
// new one: the first-run values would then overwrite the game.
std::int32_t GameApp::launchInitKbn() {
    auto& store = engine::Engine::current().store();
    const std::int64_t stored = store.getInteger("key_init_kbn");
    if (stored == 1) return 1;
    const std::string stated = store.has("key_init_kbn") ? "= " + std::to_string(stored) : "is missing";
    if (const std::string progress = first_run::progressKey(store); !progress.empty()) {
        std::cerr << "quorvane: saved key_init_kbn " << stated << " but the store holds progress ("
                  << progress << "); repairing it to 1\n";
        // Flushed at once, so the next launch finds the 1 and returns early without searching for
        // progress.
        store.setInteger("key_init_kbn", 1);
        store.flush();
        return 1;
    }
    // A 0 without progress is an ordinary new player and gives no message; a 5 is reported and
    // starts as new too.
    if (stored != 0)
        std::cerr << "quorvane: saved key_init_kbn " << stated
                  << " is not 0 or 1; starting as a new player\n";
    return 0;
}

void GameApp::applicationDidFinishLaunching() {
    auto& eng = engine::Engine::current();
    auto& director = eng.director();
    settings_ = loadSettings(config_.settingsFile);

    director.setAnimationInterval(kFrameInterval);
    // Only a frame of exactly 640 by 960 gets the short design; any other size gets the tall one.
    director.setDesignResolution(director.frameSize() == kShortDesign ? kShortDesign : kTallDesign);
    screen_kind = kScreenKind;

    const engine::Size visible = director.visibleSize();
    win_width = static_cast<std::int32_t>(visible.width);
    win_height = static_cast<std::int32_t>(visible.height);
    field_y = kFieldY;

    // Starting values only: GameApp::load sets the levels again, from the store in the main mode
    // or to 10 in time attack.
    for (int c = 0; c < kClassCount; ++c) {
        seisan_lv[c] = c == 0 ? 1 : 0;
        hp_lv[c] = power_lv[c] = hit_lv[c] = ougi_lv[c] = 1;
        setGoaldCnt(c);
    }

    BrowserNativeBridge::stopAutoSleep(true);
    // The optional itself is tested, so a configured seed of 0 counts as given.
    eng.random().seed(config_.seed ? *config_.seed : eng.clock().now());
    // These draws belong to the seeded sequence: with a fixed seed, another number of them would
    // change the ad choices below and whatever is drawn later.
    for (int i = 0; i < kDiscardedDraws; ++i) eng.random().next31();

    tuti_time1 = kFirstReminderSec;
    tuti_time2 = kSecondReminderSec;
    BrowserNativeBridge::delLocalTuti();

    save_ok = false;
    resumed = false;
    init_kbn = launchInitKbn();
    time_attack_kbn = 0;
    first_mess_kbn = 0;
    ending_kbn = false;
    next_time_attack_kbn = 0;

    AppCCloudPlugin::setOptions(kAppcOptions);
    AppCCloudPlugin::setMK_iOS(settings_.mediaKey);
    AppCCloudPlugin::start();
    // A draw of 0.19 gives 1 and picks the first pair, 0.25 gives 2 and picks the second. One draw
    // chooses both key and spot id, which must come from the same pair.
    const bool firstBanner = static_cast<int>(10 * eng.random().uniform()) < kBannerFirstPairBelow;
    NendModule::createNADViewBottom(firstBanner ? settings_.bannerApiKey1 : settings_.bannerApiKey2,
                                    firstBanner ? settings_.bannerSpotId1 : settings_.bannerSpotId2);
    // A draw of its own, so the interstitial pair does not follow from the banner pair.
    const bool firstInterstitial =
        static_cast<int>(10 * eng.random().uniform()) < kInterstitialFirstPairBelow;
    NendInterstitialModule::createNADInterstitial(
        firstInterstitial ? settings_.interstitialApiKey1 : settings_.interstitialApiKey2,
        firstInterstitial ? settings_.interstitialSpotId1 : settings_.interstitialSpotId2);

    if (config_.firstScene) {
        director.runWithScene(config_.firstScene());
    } else {
        std::cerr << "quorvane: the launch was given no first scene\n";
    }
}
