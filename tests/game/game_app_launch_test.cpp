// Tests of GameApp's launch, going to the background and coming back.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "game_app_fixture.hpp"
#include "scenes/load_splash.hpp"
#include "support/scratch_dir.hpp"

namespace {

// Runs GameApp through launch, background and foreground on a headless engine and checks the calls
// it makes to the host and the kits, along with the state it leaves. Calls collect in the engine's
// record until take() empties it, so tests discard what their preparation recorded before the step
// they check. Settings come from an ini file written to a scratch directory, and configure() hands
// its path over before the launch. The made-up keys differ in their first four characters, so a
// masked key still shows which one was passed.
constexpr const char* kBannerKey1 = "0123456789abcdef0123456789abcdef01234567";
constexpr const char* kBannerKey2 = "89abcdef0123456789abcdef0123456789abcdef";
constexpr const char* kInterKey1 = "fedcba9876543210fedcba9876543210fedcba98";
constexpr const char* kInterKey2 = "76543210fedcba9876543210fedcba9876543210";
constexpr const char* kMediaKey = "aaaabbbbccccddddeeeeffff0000111122223333";

class GameAppLaunchTest : public GameAppTest {
  protected:
    void writeSettings() {
        std::ofstream out(settingsFile);
        out << "[share]\nios_store_link = https://a.example/ios\nandroid_store_link = https://a.example/and\n"
            << "[review]\nurl = https://a.example/review\n"
            << "[banner]\napi_key_1 = " << kBannerKey1 << "\nspot_id_1 = 111111\napi_key_2 = " << kBannerKey2
            << "\nspot_id_2 = 222222\n"
            << "[interstitial]\napi_key_1 = " << kInterKey1
            << "\nspot_id_1 = 333333\napi_key_2 = " << kInterKey2 << "\nspot_id_2 = 444444\n"
            << "[appc]\nmedia_key = " << kMediaKey << "\n";
    }

    // Declared before settingsFile, whose initialiser calls dir.file(); members are initialised in
    // the order of declaration.
    support::ScratchDir dir;
    std::string settingsFile = dir.file("settings.ini");
};

TEST_F(GameAppLaunchTest, LaunchCallsTheKitsInOrderWithMaskedKeys) {
    writeSettings();
    for (std::int64_t seed : {1, 7, 42, 1234}) {
        SCOPED_TRACE(seed);
        restart();
        app->configure({seed, settingsFile, LoadSplash::createScene});
        app->applicationDidFinishLaunching();
        const auto calls = eng->calls().take();
        // Stops the test before the loop below could index past the end. Calls after the first
        // seven are allowed.
        ASSERT_GE(calls.size(), 7u);

        // The pairs follow the seeded draws: ten discarded, then one per kit.
        engine::Random r;
        r.seed(seed);
        for (int i = 0; i < 10; ++i) r.next31();
        // The banner's draw comes before the interstitial's, and swapping them would change both
        // choices. A draw of 0.19 gives 1 and picks the first banner pair, 0.25 gives 2 and picks
        // the second; the interstitial's first pair is picked up to 4.
        const bool banner1 = static_cast<int>(10 * r.uniform()) < 2;
        const bool inter1 = static_cast<int>(10 * r.uniform()) < 5;

        // A call without arguments is written as json::array(), because empty braces would make a
        // null, which does not equal an empty array.
        const std::vector<std::pair<std::string, nlohmann::json>> expected = {
            {"host:stopAutoSleep", {true}},
            {"host:delLocalTuti", nlohmann::json::array()},
            {"kit:setOptions", {0x1001}},
            {"kit:setMK_iOS", {"aaaa…"}},
            {"kit:start", nlohmann::json::array()},
            {"kit:createNADViewBottom", {banner1 ? "0123…" : "89ab…", banner1 ? "111111" : "222222"}},
            {"kit:createNADInterstitial", {inter1 ? "fedc…" : "7654…", inter1 ? "333333" : "444444"}},
        };
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(calls[i].to + ":" + calls[i].name, expected[i].first);
            EXPECT_EQ(calls[i].args, expected[i].second) << calls[i].name;
        }
        // Searches every recorded call, the ones after the first seven too. The mask shows four
        // characters, so finding eight of a key means that more than the mask got out.
        std::string all;
        for (const auto& c : calls) all += c.args.dump();
        for (const char* key : {kBannerKey1, kBannerKey2, kInterKey1, kInterKey2, kMediaKey})
            EXPECT_EQ(all.find(std::string(key).substr(0, 8)), std::string::npos)
                << "a credential shown in full";
        EXPECT_EQ(app->settings().reviewUrl, "https://a.example/review");
    }
}

TEST_F(GameAppLaunchTest, LaunchSetsTheScreenTheDefaultsAndTheSplash) {
    struct Case {
        engine::Size frame;
        int height;
    };
    // Only the 640 by 960 frame gets the short height; 750 by 1334 and the landscape frame both
    // get 1136. The width stays 640 and field_y stays 480 in all four cases.
    for (const Case c :
         {Case{{640, 1136}, 1136}, Case{{640, 960}, 960}, Case{{750, 1334}, 1136}, Case{{960, 640}, 1136}}) {
        SCOPED_TRACE(c.frame.width);
        restart();
        // Set before the launch, which takes the screen height from the frame, and after
        // restart(), which replaces the director.
        eng->director().setFrameSize(c.frame);
        app->configure({std::nullopt, "", LoadSplash::createScene});
        testing::internal::CaptureStderr();  // no settings file: reported, not fatal
        app->applicationDidFinishLaunching();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("settings"), std::string::npos);
        EXPECT_EQ(app->win_width, 640);
        EXPECT_EQ(app->win_height, c.height);
        EXPECT_EQ(app->screen_kind, 9);
        EXPECT_EQ(app->field_y, 480);
    }
    // From here on the checks read the engine and application left by the last case.
    EXPECT_DOUBLE_EQ(eng->director().animationInterval(), 1.0 / 60.0);
    EXPECT_EQ(app->tuti_time1, 5400);
    EXPECT_EQ(app->tuti_time2, 3600);
    EXPECT_EQ(app->seisan_lv[0], 1);
    EXPECT_EQ(app->seisan_lv[1], 0);
    EXPECT_EQ(app->ougi_lv[11], 1);
    EXPECT_EQ(app->getGoaldCnt(0), 10);
    EXPECT_EQ(app->getGoaldCnt(1), 0 + 40);
    // A launch alone does not permit saving; becomeReturningPlayer() has to set this flag for the
    // tests that need it.
    EXPECT_FALSE(app->save_ok);
    ASSERT_NE(eng->director().runningScene(), nullptr);
    EXPECT_EQ(eng->director().runningScene()->name(), "LoadSplash");
}

// A bad value is not moved to the nearest valid one: 7 becomes 0, not 1, so a damaged flag never
// passes for a returning player. A stored 0 is valid and is not reported.
TEST_F(GameAppLaunchTest, StoredInitKbnOtherThanOneStartsANewPlayer) {
    struct Case {
        std::int64_t stored;
        int expected;
        bool reported;
    };
    writeSettings();
    for (const Case c : {Case{1, 1, false}, Case{0, 0, false}, Case{7, 0, true}, Case{-1, 0, true}}) {
        restart();
        // Written after restart(), which makes a new store, and before the launch, which reads it.
        store().setInteger("key_init_kbn", c.stored);
        testing::internal::CaptureStderr();
        app->configure({1, settingsFile, LoadSplash::createScene});
        app->applicationDidFinishLaunching();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(app->init_kbn, c.expected) << c.stored;
        EXPECT_EQ(err.find("key_init_kbn") != std::string::npos, c.reported) << err;
    }
}

TEST_F(GameAppLaunchTest, BackgroundPausesSavesAndSchedulesReminders) {
    becomeReturningPlayer();
    // Differs from the launch default of 5400, so the reminder call below must have read the
    // field.
    app->tuti_time1 = 7300;
    app->tuti_time2 = 3600;
    // Drops the calls made so far, so that the two counted below come from going to the
    // background.
    eng->calls().take();
    advance(90);
    app->applicationDidEnterBackground();
    EXPECT_TRUE(eng->director().isPaused());
    EXPECT_EQ(store().getInteger("key_end_time"), kStart + 90);
    const auto calls = eng->calls().take();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "setLocalTuti");
    EXPECT_EQ(calls[0].args, nlohmann::json({7300, 3600}));
    // Takes back the stopAutoSleep(true) of the launch.
    EXPECT_EQ(calls[1].name, "stopAutoSleep");
    EXPECT_EQ(calls[1].args, nlohmann::json({false}));
}

// Outside a time attack, the return shows the interstitial, sets resumed and refills ksk_cnt: 3600
// seconds away bring it from 0 to 2. During a time attack none of the three happens, but the
// launch is still counted.
TEST_F(GameAppLaunchTest, ForegroundCountsALaunchAndPaysForTheTimeAway) {
    struct Case {
        int timeAttack;
        std::vector<std::string> calls;
        bool resumed;
    };
    const Case cases[] = {
        {0, {"host:delLocalTuti", "kit:showNADInterstitialView", "host:stopAutoSleep"}, true},
        {1, {"host:delLocalTuti", "host:stopAutoSleep"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeAttack);
        // Both cases share one engine and application, so the fields they check are set again here
        // and kidou_cnt is compared with its value before.
        becomeReturningPlayer();
        app->time_attack_kbn = c.timeAttack;
        app->resumed = false;
        app->ksk_cnt = 0;
        // The refill counts from this moment; the clock has already moved on by the time the
        // second case runs.
        app->last_ksk_time = eng->clock().now();
        const int launches = app->kidou_cnt;
        app->applicationDidEnterBackground();
        eng->calls().take();
        advance(3600);
        app->applicationWillEnterForeground();
        EXPECT_FALSE(eng->director().isPaused());
        EXPECT_EQ(app->kidou_cnt, launches + 1);
        EXPECT_EQ(takeCallNames(), c.calls);
        EXPECT_EQ(app->resumed, c.resumed);
        EXPECT_EQ(app->ksk_cnt, c.timeAttack ? 0 : 2);
        app->time_attack_kbn = 0;
    }
}

// The best time is kept in hundredths: 6170 is sent as 61.7, while a best of 60 sends no such
// board. all_seisan is cut, not rounded, so 9876.9 gives 9876. During a time attack no board is
// sent and only the view opens.
TEST_F(GameAppTest, ShowGameCenterReportsTheFourBoards) {
    for (int c = 0; c < 12; ++c) app->unit_higai[c] = 100 + c;  // sum 1266
    app->max_battle_cnt = 321;
    app->all_seisan = 9876.9f;
    struct Case {
        int timeAttack;
        int best;
        std::vector<nlohmann::json> boards;
    };
    // 61.7f has to stay a float: JSON holds it widened to double, which is not equal to the double
    // 61.7.
    const Case cases[] = {
        {0, 6170, {{1088, 1266}, {1089, 321}, {1178, 61.7f}, {1211, 9876}}},
        {0, 60, {{1088, 1266}, {1089, 321}, {1211, 9876}}},
        {1, 6170, {}},
    };
    for (const auto& c : cases) {
        app->time_attack_kbn = c.timeAttack;
        app->time_attack_best = c.best;
        app->showGameCenter();
        const auto calls = eng->calls().take();
        ASSERT_EQ(calls.size(), c.boards.size() + 1);
        for (std::size_t i = 0; i < c.boards.size(); ++i) {
            EXPECT_EQ(calls[i].name, "setLeaderBoard");
            EXPECT_EQ(calls[i].args, c.boards[i]);
        }
        EXPECT_EQ(calls.back().name, "showGamersView");
    }
    // time_attack_kbn is still 1 from the last case, so this also shows that the list opens during
    // a time attack.
    app->showAppc();
    EXPECT_EQ(takeCallNames(), std::vector<std::string>{"kit:openAdListView"});
}

}  // namespace
