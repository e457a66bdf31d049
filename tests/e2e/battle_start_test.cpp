// Scripted runs into the first battle: a new player, a returning one and a corrupt saved value.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace battle_start_test {

// Start time handed to the runs. The returning player's save carries the same value, so no time
// lies between that save and the start.
constexpr std::int64_t kClock = 1'700'000'000;

// Runs the game with a fixed seed and clock, so a script gives the same course again. The caller
// owns the folder, and can plant a save before the run and open the store after it.
support::RunResult runGame(const support::ScratchDir& data, const std::string& script) {
    support::RunRequest req;
    req.args = {"--headless", "--data", data.path(), "--seed", "5", "--clock", std::to_string(kClock)};
    req.script = script;
    return support::runQuorvane(req);
}

// Keeps the dump's order and leaves out labels whose visible flag is off, so a hidden text cannot
// satisfy a check.
std::vector<std::string> shownTexts(const nlohmann::json& dump) {
    std::vector<std::string> out;
    for (const auto& l : dump["labels"])
        if (l["visible"].get<bool>()) out.push_back(l["text"]);
    return out;
}

// Compares whole strings: the spaces around the expected texts count.
bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Starts from an empty folder and looks at one run from three sides: the dumped state, the visible
// labels, and the store left behind after the process has ended.
TEST(BattleStart, NewPlayerGetsTheFirstRunStoreAndTheIntroduction) {
    support::ScratchDir data;
    auto run = runGame(data, "until-scene BattleScene\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dump = support::lastDump(run.out);
    ASSERT_TRUE(dump.is_object()) << run.out;
    EXPECT_EQ(dump["scene"], "BattleScene");

    const auto& state = dump["state"];
    EXPECT_EQ(state["init_kbn"], 0);
    EXPECT_EQ(state["kidou_cnt"], 8);
    EXPECT_EQ(state["first_mess_kbn"], 1);
    EXPECT_EQ(state["maou_hp"], 1'000'000);
    EXPECT_EQ(dump["battle"]["modalKbn"], 0);
    EXPECT_EQ(dump["battle"]["battleCnt"], 0);

    const auto texts = shownTexts(dump);
    for (const char* t : {" 人类啊　到此为止了 ", " 没有力量是什么都做不到的 ", " 你们还想打倒了魔王 ",
                          " 获得的同伴: 0 人 ", " 倒下的伙伴: 0 人 ", " 战斗人数:0人 "})
        EXPECT_TRUE(has(texts, t)) << t;

    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    // One behind the 8 in the dump: the script ends right after the dump, and the higher count has
    // not reached the store. The returning player's longer run below does store its raised count.
    EXPECT_EQ(store.getInteger("key_kidou_cnt"), 7);
    EXPECT_EQ(store.getDouble("key_maou_hp"), 1'000'000);
    EXPECT_FLOAT_EQ(store.getFloat("key_se_vol"), 0.5f);
    EXPECT_FLOAT_EQ(store.getFloat("key_bgm_vol"), 0.25f);
    // The key must be absent, which is stricter than reading as 0.
    EXPECT_FALSE(store.has("key_init_kbn"));
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(store.getInteger("key_show_enemy_kbn_" + std::to_string(i)), -1) << i;
    // Only class 0 begins at level 1, in all five stats; classes 1 to 11 must be stored as 0.
    for (const char* family :
         {"key_seisan_lv_", "key_hp_lv_", "key_power_lv_", "key_hit_lv_", "key_ougi_lv_"}) {
        EXPECT_EQ(store.getInteger(std::string(family) + "0"), 1) << family;
        for (int c = 1; c < 12; ++c)
            EXPECT_EQ(store.getInteger(family + std::to_string(c)), 0) << family << c;
    }
}

// Plants a save, dumps the state right after loading, then plays on for over a minute and quits.
// The dump therefore tests loading, and the store opened at the end tests saving.
TEST(BattleStart, ReturningPlayerLoadsUnchangedAndIsSavedAMinuteLater) {
    support::ScratchDir data;
    {
        engine::Store store;
        ASSERT_TRUE(store.open(data.path()));
        store.setInteger("key_init_kbn", 1);
        // Coins and health are stored as doubles, which hold whole numbers exactly up to 2^53, so
        // the checks can compare them with integers.
        store.setDouble("key_goald", 12'345'678);
        store.setInteger("key_maou_kbn", 2);
        store.setDouble("key_maou_hp", 40'000'000);
        for (const char* family :
             {"key_seisan_lv_", "key_hp_lv_", "key_power_lv_", "key_hit_lv_", "key_ougi_lv_"})
            store.setInteger(std::string(family) + "0", 5);
        // A single odd value in one stat of one class, so that a mix-up of stat or class index
        // would show.
        store.setInteger("key_power_lv_3", 42);
        for (int i = 0; i < 30; ++i) store.setInteger("key_show_enemy_kbn_" + std::to_string(i), -1);
        store.setInteger("key_unit_higai_1", 4'321);
        store.setInteger("key_kidou_cnt", 30);
        store.setInteger("key_end_time", kClock);
        store.setInteger("key_last_ksk_time", kClock);
        store.setFloat("key_se_vol", 0.5f);
        store.setFloat("key_bgm_vol", 0.25f);
        ASSERT_TRUE(store.flush());
    }

    // The only dump comes before the 61 seconds, so lastDump returns the state as loaded and not
    // the one a minute later.
    auto run = runGame(data, "until-scene BattleScene\ndump\nrun 61\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dump = support::lastDump(run.out);
    ASSERT_TRUE(dump.is_object()) << run.out;
    const auto& state = dump["state"];
    EXPECT_EQ(state["init_kbn"], 1);
    EXPECT_EQ(state["maou_kbn"], 2);
    EXPECT_EQ(state["maou_hp"], 40'000'000);
    EXPECT_EQ(state["power_lv"][3], 42);
    EXPECT_EQ(state["seisan_lv"][0], 5);
    EXPECT_EQ(state["unit_higai"][1], 4'321);
    EXPECT_EQ(state["kidou_cnt"], 31);
    EXPECT_EQ(state["first_mess_kbn"], 0);

    const auto texts = shownTexts(dump);
    // The planted 4,321 must also reach the screen, with its thousands separator.
    EXPECT_TRUE(has(texts, " 倒下的伙伴: 4,321 人 "));
    // Coins may have risen by fallen units' rewards since the load, never fallen.
    EXPECT_GE(state["goald"].get<std::int64_t>(), 12'345'678);
    bool separated = false;
    // The coins may already have grown, so only the start of " 12,345,678" is matched; it holds up
    // to 12,399,999. rfind with position 0 accepts a match at the very beginning only.
    for (const auto& t : texts) separated = separated || t.rfind(" 12,3", 0) == 0;
    EXPECT_TRUE(separated);
    // The time-attack button beside the demon lord shows from the second demon lord on.
    bool button = false;
    // File and x position together pick out the button, and it must be visible as well.
    for (const auto& s : dump["sprites"])
        button = button || (s["file"] == "icon_set.png" && s["x"] == 42 && s["visible"].get<bool>());
    EXPECT_TRUE(button);

    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    // The script runs 61 seconds, so a save made after the full minute carries a time beyond
    // kClock + 60; the planted value alone would fail.
    EXPECT_GT(store.getInteger("key_end_time"), kClock + 60);
    EXPECT_EQ(store.getInteger("key_kidou_cnt"), 31);
    EXPECT_EQ(store.getInteger("key_power_lv_3"), 42);
    EXPECT_GE(store.getDouble("key_goald"), 12'345'678);
}

// Plants a demon lord number far outside the 0 to 8 accepted below. The game must still reach the
// battle and end normally.
TEST(BattleStart, CorruptStoredValueIsBroughtIntoRangeWithAMessage) {
    support::ScratchDir data;
    {
        engine::Store store;
        ASSERT_TRUE(store.open(data.path()));
        store.setInteger("key_init_kbn", 1);
        store.setInteger("key_maou_kbn", 99);
        store.setDouble("key_maou_hp", 5'000);
        store.setInteger("key_seisan_lv_0", 1);
        for (int i = 0; i < 30; ++i) store.setInteger("key_show_enemy_kbn_" + std::to_string(i), -1);
        ASSERT_TRUE(store.flush());
    }
    // The second played before the dump lets the battle work with the loaded value, so trouble
    // there would show in the exit code too.
    auto run = runGame(data, "until-scene BattleScene\nrun 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dump = support::lastDump(run.out);
    ASSERT_TRUE(dump.is_object()) << run.out;
    // Any number in range passes; the test does not fix which one replaces 99.
    const int kind = dump["state"]["maou_kbn"];
    EXPECT_GE(kind, 0);
    EXPECT_LE(kind, 8);
    // The message on standard error has to name the value concerned; its wording is left open.
    EXPECT_NE(run.err.find("maou_kbn"), std::string::npos) << run.err;
}

}  // namespace battle_start_test
}  // namespace
