// Treasure chests and awakening mode played from a store: the chest's rhythm over eight minutes,
// a touch on it paying what its message says, and a charge spent by a tap giving exactly one
// minute of double speed, after which the icons show the charges left.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace chest_and_awakening_run_test {

using nlohmann::json;

constexpr std::int64_t kClock = 1'700'000'000;
constexpr int kSampleSeconds = 5;
// The first chest comes 120 to 420 s in; eight minutes and a half see it and the next ones.
constexpr int kSamples = 102;

void writeStore(const support::ScratchDir& data, int charges) {
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    support::writeReturningPlayer(store, 1, kClock);
    store.setInteger("key_goald", 1'000'000);
    store.setInteger("key_ksk_cnt", charges);
    ASSERT_TRUE(store.flush());
}

support::RunResult play(const support::ScratchDir& data, const std::string& script) {
    return support::runQuorvane(
        {"--headless", "--data", data.path(), "--seed", "5", "--clock", std::to_string(kClock)}, script);
}

// The dump's sprites of `file` (and z-order `z`, when given).
std::vector<json> spritesOf(const json& dump, const std::string& file, int z = -1) {
    std::vector<json> out;
    for (const auto& s : dump["sprites"])
        if (s["file"] == file && (z < 0 || s["z"] == z)) out.push_back(s);
    return out;
}
json chestOf(const json& dump) {
    const auto chests = spritesOf(dump, "takarabako.png", 1980);
    return chests.size() == 1 ? chests[0] : json();
}
bool labelShown(const json& dump, const std::string& text) {
    for (const auto& l : dump["labels"])
        if (l["text"] == text && l["visible"].get<bool>()) return true;
    return false;
}
// The charge icons: cut from the same sheet at the same depth as a menu-bar icon, but up by the
// status bar instead of at the bottom of the screen.
std::vector<json> chargeIcons(const json& dump) {
    std::vector<json> out;
    for (const auto& s : spritesOf(dump, "icon_set.png", 2001))
        if (s["y"].get<float>() > 600) out.push_back(s);
    return out;
}
// The x of each charge icon that shows, left to right.
std::vector<float> shownIcons(const json& dump) {
    std::vector<float> out;
    for (const auto& s : chargeIcons(dump))
        if (s["visible"].get<bool>()) out.push_back(s["x"].get<float>());
    return out;
}
std::string sampleScript() {
    std::string script = "until-scene BattleScene\n";
    for (int k = 0; k < kSamples; ++k) script += "run 5\ndump\n";
    return script;
}

// Over eight minutes the chest shows for 20 s of every 80 at a new spot each time; a touch on it
// hides it, counts it, plays the strike and pays the prize its message names.
TEST(ChestRun, AChestShowsWithinEightySecondsAndATouchPaysItsPrize) {
    support::ScratchDir data;
    writeStore(data, 0);
    const auto sampled = play(data, sampleScript());
    ASSERT_EQ(sampled.exitCode, 0) << sampled.err;
    const auto dumps = support::dumpLines(sampled.out);
    ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kSamples));

    // Samples every 5 s: a 20 s window holds exactly four, and windows start 16 samples apart.
    std::vector<int> starts;
    std::vector<json> spots;
    for (int k = 0; k < kSamples; ++k) {
        const json chest = chestOf(dumps[k]);
        ASSERT_FALSE(chest.is_null()) << k;
        const bool shown = chest["visible"].get<bool>();
        const bool before = k > 0 && chestOf(dumps[k - 1])["visible"].get<bool>();
        if (shown && !before) {
            starts.push_back(k);
            spots.push_back(chest);
        }
    }
    ASSERT_GE(starts.size(), 2u) << "no chest cycle in " << kSamples * kSampleSeconds << " s";
    EXPECT_LE(starts[0] * kSampleSeconds, 425);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (i + 1 < starts.size()) {
            EXPECT_EQ(starts[i + 1] - starts[i], 80 / kSampleSeconds) << i;
            EXPECT_NE(spots[i]["x"], spots[i + 1]["x"]) << i;
        }
        if (starts[i] + 4 < kSamples) {
            for (int k = starts[i]; k < starts[i] + 4; ++k)
                EXPECT_TRUE(chestOf(dumps[k])["visible"].get<bool>());
            EXPECT_FALSE(chestOf(dumps[starts[i] + 4])["visible"].get<bool>()) << i;
        }
    }
    const json& seen = dumps[starts[0]];
    EXPECT_EQ(seen["state"]["takara_cnt"], 0);

    // The same play up to the first chest, then a touch on it.
    support::ScratchDir again;
    writeStore(again, 0);
    std::string script = "until-scene BattleScene\n";
    for (int k = 0; k <= starts[0]; ++k) script += "run 5\ndump\n";
    script += "tap ";
    script += std::to_string(spots[0]["x"].get<float>());
    script += " ";
    script += std::to_string(spots[0]["y"].get<float>());
    script += "\nframes 1\ndump\n";
    const auto opened = play(again, script);
    ASSERT_EQ(opened.exitCode, 0) << opened.err;
    const auto run = support::dumpLines(opened.out);
    ASSERT_EQ(run.size(), static_cast<std::size_t>(starts[0] + 2));
    const json& before = run[starts[0]];
    const json& after = run.back();
    ASSERT_EQ(before["state"], seen["state"]);  // the replay reached the same moment

    EXPECT_EQ(after["state"]["takara_cnt"], 1);
    EXPECT_FALSE(chestOf(after)["visible"].get<bool>());
    bool struck = false;
    for (const auto& s : after["sounds"]) struck = struck || s == "se_tap.mp3";
    EXPECT_TRUE(struck);

    const auto& s0 = before["state"];
    const auto& s1 = after["state"];
    const int tickets = s1["ticket_cnt"].get<int>() - s0["ticket_cnt"].get<int>();
    const int special = s1["ticket2_cnt"].get<int>() - s0["ticket2_cnt"].get<int>();
    const std::int64_t coins = s1["goald"].get<std::int64_t>() + s1["goald_add"].get<std::int64_t>() -
                               s0["goald"].get<std::int64_t>() - s0["goald_add"].get<std::int64_t>();
    // The prize the message names, and only that one.
    struct Plain {
        const char* line;
        int tickets, special;
    };
    const Plain plain[] = {{" 宝箱是空的 ", 0, 0},          {" 道具兑换券5枚入手 ", 5, 0},
                           {" 道具兑换券10枚入手 ", 10, 0}, {" 特别兑换券1枚入手 ", 0, 1},
                           {" 特别兑换券2枚入手 ", 0, 2},   {" 进入觉醒模式！！ ", 0, 0},
                           {" 1分钟 同伴倒下时的 ", 0, 0}};
    std::string prize;
    for (const Plain& p : plain) {
        if (!labelShown(after, p.line)) continue;
        prize = p.line;
        EXPECT_EQ(tickets, p.tickets);
        EXPECT_EQ(special, p.special);
    }
    if (prize.empty()) {
        ASSERT_TRUE(labelShown(after, " 硬币 ")) << "no prize message";
        EXPECT_TRUE(labelShown(after, " 入手 "));
        EXPECT_EQ(tickets, 0);
        EXPECT_EQ(special, 0);
        // The amount is a tenth of the coins held, or 1, 30, 100 or 300 adventurers' fall rewards.
        const double koukaGoald = before["battle"]["koukaGoald"].get<double>();
        const double classFactor = before["battle"]["kouka"][0][4].get<double>();
        std::vector<std::int64_t> amounts{s0["goald"].get<std::int64_t>() / 10};
        for (int m : {1, 30, 100, 300}) {
            double c = s0["goald_cnt"][0].get<double>() * m;
            if (koukaGoald > 0.1) c = std::trunc(c * koukaGoald);
            if (classFactor > 0.1) c = std::trunc(c * classFactor);
            amounts.push_back(static_cast<std::int64_t>(c));
        }
        std::int64_t paid = -1;
        for (std::int64_t c : amounts) {
            std::string line = "  ";
            std::string digits = std::to_string(c);
            for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
            line += digits;
            line += "  枚 ";
            if (labelShown(after, line)) paid = c;
        }
        ASSERT_GE(paid, 0) << "the coin message names none of the chest's amounts";
        EXPECT_GE(coins, paid);
    } else if (prize == " 进入觉醒模式！！ ") {
        EXPECT_EQ(after["battle"]["speed"], 2.0);
    } else if (prize == " 1分钟 同伴倒下时的 ") {
        EXPECT_TRUE(labelShown(after, " 获得硬币为平常的3倍 "));
        EXPECT_EQ(after["battle"]["takaraBonusKbn"], 3);
    }
}

// A tap on one of three charge icons spends it: the game runs at speed 2.0 for exactly 3,600
// frames with its badge, caption and music, then at 1.0 with two icons left.
TEST(AwakeningRun, ASpentChargeRunsExactlyOneMinuteAndLeavesTheIconsOfTheRest) {
    support::ScratchDir data;
    writeStore(data, 3);
    const auto probe = play(data, "until-scene BattleScene\nframes 1\ndump\n");
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    const json first = support::lastDump(probe.out);
    const auto icons = chargeIcons(first);
    ASSERT_EQ(icons.size(), 5u);
    EXPECT_EQ(shownIcons(first), (std::vector<float>{410, 460, 510}));

    support::ScratchDir again;
    writeStore(again, 3);
    std::string script = "until-scene BattleScene\nframes 1\ndump\ntap 410 ";
    script += std::to_string(icons[0]["y"].get<float>());
    script += "\nframes 1\ndump\nframes 3598\ndump\nframes 1\ndump\nframes 1\ndump\n";
    const auto run = play(again, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 5u);

    const json& started = dumps[1];
    EXPECT_EQ(started["battle"]["speed"], 2.0);
    EXPECT_EQ(started["state"]["ksk_cnt"], 2);
    EXPECT_TRUE(shownIcons(started).empty());
    ASSERT_EQ(spritesOf(started, "ksk_now.png").size(), 1u);
    EXPECT_TRUE(spritesOf(started, "ksk_now.png")[0]["visible"].get<bool>());
    EXPECT_TRUE(labelShown(started, " 觉醒模式 "));
    EXPECT_EQ(started["music"]["file"], "bgm_ksk.mp3");

    for (int k : {2, 3})
        EXPECT_EQ(dumps[k]["battle"]["speed"], 2.0) << k;  // frames 3598 and 3599 after the tap
    const json& ended = dumps[4];                          // frame 3600
    EXPECT_EQ(ended["battle"]["speed"], 1.0);
    EXPECT_EQ(ended["state"]["ksk_cnt"], 2);
    EXPECT_EQ(shownIcons(ended), (std::vector<float>{410, 460}));
    EXPECT_TRUE(spritesOf(ended, "ksk_now.png").empty());
    EXPECT_FALSE(labelShown(ended, " 觉醒模式 "));
    EXPECT_EQ(ended["music"]["file"], "bgm_1.mp3");
    for (const auto& missing : ended["missing_assets"]) {
        EXPECT_NE(missing, "ksk_now.png");
        EXPECT_NE(missing, "bgm_ksk.mp3");
    }
}

}  // namespace chest_and_awakening_run_test
}  // namespace
