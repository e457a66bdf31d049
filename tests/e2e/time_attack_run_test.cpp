// The time-attack race played from the field as a player taps it: the two boxes, the entry save,
// the fixed army against the time demon lord, the clock, the best time, and the way back to a
// main game that is exactly as it was.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/store.hpp"
#include "modes/time_attack_mode.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace time_attack_run_test {

constexpr std::int64_t kClock = 1'700'000'000;
constexpr std::int64_t kTimeMaouHp = 3'333'333'333;

// Where a player taps: the race button beside the demon lord, the boxes' two buttons, the
// briefing's close button, and the result page's tap that brings up the end-of-battle buttons
// followed by the third of them.
constexpr const char* kRaceButton = "tap 42 889\nframes 1\n";
constexpr const char* kBoxFirst = "tap 320 578\n";
constexpr const char* kBoxSecond = "tap 320 458\nframes 1\n";
constexpr const char* kCloseBriefing = "tap 320 130\nframes 1\n";
constexpr const char* kNormalMode = "tap 320 290\nframes 1\ntap 320 280\n";
// Into the race: the start box, its first button, the transition scene, the race's battle.
const std::string kEnter = std::string("until-scene BattleScene\n") + kRaceButton + kBoxFirst +
                           "until-scene TimeAttack\nuntil-scene BattleScene\n";
// Long enough for the fixed army, untouched by the player, to empty the time demon lord's HP (it
// takes 10 to 14 minutes), with the result page up.
constexpr const char* kWholeRace = "run 1200\n";

// A player past the first demon lord, with coins, levels and a monster standing.
void writeMidGame(const support::ScratchDir& data, std::int64_t best = -100) {
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    support::writeReturningPlayer(store, 4, kClock);
    store.setInteger("key_maou_kbn", 1);
    store.setDouble("key_maou_hp", 5'000'000);
    store.setDouble("key_goald", 123'456);
    store.setInteger("key_seisan_lv_2", 7);
    store.setInteger("key_show_enemy_kbn_0", 5);
    if (best != -100) store.setInteger("key_time_attack_best", best);
    ASSERT_TRUE(store.flush());
}

support::RunResult play(const support::ScratchDir& data, const std::string& script) {
    return support::runQuorvane(
        {"--headless", "--data", data.path(), "--seed", "3", "--clock", std::to_string(kClock)}, script);
}

std::map<std::string, engine::Store::Value> storeOf(const support::ScratchDir& data) {
    engine::Store store;
    EXPECT_TRUE(store.open(data.path()));
    return store.values();
}

bool hasLabel(const nlohmann::json& dump, const std::string& text) {
    for (const auto& label : dump["labels"])
        if (label["text"] == text && label["visible"].get<bool>()) return true;
    return false;
}

std::string elapsedLabel(const nlohmann::json& dump) {
    for (const auto& label : dump["labels"]) {
        const std::string text = label["text"];
        if (text.rfind(" 经过时间:", 0) == 0) return text;
    }
    return {};
}

TEST(TimeAttackRun, TheBoxesOpenFromTheFieldAndTheirSecondButtonClosesThem) {
    support::ScratchDir data;
    writeMidGame(data);
    std::string script = "until-scene BattleScene\n";
    script += kRaceButton;
    script += "dump\n";
    script += kBoxSecond;
    script += "dump\nquit\n";
    const auto run = play(data, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    EXPECT_EQ(dumps[0]["battle"]["modalKbn"], 1000);
    for (const char* text : {"确认开始限时讨伐吗？", "保存现在的状态。", "开始", "停止"})
        EXPECT_TRUE(hasLabel(dumps[0], text)) << text;
    EXPECT_EQ(dumps[1]["battle"]["modalKbn"], 0);
    EXPECT_FALSE(hasLabel(dumps[1], "确认开始限时讨伐吗？"));
    EXPECT_EQ(dumps[1]["state"]["time_attack_kbn"], 0);
    EXPECT_EQ(dumps[1]["scene"], "BattleScene");
}

TEST(TimeAttackRun, BeforeTheFirstDemonLordFallsTheRaceButtonIsNotThere) {
    support::ScratchDir data;
    {
        engine::Store store;
        ASSERT_TRUE(store.open(data.path()));
        support::writeReturningPlayer(store, 4, kClock);
        ASSERT_TRUE(store.flush());
    }
    std::string script = "until-scene BattleScene\n";
    script += kRaceButton;
    script += "dump\nquit\n";
    const auto run = play(data, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dump = support::lastDump(run.out);
    EXPECT_EQ(dump["battle"]["modalKbn"], 0);
    EXPECT_FALSE(hasLabel(dump, "确认开始限时讨伐吗？"));
}

TEST(TimeAttackRun, TheRaceHasItsArmyAndDemonLordAndItsClockStartsWithTheBriefingsClose) {
    support::ScratchDir data;
    writeMidGame(data);
    std::string script = kEnter + "dump\nrun 5\ndump\n" + kCloseBriefing + "dump\nframes 59\ndump\n";
    script += kRaceButton;  // the end box, answered "继续"
    script += "dump\n";
    script += kBoxSecond;
    script += "dump\nquit\n";
    const auto run = play(data, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 6u) << run.out;

    const auto& entered = dumps[0];
    const auto& state = entered["state"];
    EXPECT_EQ(state["time_attack_kbn"], 1);
    for (const char* family : {"seisan_lv", "hp_lv", "power_lv", "hit_lv", "ougi_lv"})
        for (const auto& level : state[family]) EXPECT_EQ(level, 10) << family;
    for (const auto& skill : state["skill_kbn"]) EXPECT_EQ(skill, 0);
    EXPECT_EQ(state["maou_hp"], kTimeMaouHp);
    EXPECT_EQ(state["maou_hp_max"], kTimeMaouHp);
    EXPECT_EQ(state["goald"], 0);
    EXPECT_EQ(state["ougi_cnt"], 0);
    EXPECT_TRUE(entered["battle"]["enemies"].empty());
    EXPECT_TRUE(entered["battle"]["units"].empty());
    bool timeMaou = false;
    for (const auto& sprite : entered["sprites"])
        if (sprite["file"] == "maou0.png" && sprite["x"] == 120 && sprite["y"] == 528) timeMaou = true;
    EXPECT_TRUE(timeMaou);
    EXPECT_TRUE(hasLabel(entered, " 关闭 "));
    EXPECT_EQ(elapsedLabel(entered), " 经过时间:0秒 ");

    // The briefing holds the clock.
    EXPECT_EQ(dumps[1]["battle"]["taStarted"], 0);
    EXPECT_EQ(dumps[1]["battle"]["elapsedSec"], 0);
    EXPECT_TRUE(dumps[1]["battle"]["units"].empty());

    // Closing it recruits one of each class and starts the clock in the same frame.
    const auto& started = dumps[2];
    EXPECT_EQ(started["battle"]["taStarted"], 1);
    EXPECT_EQ(started["battle"]["units"].size(), 12u);
    EXPECT_EQ(started["music"]["file"], "bgm_1.mp3");
    float clock = 1.0f / 60;
    EXPECT_EQ(started["battle"]["elapsedSec"].get<float>(), clock);
    for (int k = 0; k < 59; ++k) clock += 1.0f / 60;
    EXPECT_EQ(dumps[3]["battle"]["elapsedSec"].get<float>(), clock);
    EXPECT_EQ(elapsedLabel(dumps[3]), " 经过时间:" + TimeAttackMode::timeText(clock) + "秒 ");

    EXPECT_EQ(dumps[4]["battle"]["modalKbn"], 900);
    EXPECT_TRUE(hasLabel(dumps[4], "确认结束游戏吗？"));
    EXPECT_EQ(dumps[5]["battle"]["modalKbn"], 0);
    EXPECT_EQ(dumps[5]["state"]["time_attack_kbn"], 1);
}

// The store as the entry save left it, for comparing with what a race leaves behind.
std::map<std::string, engine::Store::Value> storeAtEntry() {
    support::ScratchDir data;
    writeMidGame(data);
    const auto run = play(data, kEnter + "quit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return storeOf(data);
}

TEST(TimeAttackRun, AWholeRaceKeepsItsBestAndLeavesTheMainGameAsItWas) {
    const auto entry = storeAtEntry();
    // The entry save wrote the main game as it stood.
    ASSERT_EQ(entry.count("key_goald"), 1u);
    EXPECT_GE(std::get<double>(entry.at("key_goald")), 123'456);
    EXPECT_EQ(std::get<std::int64_t>(entry.at("key_show_enemy_kbn_0")), 5);

    support::ScratchDir data;
    writeMidGame(data);
    // A race run to its end, with the game sent to the background and back along the way.
    std::string script =
        kEnter + kCloseBriefing + "run 300\nbackground\nforeground\n" + kWholeRace + "dump\n";
    const auto raced = play(data, script + "background\nquit\n");
    ASSERT_EQ(raced.exitCode, 0) << raced.err;
    const auto result = support::lastDump(raced.out);
    EXPECT_EQ(result["state"]["maou_hp"], 0);
    EXPECT_EQ(result["battle"]["taosuFlag"], 1);
    const float seconds = result["battle"]["elapsedSec"].get<float>();
    const int g = TimeAttackMode::hundredths(seconds);
    EXPECT_TRUE(hasLabel(result, " 时限内完成！ "));
    EXPECT_TRUE(hasLabel(result, " 完成时间 : " + TimeAttackMode::timeText(seconds) + " 秒 "));
    EXPECT_EQ(result["state"]["time_attack_best"], g);

    // Nothing of the main game was written through the race: only the best time is new.
    auto after = storeOf(data);
    ASSERT_EQ(after.count("key_time_attack_best"), 1u);
    EXPECT_EQ(std::get<std::int64_t>(after.at("key_time_attack_best")), g);
    after.erase("key_time_attack_best");
    EXPECT_EQ(after, entry);

    // The way back: the normal battle is rebuilt from the store.
    support::ScratchDir back;
    writeMidGame(back);
    const auto returned =
        play(back, script + kNormalMode + "until-scene TimeAttack\nuntil-scene BattleScene\ndump\nquit\n");
    ASSERT_EQ(returned.exitCode, 0) << returned.err;
    const auto dump = support::lastDump(returned.out);
    const auto& state = dump["state"];
    EXPECT_EQ(state["time_attack_kbn"], 0);
    EXPECT_EQ(state["maou_kbn"], 1);
    EXPECT_EQ(state["maou_hp"], 5'000'000);
    // The coins saved on entry, and what the time away from the main game pays on return.
    EXPECT_GT(state["goald"].get<double>(), std::get<double>(entry.at("key_goald")));
    EXPECT_EQ(state["seisan_lv"][2], 7);
    EXPECT_EQ(state["seisan_lv"][5], 0);
    EXPECT_EQ(state["show_enemy_kbn"][0], 5);
    EXPECT_EQ(state["time_attack_best"], g);
}

// The same race (same seed, same taps) against the best times a store may hold.
TEST(TimeAttackRun, TheBestTimeIsKeptOnlyWhenBeaten) {
    support::ScratchDir probe;
    writeMidGame(probe);
    const auto first = play(probe, kEnter + kCloseBriefing + kWholeRace + "dump\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const int g = support::lastDump(first.out)["state"]["time_attack_best"];
    ASSERT_GE(g, 5);

    struct Case {
        const char* name;
        std::int64_t stored;
        std::int64_t kept;
    };
    const Case cases[] = {
        {"no best yet", 0, g},         {"a best that cannot be beaten", 100, 100},
        {"the same time again", g, g}, {"a best that can", g + 1, g},
        {"1..4 counts as none", 4, g}, {"an edited negative", -7, g},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::ScratchDir data;
        writeMidGame(data, c.stored);
        const auto run = play(data, kEnter + kCloseBriefing + kWholeRace + "dump\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(support::lastDump(run.out)["state"]["time_attack_best"], c.kept);
        EXPECT_EQ(storeOf(data).at("key_time_attack_best"), engine::Store::Value{c.kept});
    }
}

TEST(TimeAttackRun, LeavingEarlyThroughTheEndBoxStoresNoTimeAndRestoresTheMainGame) {
    const auto entry = storeAtEntry();
    support::ScratchDir data;
    writeMidGame(data);
    std::string script = kEnter + kCloseBriefing + "run 60\n" + kRaceButton + "dump\n" + kBoxFirst +
                         "until-scene TimeAttack\nuntil-scene BattleScene\ndump\nquit\n";
    const auto run = play(data, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    EXPECT_EQ(dumps[0]["battle"]["modalKbn"], 900);
    const auto& state = dumps[1]["state"];
    EXPECT_EQ(state["time_attack_kbn"], 0);
    EXPECT_EQ(state["time_attack_best"], 0);
    EXPECT_EQ(state["maou_hp"], 5'000'000);
    EXPECT_EQ(state["show_enemy_kbn"][0], 5);
    EXPECT_EQ(storeOf(data), entry);
}

}  // namespace time_attack_run_test
}  // namespace
