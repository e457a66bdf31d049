// A recorded run played back: the same dumps at the same frames and the same saved store, from a
// folder that held nothing; and replay files that are not well formed are refused, never played.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"
#include "support/store_contents.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace replay_run_test {

constexpr std::int64_t kClock = 1'700'000'000;

// Taps on the field (recruits), a held touch, a trip to the background across a jump of the
// clock (coins for the time away), the clock set outright, and the run ending in the background
// (a save).
const char* const kScript =
    "run 4\n"
    "tap 320 480\ntap 100 300\ndown 320 500\nmove 330 520\nup 330 520\n"
    "run 2.5\n"
    "dump\n"
    "background\n"
    "clock +3600\n"
    "foreground\n"
    "run 3\n"
    "tap 320 480\ntap 320 480\n"
    "clock 1700010000\n"
    "frames 30\n"
    "dump\n"
    "background\n"
    "frames 1\n"
    "dump\n";

void prepare(const support::ScratchDir& data) {
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    support::writeReturningPlayer(store, 3, kClock);
    store.setDouble("key_goald", 5000);
    ASSERT_TRUE(store.flush());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

support::RunResult replay(const std::string& file, const std::string& dataDir) {
    return support::runQuorvane({"--replay", file, "--data", dataDir}, "");
}

class ReplayRun : public ::testing::Test {
  protected:
    void SetUp() override {
        prepare(recorded);
        recordFile = files.file("run.replay");
        run = support::runQuorvane({"--headless", "--data", recorded.path(), "--seed", "9", "--clock",
                                    std::to_string(kClock), "--record", recordFile},
                                   kScript);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }

    support::ScratchDir recorded, files;
    std::string recordFile;
    support::RunResult run;
};

TEST_F(ReplayRun, PlaysBackToTheSameDumpsAndStore) {
    support::ScratchDir fresh;
    const auto played = replay(recordFile, fresh.path());
    ASSERT_EQ(played.exitCode, 0) << played.err;

    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 3u);
    // The taps recruited and the time away paid: the run is one a lost input would change.
    EXPECT_GT(dumps[0]["battle"]["battleCnt"].get<int>(), 0);
    EXPECT_GT(dumps[1]["state"]["goald"].get<double>(), dumps[0]["state"]["goald"].get<double>());
    EXPECT_EQ(dumps[1]["clock"], 1700010000);
    EXPECT_EQ(played.out, run.out);
    EXPECT_EQ(support::storeContents(fresh.path()), support::storeContents(recorded.path()));
}

TEST_F(ReplayRun, KeepsEveryInputOnTheFrameItReachedTheGame) {
    const std::string text = readFile(recordFile);
    for (const char* record :
         {"\n240 touch began 0 320 480\n", "\n240 touch moved 0 330 520\n", "\n390 now background\n",
          "\n390 clock +3600\n", "\n390 now foreground\n", "\n570 touch ended 0 320 480\n",
          "\n570 clock 1700010000\n570 frames 30 ", "\n601 dump\n601 end\n"})
        EXPECT_NE(text.find(record), std::string::npos) << record << " not in\n"
                                                        << text.substr(text.find("\n0 "));
}

// A whole time-attack race recorded and played back: the same completion time and best time.
TEST(ReplayRace, ARecordedRaceReplaysToTheSameCompletionTime) {
    support::ScratchDir recorded, fresh, files;
    prepare(recorded);
    {
        engine::Store store;
        ASSERT_TRUE(store.open(recorded.path()));
        store.setInteger("key_maou_kbn", 1);
        ASSERT_TRUE(store.flush());
    }
    const std::string file = files.file("race.replay");
    // The race button, the start box's first button, the briefing's close, then taps that recruit
    // along the way until the time demon lord falls and the result page is up.
    std::string script =
        "until-scene BattleScene\ntap 42 889\nframes 1\ntap 320 578\nuntil-scene TimeAttack\n"
        "until-scene BattleScene\ntap 320 130\nframes 1\n";
    for (int k = 0; k < 40; ++k) script += "run 30\ntap 320 480\n";
    script += "dump\n";
    const auto run = support::runQuorvane({"--headless", "--data", recorded.path(), "--seed", "4", "--clock",
                                           std::to_string(kClock), "--record", file},
                                          script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto raced = support::lastDump(run.out);
    ASSERT_EQ(raced["state"]["maou_hp"], 0);
    ASSERT_GE(raced["state"]["time_attack_best"].get<int>(), 5);

    const auto played = replay(file, fresh.path());
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const auto again = support::lastDump(played.out);
    EXPECT_EQ(again["battle"]["elapsedSec"], raced["battle"]["elapsedSec"]);
    EXPECT_EQ(again["state"]["time_attack_best"], raced["state"]["time_attack_best"]);
    EXPECT_EQ(played.out, run.out);
    EXPECT_EQ(support::storeContents(fresh.path()), support::storeContents(recorded.path()));
}

// A replay that ends at the end of a run that printed no last dump prints one there.
TEST_F(ReplayRun, EndsWithADumpWhenTheRunDidNot) {
    support::ScratchDir fresh;
    const std::string file = files.file("cut.replay");
    std::string text = readFile(recordFile);
    text.replace(text.rfind("601 dump\n"), 9, "");
    writeFile(file, text);
    const auto played = replay(file, fresh.path());
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.out, run.out);
}

TEST_F(ReplayRun, NeverPlaysOverASave) {
    prepare(files);
    const std::string before = support::storeContents(files.path());
    const auto played = replay(recordFile, files.path());
    EXPECT_EQ(played.exitCode, 2);
    EXPECT_NE(played.err.find("holds one"), std::string::npos) << played.err;
    EXPECT_EQ(support::storeContents(files.path()), before);
}

struct Corruption {
    const char* what;
    std::string from, to;  // the first `from` in the recorded file becomes `to`
    const char* said;      // a piece of the message
};

TEST_F(ReplayRun, RefusesMalformedFiles) {
    const std::string good = readFile(recordFile);
    const std::vector<Corruption> cases = {
        {"another format", "quorvane-replay 1", "quorvane-replay 2", "not a replay file"},
        {"a header that is no JSON", "{\"clock\"", "[\"clock\"", "not a JSON object"},
        {"a clock past the year 9999", "\"clock\":1700000000.0", "\"clock\":1e300", "clock"},
        {"a store value that is text", "\"key_goald\":5000.0", "\"key_goald\":\"lots\"", "key_goald"},
        {"an unknown record", "390 now foreground", "390 now sideways", "background"},
        {"a record no one knows", "600 dump", "600 jump", "unknown record"},
        {"a frame number out of order", "390 now background", "389 now background", "389"},
        {"a step that is no number", "240 frames 150 0.016666666666666666", "240 frames 150 nan", "STEP"},
        {"a negative count", "0 frames 240", "0 frames -240", "COUNT"},
        {"a touch beyond a float", "320 500", "1e39 500", "touch"},
        {"records after the end", "601 end\n", "601 end\n601 dump\n", "after the end"},
        {"no end record", "601 end\n", "", "without its end record"},
        {"a file cut in a line", "601 dump\n601 end\n", "601 du", "\"601 du\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = good;
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const std::string file = files.file("bad.replay");
        writeFile(file, text);
        support::ScratchDir fresh;
        const auto played = replay(file, fresh.path());
        EXPECT_EQ(played.exitCode, 2) << played.err;
        EXPECT_FALSE(played.signaled);
        EXPECT_NE(played.err.find("refused"), std::string::npos) << played.err;
        EXPECT_NE(played.err.find(c.said), std::string::npos) << played.err;
        EXPECT_EQ(played.out, "");
        EXPECT_FALSE(std::filesystem::exists(fresh.file("save.db")));
    }
}

TEST(ReplayOptions, ReplayTakesNothingTheFileDecides) {
    support::ScratchDir data;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--replay", "x", "--seed", "1"},
                                                 {"--replay", "x", "--clock", "5"},
                                                 {"--replay", "x", "--script", "y"},
                                                 {"--replay", "x", "--record", "y"},
                                                 {"--record"}}) {
        auto all = args;
        all.insert(all.end(), {"--data", data.path()});
        const auto r = support::runQuorvane(all, "");
        EXPECT_EQ(r.exitCode, 2) << args[0] << ' ' << args.back();
        EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
    }
}

}  // namespace replay_run_test
}  // namespace
