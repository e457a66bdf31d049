// Coming back to the game, played from prepared stores: the coins and monsters of the time away at
// a launch and on a return from the background, the daily login bonus across local midnight, the
// review request, a clock set back, and the order of the lifecycle calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {

using nlohmann::json;

// 2023-11-15 12:00:00 UTC; the runs use UTC as their local time.
constexpr std::int64_t kNoon = 1'700'049'600;
constexpr std::int64_t kMidnight = kNoon + 12 * 3600;
constexpr std::int64_t kHour = 3600;

// Skill numbers: the room for monsters, the rate and the time of the pay for the time away, the
// coin multiplier; then each class's fall reward (5 + 5 x class + 4).
constexpr int kRoomSkill = 0, kCoinSkill = 2, kRateSkill = 3, kOfflineSkill = 4;
constexpr int kFallSkillClass0 = 9, kFallSkillClass1 = 14;

void prepare(const support::ScratchDir& data, int classes, std::int64_t lastSave, std::int64_t loginTime,
             const std::function<void(engine::Store&)>& extra = {}) {
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    support::writeReturningPlayer(store, classes, lastSave);
    store.setInteger("key_login_time", loginTime);
    if (extra) extra(store);
    ASSERT_TRUE(store.flush());
}

support::RunResult play(const support::ScratchDir& data, std::int64_t clock, const std::string& script) {
    support::RunRequest req;
    req.args = {"--headless", "--data", data.path(), "--seed", "5", "--clock", std::to_string(clock)};
    req.script = script;
    req.env = {"TZ=UTC0"};
    return support::runQuorvane(req);
}

// The notice's three lines, top to bottom (the message box's lines stand at x 72).
std::vector<std::string> notice(const json& dump) {
    std::vector<std::pair<float, std::string>> lines;
    for (const auto& l : dump["labels"])
        if (l["z"] == 2002 && l["x"] == 72 && l["visible"].get<bool>())
            lines.emplace_back(-l["y"].get<float>(), l["text"].get<std::string>());
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> out;
    for (auto& line : lines) out.push_back(line.second);
    return out;
}

std::vector<std::string> coinNotice(const std::string& amount, int monsters) {
    std::string first = " 硬币 ";
    first += amount;
    first += "  枚 ";
    std::string third = " 新的怪兽";
    third += std::to_string(monsters);
    third += "出现了";
    return {first, " 入手 ", third};
}

std::int64_t coins(const json& dump) {
    return dump["state"]["goald"].get<std::int64_t>() + dump["state"]["goald_add"].get<std::int64_t>();
}

int slotsTaken(const json& dump) {
    int n = 0;
    for (const auto& kind : dump["state"]["show_enemy_kbn"]) n += kind.get<int>() >= 0;
    return n;
}

std::int64_t storedCoins(const support::ScratchDir& data) {
    engine::Store store;
    EXPECT_TRUE(store.open(data.path()));
    return static_cast<std::int64_t>(store.getDouble("key_goald") + store.getDouble("key_goald_add"));
}

TEST(ReturnAtLaunch, TwoClassesAwayTenHoursArePaidAQuarterOfOneHourOfProductionOnce) {
    support::ScratchDir data;
    prepare(data, 2, kNoon - 10 * kHour, kNoon - 10 * kHour, [](engine::Store& s) {
        s.setInteger("key_seisan_lv_1", 2);
        s.setInteger("key_skill_kbn_" + std::to_string(kCoinSkill), 1);
        s.setInteger("key_skill_kbn_" + std::to_string(kFallSkillClass0), 1);
        s.setInteger("key_skill_kbn_" + std::to_string(kFallSkillClass1), 2);  // not class 0's: no part in it
    });
    const auto run = play(data, kNoon, "until-scene BattleScene\ndump\nrun 1\ndump\nbackground\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);

    // One hour paid. Class 0 recruits every 10 s and pays 10 a fall; class 1 at production level 2
    // every 9.93 s (362 times in the hour) and pays 40 (40 x 1.02 truncated). The coin skill's
    // 1.5 and class 0's fall multiplier 2 make 3, for both classes; the rate is 25 %.
    constexpr std::int64_t falls0 = kHour / 10;
    const auto falls1 = static_cast<std::int64_t>(static_cast<float>(kHour) / (10.0f - 0.07f));
    ASSERT_EQ(falls1, 362);
    const std::int64_t production = falls0 * 10 + falls1 * 40;
    const std::int64_t expected = production * 3 / 4;
    ASSERT_EQ(expected, 13'560);

    const json& back = dumps[0];
    EXPECT_EQ(coins(back), expected);
    EXPECT_EQ(notice(back), coinNotice("13,560", 10));
    EXPECT_FALSE(back["state"]["resumed"].get<bool>());
    // Ten monsters, one per 30 s up to the field's ten places, in the slots 0 to 9.
    EXPECT_EQ(back["battle"]["enemies"].size(), 10u);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(back["state"]["show_enemy_kbn"][i].get<int>() >= 0, i < 10) << i;
    EXPECT_EQ(back["state"]["ticket2_cnt"], 0);

    // Paid once: a second later nothing more has come, and the save keeps it.
    EXPECT_EQ(coins(dumps[1]), expected);
    EXPECT_EQ(storedCoins(data), expected);
}

struct LaunchCase {
    const char* name;
    std::vector<std::pair<int, int>> skills;
    int standing;
    std::int64_t away;
    std::int64_t paid;
    int placed;
    std::string shown;
    friend void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }
};

// One class at level 1: a recruit every 10 s, 10 coins a fall.
const LaunchCase kLaunchCases[] = {
    {"ten_hours", {}, 0, 10 * kHour, kHour / 10 * 10 / 4, 10, "900"},
    {"twenty_years", {}, 0, 20 * 365 * 24 * kHour, kHour / 10 * 10 / 4, 10, "900"},
    // Two levels each: two hours paid, at 35 %.
    {"offline_and_rate_skills",
     {{kOfflineSkill, 2}, {kRateSkill, 2}},
     0,
     10 * kHour,
     static_cast<std::int64_t>(static_cast<float>(2 * kHour / 10 * 10) * (35.0f / 100.0f)),
     10,
     "2,520"},
    // Five levels of room: the field takes 30, five stand already.
    {"room_skill_fills_the_field", {{kRoomSkill, 5}}, 5, 10 * kHour, 900, 25, "900"},
};

class ReturnAtLaunchAfter : public ::testing::TestWithParam<LaunchCase> {};

INSTANTIATE_TEST_SUITE_P(Away, ReturnAtLaunchAfter, ::testing::ValuesIn(kLaunchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ReturnAtLaunchAfter, PaysTheCappedTimeAndFillsTheFieldUpToItsCap) {
    const LaunchCase& c = GetParam();
    support::ScratchDir data;
    prepare(data, 1, kNoon - c.away, kNoon, [&c](engine::Store& s) {
        for (const auto& [skill, level] : c.skills)
            s.setInteger("key_skill_kbn_" + std::to_string(skill), level);
        for (int i = 0; i < c.standing; ++i) s.setInteger("key_show_enemy_kbn_" + std::to_string(i), 0);
    });
    const auto run = play(data, kNoon, "until-scene BattleScene\ndump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json back = support::lastDump(run.out);
    ASSERT_TRUE(back.is_object()) << run.out;
    EXPECT_EQ(coins(back), c.paid);
    EXPECT_EQ(slotsTaken(back), c.standing + c.placed);
    EXPECT_EQ(back["battle"]["enemies"].size(), static_cast<std::size_t>(c.standing + c.placed));
    EXPECT_EQ(notice(back), coinNotice(c.shown, c.placed));
}

// Two classes; the launch counts the tenth start, the return the eleventh.
TEST(ReturnFromBackground, TwentySecondsPayTwentySecondsOfProductionAndAskForTheReview) {
    support::ScratchDir data;
    prepare(data, 2, kNoon, kNoon, [](engine::Store& s) { s.setInteger("key_kidou_cnt", 9); });
    const auto run = play(data, kNoon,
                          "until-scene BattleScene\nframes 1\ndump\nbackground\nclock +20\nforeground\n"
                          "frames 1\ndump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);

    // The splash's seconds are time away too: every launch tells what it brought, here nothing.
    const json& launched = dumps[0];
    EXPECT_EQ(notice(launched), coinNotice("0", 0));
    EXPECT_EQ(coins(launched), 0);
    EXPECT_EQ(launched["battle"]["modalKbn"], 0);

    // Two recruits of each class in 20 s: (2 x 10 + 2 x 40) at 25 %; no monster before 30 s.
    const json& back = dumps[1];
    EXPECT_EQ(coins(back) - coins(launched), (2 * 10 + 2 * 40) / 4);
    EXPECT_EQ(notice(back), coinNotice("25", 0));
    EXPECT_EQ(slotsTaken(back), slotsTaken(launched));
    EXPECT_EQ(back["state"]["kidou_cnt"], 11);
    EXPECT_EQ(back["battle"]["modalKbn"], 800);

    std::vector<std::string> calls;
    for (const auto& call : back["calls"]) {
        std::string name = call["name"];
        if (!call["args"].empty()) {
            name += " ";
            name += call["args"].dump();
        }
        calls.push_back(name);
    }
    const std::vector<std::string> lifecycle = {"setLocalTuti [7200,3600]", "stopAutoSleep [false]",
                                                "delLocalTuti", "showNADInterstitialView",
                                                "stopAutoSleep [true]"};
    EXPECT_EQ(calls, lifecycle);
}

TEST(ReturnToGame, TheFirstReturnAfterLocalMidnightGivesTheTicketsAndTheCoinsOnce) {
    support::ScratchDir data;
    prepare(data, 1, kMidnight - 10 * kHour, kMidnight - 10 * kHour);
    const auto run =
        play(data, kMidnight + 60,
             "until-scene BattleScene\ndump\nbackground\nclock +600\nforeground\nframes 1\ndump\n"
             "background\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);

    const json& newDay = dumps[0];
    EXPECT_EQ(notice(newDay),
              (std::vector<std::string>{" 特别交换券5枚入手 ", " 硬币入手 ", " 新的怪兽10出现了"}));
    EXPECT_EQ(coins(newDay), 900);  // the hour's coins come all the same
    EXPECT_EQ(newDay["state"]["ticket2_cnt"], 5);
    const std::int64_t granted = newDay["state"]["login_time"];
    EXPECT_GT(granted, kMidnight);
    EXPECT_LE(granted, newDay["clock"].get<std::int64_t>());

    // Ten minutes later on the same day: the coins' notice, no more tickets. The field is full.
    const json& sameDay = dumps[1];
    EXPECT_EQ(notice(sameDay), coinNotice("150", 0));
    EXPECT_EQ(coins(sameDay) - coins(newDay), 600 / 10 * 10 / 4);
    EXPECT_EQ(sameDay["state"]["ticket2_cnt"], 5);
    EXPECT_EQ(sameDay["state"]["login_time"], granted);

    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    EXPECT_EQ(store.getInteger("key_ticket2_cnt"), 5);
    EXPECT_EQ(store.getInteger("key_login_time"), granted);
}

TEST(ReturnFromBackground, AClockSetBackPaysAndShowsNothingThenPaysFromThere) {
    support::ScratchDir data;
    prepare(data, 1, kNoon, kNoon);
    // Six seconds let the launch's notice close.
    std::string script = "until-scene BattleScene\nrun 6\ndump\nbackground\nclock ";
    script += std::to_string(kNoon - kHour);
    script += "\nforeground\nframes 1\ndump\nbackground\nclock +20\nforeground\nframes 1\ndump\nquit\n";
    const auto run = play(data, kNoon, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 3u);
    // Trophies may have their own notice up; none of the return's.
    auto returnNotice = [](const json& dump) {
        const auto lines = notice(dump);
        return std::find(lines.begin(), lines.end(), " 入手 ") != lines.end();
    };
    ASSERT_FALSE(returnNotice(dumps[0]));

    const json& setBack = dumps[1];
    EXPECT_FALSE(returnNotice(setBack));
    EXPECT_EQ(coins(setBack), coins(dumps[0]));
    EXPECT_EQ(slotsTaken(setBack), slotsTaken(dumps[0]));
    EXPECT_EQ(setBack["state"]["ticket2_cnt"], 0);
    EXPECT_FALSE(setBack["state"]["resumed"].get<bool>());
    EXPECT_NE(run.err.find("key_end_time"), std::string::npos) << run.err;

    // The next time away counts from the clock as it now stands: 20 s, two recruits at 25 %.
    const json& later = dumps[2];
    EXPECT_EQ(notice(later), coinNotice("5", 0));
    EXPECT_EQ(coins(later) - coins(setBack), 5);
}

TEST(ReturnToGame, WaitsWhileTheDemonLordIsDown) {
    support::ScratchDir data;
    prepare(data, 1, kNoon - 10 * kHour, kNoon, [](engine::Store& s) { s.setDouble("key_maou_hp", 0); });
    const auto run = play(data, kNoon, "until-scene BattleScene\nrun 2\ndump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json dump = support::lastDump(run.out);
    ASSERT_TRUE(dump.is_object()) << run.out;
    EXPECT_TRUE(dump["state"]["resumed"].get<bool>());
    EXPECT_EQ(coins(dump), 0);
    EXPECT_EQ(slotsTaken(dump), 0);
    EXPECT_TRUE(notice(dump).empty());
}

}  // namespace
