// The opening story and the ending, played from the launch: a new player's way into the first
// battle, the crawl's length at both speeds, and the ending's way back to the last demon lord.

#include <gtest/gtest.h>

#include <string>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace story_scenes_run_test {

constexpr std::int64_t kClock = 1'700'000'000;
constexpr int kCrawlLength = 2500;

support::RunResult play(const support::ScratchDir& data, const std::string& script) {
    return support::runQuorvane(
        {"--headless", "--data", data.path(), "--seed", "5", "--clock", std::to_string(kClock)}, script);
}

// The first story line, found by its text; the crawl moves every line by the same step.
nlohmann::json firstLine(const nlohmann::json& dump) {
    for (const auto& label : dump["labels"])
        if (label["text"] == "世界突然出现了") return label;
    return {};
}

// Frames of the crawl already run when a dump was taken: the first line starts at y = -40.
int crawled(const nlohmann::json& dump) {
    const auto line = firstLine(dump);
    return line.is_null() ? -1 : static_cast<int>(line["y"].get<double>() + 40);
}

TEST(StoryScenesRun, ANewPlayerSeesTheOpeningThenTheFirstBattleWithItsIntroduction) {
    support::ScratchDir data;
    const auto run = play(data, "until-scene OpScene\ndump\nuntil-scene BattleScene 80\ndump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    const auto& opening = dumps[0];
    EXPECT_EQ(opening["scene"], "OpScene");
    EXPECT_EQ(opening["state"]["init_kbn"], 0);
    EXPECT_EQ(opening["music"]["file"], "bgm_op.mp3");
    ASSERT_FALSE(firstLine(opening).is_null());
    EXPECT_EQ(firstLine(opening)["x"], 32);

    const auto& battle = dumps[1];
    EXPECT_EQ(battle["scene"], "BattleScene");
    EXPECT_EQ(battle["state"]["first_mess_kbn"], 1);  // the introduction is up
}

// The crawl hands over to the transition scene on its last frame and not one frame before.
TEST(StoryScenesRun, TheCrawlEndsOnItsFrameAtBothSpeeds) {
    struct Case {
        const char* name;
        const char* hold;  // what the finger does before the crawl is counted
        int step;
    };
    for (const Case c : {Case{"normal", "", 1}, Case{"fast-forward held", "down 626 900\n", 4}}) {
        SCOPED_TRACE(c.name);
        support::ScratchDir data;
        std::string script = "until-scene OpScene\n";
        script += c.hold;
        script += "frames 1\ndump\n";
        const auto first = play(data, script + "quit\n");
        ASSERT_EQ(first.exitCode, 0) << first.err;
        const int done = crawled(support::lastDump(first.out));
        ASSERT_GT(done, 0);
        // From the dumped frame on, the crawl advances by `step` a frame until it reaches its length.
        const int left = (kCrawlLength - done + c.step - 1) / c.step;
        support::ScratchDir again;
        script += "frames " + std::to_string(left - 1) + "\ndump\nframes 1\ndump\nquit\n";
        const auto run = play(again, script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = support::dumpLines(run.out);
        ASSERT_EQ(dumps.size(), 3u) << run.out;
        EXPECT_EQ(crawled(dumps[0]), done);
        EXPECT_EQ(dumps[1]["scene"], "OpScene");
        EXPECT_EQ(dumps[2]["scene"], "TimeAttack");
    }
}

TEST(StoryScenesRun, TheFastForwardIsHeldOnlyWhileTheFingerIsOnIt) {
    support::ScratchDir data;
    const auto run =
        play(data,
             "until-scene OpScene\ndown 626 900\nframes 10\ndump\nmove 300 300\nframes 10\ndump\n"
             "move 626 900\nframes 10\ndump\nup 626 900\nframes 10\ndump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 4u) << run.out;
    const int steps[] = {4, 1, 4, 1};
    for (int k = 1; k < 4; ++k) EXPECT_EQ(crawled(dumps[k]) - crawled(dumps[k - 1]), 10 * steps[k]) << k;
}

TEST(StoryScenesRun, APlayerWhoQuitsDuringTheOpeningSeesItAgain) {
    support::ScratchDir data;
    const auto first = play(data, "until-scene OpScene\nrun 10\nbackground\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto second = play(data, "until-scene OpScene\ndump\nquit\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(support::lastDump(second.out)["scene"], "OpScene");
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    EXPECT_FALSE(store.has("key_init_kbn") && store.getInteger("key_init_kbn") != 0);
}

TEST(StoryScenesRun, TheEndingFollowsTheLastDemonLordAndATapLeadsBackToItAtFullStrength) {
    support::ScratchDir data;
    {
        engine::Store store;
        ASSERT_TRUE(store.open(data.path()));
        support::writeReturningPlayer(store, 12, kClock);
        store.setInteger("key_maou_kbn", 8);
        store.setDouble("key_maou_hp", 1);
        ASSERT_TRUE(store.flush());
    }
    // The last blow, the dialogue's five pages, then the third end button.
    std::string script = "until-scene BattleScene\nrun 45\n";
    for (int page = 0; page < 4; ++page) script += "tap 320 290\nframes 1\n";
    script +=
        "tap 320 280\nuntil-scene EdScene 20\ndump\nrun 30\ndump\ntap 320 568\nuntil-scene TimeAttack\n"
        "dump\nuntil-scene BattleScene\ndump\nquit\n";
    const auto run = play(data, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 4u) << run.out;

    EXPECT_EQ(dumps[0]["scene"], "EdScene");
    EXPECT_EQ(dumps[0]["music"]["file"], "bgm_ed.mp3");
    EXPECT_EQ(dumps[1]["scene"], "EdScene");  // it waits for the tap
    EXPECT_EQ(dumps[2]["scene"], "TimeAttack");
    const auto& battle = dumps[3];
    EXPECT_EQ(battle["scene"], "BattleScene");
    EXPECT_EQ(battle["state"]["maou_kbn"], 8);
    EXPECT_EQ(battle["state"]["maou_hp"], battle["state"]["maou_hp_max"]);
    EXPECT_GT(battle["state"]["maou_hp"].get<double>(), 1);
    EXPECT_EQ(battle["state"]["time_attack_kbn"], 0);
}

}  // namespace story_scenes_run_test
}  // namespace
