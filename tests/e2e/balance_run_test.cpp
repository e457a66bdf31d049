// The balance tool's course of a short span against the same span played by quorvane from the
// script the tool wrote: every CSV row is what a dump shows at that moment.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace balance_run_test {

// The balance tool's start: a new player's first battle, its clock and seed.
constexpr std::int64_t kClock = 1'700'000'000;

// Splits lines at plain commas, with no quoting, and keeps the header as row 0. Cells stay text;
// the test converts the columns it compares.
std::vector<std::vector<std::string>> readCsv(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream fields(line);
        std::string cell;
        while (std::getline(fields, cell, ',')) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// Copies the stream buffer whole, so the line breaks that separate the script's commands survive.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adds a dump's array in 64 bits, to set its entries against the single total in a CSV column.
std::int64_t sum(const nlohmann::json& values) {
    std::int64_t total = 0;
    for (const auto& v : values) total += v.get<std::int64_t>();
    return total;
}

// The tool plays the span first and writes both a CSV and a script. The script then drives the
// headless game from a store prepared with the same clock and seed, and the CSV rows are compared
// with the dumps by position. A difference means that the tool and the game no longer play alike.
TEST(BalanceRun, CourseMatchesTheSameSpanPlayedByTheHeadlessRunner) {
    for (const char* strategy : {"cheapest", "skills"}) {
        SCOPED_TRACE(strategy);
        // Separate folders keep the tool's save away from the game's. Being declared inside the
        // loop, they are new for the second strategy too.
        support::ScratchDir files, toolData, data;
        support::RunRequest tool;
        tool.program = QUORVANE_BALANCE_BINARY;
        // 0.05 hours are 180 seconds; sampled at 0, 20, ... 180 they give ten rows. The seed must
        // match the one passed to the game below.
        tool.args = {"--strategy", strategy,
                     "--hours",    "0.05",
                     "--sample",   "20",
                     "--taps",     "4",
                     "--seed",     "1",
                     "--data",     toolData.path(),
                     "--out",      files.file("course.csv"),
                     "--script",   files.file("course.script")};
        const auto ran = support::runQuorvane(tool);
        ASSERT_EQ(ran.exitCode, 0) << ran.err;

        {
            // The block ends this store's life before the game process opens the same folder.
            engine::Store store;
            ASSERT_TRUE(store.open(data.path()));
            support::writeReturningPlayer(store, 1, kClock);
            ASSERT_TRUE(store.flush());
        }
        const auto played = support::runQuorvane(
            {"--headless", "--data", data.path(), "--seed", "1", "--clock", std::to_string(kClock)},
            readFile(files.file("course.script")));
        ASSERT_EQ(played.exitCode, 0) << played.err;

        const auto rows = readCsv(files.file("course.csv"));
        const auto dumps = support::dumpLines(played.out);
        ASSERT_EQ(rows.front(),
                  (std::vector<std::string>{"seconds", "coins", "levels", "production", "skills", "classes",
                                            "maou", "maou_hp", "defeats", "spent", "units"}));
        // Rows every 20 s of the 3 minutes, both ends included.
        ASSERT_EQ(rows.size(), 1 + 10u);
        // The header has no dump, so 11 rows go with 10 dumps.
        ASSERT_EQ(dumps.size(), rows.size() - 1);
        // The span does not begin at frame 0, so frames are counted from the first dump.
        const std::int64_t firstFrame = dumps[0]["frame"];
        // Starts after the header, which is why row i belongs to dump i - 1.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i][0]);
            const auto& r = rows[i];
            const auto& state = dumps[i - 1]["state"];
            const auto& battle = dumps[i - 1]["battle"];
            // At 60 frames a second, the row for 20 seconds must lie 1,200 frames after the first
            // dump.
            EXPECT_EQ(std::stod(r[0]) * 60,
                      static_cast<double>(dumps[i - 1]["frame"].get<std::int64_t>() - firstFrame));
            EXPECT_EQ(std::stoll(r[1]), state["goald"].get<std::int64_t>());
            // The levels column totals all five stats, production included; the next column
            // repeats production alone.
            EXPECT_EQ(std::stoll(r[2]), sum(state["seisan_lv"]) + sum(state["hp_lv"]) +
                                            sum(state["power_lv"]) + sum(state["hit_lv"]) +
                                            sum(state["ougi_lv"]));
            EXPECT_EQ(std::stoll(r[3]), sum(state["seisan_lv"]));
            EXPECT_EQ(std::stoll(r[4]), sum(state["skill_kbn"]));
            EXPECT_EQ(std::stoll(r[6]), state["maou_kbn"].get<std::int64_t>());
            EXPECT_EQ(std::stoll(r[7]), state["maou_hp"].get<std::int64_t>());
            // The classes, defeats and spent columns are not compared with the dump; spent is
            // looked at after the loop.
            EXPECT_EQ(std::stoll(r[10]), battle["battleCnt"].get<std::int64_t>());
        }
        // The span is one in which the player bought and the demon lord was hurt.
        EXPECT_GT(std::stoll(rows.back()[9]), 0);
        // Row 1 is the first sample, so this compares the health at the two ends of the span.
        // Without this and the check on spending, a span in which nothing happened could pass too.
        EXPECT_LT(std::stoll(rows.back()[7]), std::stoll(rows[1][7]));
    }
}

// Both refusals give exit code 2, so the second run is also told by its message. The planted coins
// show that the refusal left the save alone.
TEST(BalanceRun, RefusesAnUnknownStrategyAndAFolderWithASave) {
    support::ScratchDir data;
    support::RunRequest tool;
    tool.program = QUORVANE_BALANCE_BINARY;
    // The folder is still empty here, so the strategy name is the only thing to refuse.
    tool.args = {"--strategy", "hoarding", "--data", data.path()};
    EXPECT_EQ(support::runQuorvane(tool).exitCode, 2);
    {
        engine::Store store;
        ASSERT_TRUE(store.open(data.path()));
        store.setInteger("key_goald", 77);
        ASSERT_TRUE(store.flush());
    }
    tool.args = {"--strategy", "cheapest", "--hours", "0.01", "--data", data.path()};
    const auto refused = support::runQuorvane(tool);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("already holds a save"), std::string::npos) << refused.err;
    // A new store reads the value back from the folder, not from the memory of the one that wrote
    // it.
    engine::Store store;
    store.open(data.path());
    EXPECT_EQ(store.getInteger("key_goald"), 77);
}

}  // namespace balance_run_test
}  // namespace
