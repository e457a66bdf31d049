// Tests of loading a hand-edited or damaged save into range.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>

#include "game_app_fixture.hpp"

namespace {

// Writes damaged values into a stored save and checks that loading it again brings them into range
// and names each bad key on standard error. Every test takes the same path: a first load on a
// fresh engine, init_kbn set to 1 for a returning player, then a second load with standard error
// captured. That second load is the one under test, so the damage has to be written between the
// two.
constexpr double kInf = std::numeric_limits<double>::infinity();

// One damaged key and the value its field must hold after the load. The field is read as a double
// so that integer and float members fit one table; beyond 2^53 a double no longer holds every
// whole number, so the key_goald cases match to the nearest double, not to the last unit.
struct BadValue {
    const char* key;
    engine::Store::Value stored;
    bool asFloat;  // stored through setFloat
    std::function<double(const GameApp&)> field;
    double expected;
};

// A hand-edited or damaged save: each value lies outside what the game can produce. The load
// brings it into range and names the key on standard error.
TEST_F(GameAppTest, LoadBringsBadStoredValuesIntoRange) {
    // Most values go to the nearer end of their range, but show_enemy_kbn goes to -1 from either
    // side: 99 does not become the highest valid number. The large shifts have only zeros in their
    // low 32 bits, so narrowing 1LL << 40 to 32 bits before the range check would give a
    // harmless-looking 0 instead of 100.
    const BadValue cases[] = {
        {"key_maou_kbn", std::int64_t{12}, false, [](const GameApp& a) { return a.maou_kbn; }, 8},
        {"key_maou_kbn", std::int64_t{-1}, false, [](const GameApp& a) { return a.maou_kbn; }, 0},
        {"key_maou_hp", 5e6, false, [](const GameApp& a) { return double(a.maou_hp); }, 1e6},
        {"key_maou_hp", -3.0, false, [](const GameApp& a) { return double(a.maou_hp); }, 0},
        {"key_goald", kInf, false, [](const GameApp& a) { return double(a.goald); }, 7.777777777777777777e18},
        {"key_goald", 1e300, false, [](const GameApp& a) { return double(a.goald); },
         7.777777777777777777e18},
        {"key_goald_add", -kInf, false, [](const GameApp& a) { return double(a.goald_add); }, 0},
        {"key_seisan_lv_3", std::int64_t{2'000'000'000}, false,
         [](const GameApp& a) { return a.seisan_lv[3]; }, 100},
        {"key_hit_lv_11", std::int64_t{-7}, false, [](const GameApp& a) { return a.hit_lv[11]; }, 0},
        {"key_ougi_lv_0", std::int64_t{1LL << 40}, false, [](const GameApp& a) { return a.ougi_lv[0]; }, 100},
        {"key_skill_kbn_64", std::int64_t{6}, false, [](const GameApp& a) { return a.skill_kbn[64]; }, 5},
        {"key_skill_kbn_0", std::int64_t{-1}, false, [](const GameApp& a) { return a.skill_kbn[0]; }, 0},
        {"key_zukan_enemy_kbn_98", std::int64_t{3}, false,
         [](const GameApp& a) { return a.zukan_enemy_kbn[98]; }, 2},
        {"key_item_kbn_107", std::int64_t{-2}, false, [](const GameApp& a) { return a.item_kbn[107]; }, 0},
        {"key_jisseki_kbn_50", std::int64_t{2}, false, [](const GameApp& a) { return a.jisseki_kbn[50]; }, 1},
        {"key_show_enemy_kbn_29", std::int64_t{99}, false,
         [](const GameApp& a) { return a.show_enemy_kbn[29]; }, -1},
        {"key_show_enemy_kbn_0", std::int64_t{-5}, false,
         [](const GameApp& a) { return a.show_enemy_kbn[0]; }, -1},
        {"key_ksk_cnt", std::int64_t{6}, false, [](const GameApp& a) { return a.ksk_cnt; }, 5},
        {"key_ougi_cnt", std::int64_t{301}, false, [](const GameApp& a) { return a.ougi_cnt; }, 300},
        {"key_ougi_cnt", std::int64_t{-1}, false, [](const GameApp& a) { return a.ougi_cnt; }, 0},
        {"key_se_vol", 1.5, true, [](const GameApp& a) { return a.se_vol; }, 1.0},
        {"key_bgm_vol", -0.5, true, [](const GameApp& a) { return a.bgm_vol; }, 0.0},
        {"key_all_seisan", kInf, true, [](const GameApp& a) { return a.all_seisan; },
         std::numeric_limits<float>::max()},
        {"key_ticket_cnt", std::int64_t{1LL << 33}, false, [](const GameApp& a) { return a.ticket_cnt; },
         std::numeric_limits<std::int32_t>::max()},
        {"key_kidou_cnt", std::int64_t{1LL << 32}, false, [](const GameApp& a) { return a.kidou_cnt; },
         std::numeric_limits<std::int32_t>::max()},
        {"key_review_kbn", std::int64_t{4}, false, [](const GameApp& a) { return a.review_kbn; }, 2},
        // Brought to 0 first, so the refill sees a long time away instead of overflowing.
        {"key_last_ksk_time", std::int64_t{std::numeric_limits<std::int64_t>::min()}, false,
         [](const GameApp& a) { return double(a.last_ksk_time); }, double(kStart)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A new store for each case, or the damage of the case before would still be there and add
        // a second report.
        restart();
        app->load();  // a new player's store, then the damage
        app->init_kbn = 1;
        // The variant's type picks the setter, and asFloat matters only when it holds a double.
        if (const auto* i = std::get_if<std::int64_t>(&c.stored))
            store().setInteger(c.key, *i);
        else if (c.asFloat)
            store().setFloat(c.key, static_cast<float>(std::get<double>(c.stored)));
        else
            store().setDouble(c.key, std::get<double>(c.stored));

        testing::internal::CaptureStderr();
        app->load();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.key), std::string::npos) << err;
        // Exactly one line means that the damaged key is reported once and no other key is.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(c.field(*app), c.expected);
    }
}

// Both the lord and his health are out of range here. The health limit depends on the lord, so the
// lord must be settled first: 1000 becomes 8, and 1e18 is then cut to that lord's maximum, not to
// the first lord's 1'000'000.
TEST_F(GameAppTest, ADemonLordOutOfTheLadderGetsTheLastLordsFullHp) {
    app->load();
    app->init_kbn = 1;
    store().setInteger("key_maou_kbn", 1000);
    store().setDouble("key_maou_hp", 1e18);
    testing::internal::CaptureStderr();
    app->load();
    // The text is not needed, but the capture must be ended before another can begin.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(app->maou_kbn, 8);
    EXPECT_EQ(app->maou_hp_max, 77'777'777'777'777);
    EXPECT_EQ(app->maou_hp, 77'777'777'777'777);
}

// Levels must be cut to 100 before anything is worked out from them: a loop of 2'000'000'000 steps
// for each of the 60 keys would overrun the half second. The time is real time, as the engine's
// own clock is virtual.
TEST_F(GameAppTest, HugeStoredLevelsLoadQuickly) {
    app->load();
    app->init_kbn = 1;
    for (const char* family :
         {"key_seisan_lv_", "key_hp_lv_", "key_power_lv_", "key_hit_lv_", "key_ougi_lv_"})
        for (int c = 0; c < 12; ++c) store().setInteger(family + std::to_string(c), 2'000'000'000);
    testing::internal::CaptureStderr();
    const auto t0 = std::chrono::steady_clock::now();
    app->load();
    for (int c = 0; c < 12; ++c) app->setGoaldCnt(c);
    const auto took = std::chrono::steady_clock::now() - t0;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_LT(took, std::chrono::milliseconds(500));
    // Five families of twelve keys, one report each.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 60);
    EXPECT_EQ(app->ougi_lv[11], 100);
    EXPECT_GT(app->getGoaldCnt(11), 0);
}

// The other side of the range checks: values the game itself stored must pass them without a
// report.
TEST_F(GameAppTest, AGoodStoreLoadsSilently) {
    app->load();
    app->init_kbn = 1;
    testing::internal::CaptureStderr();
    app->load();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
