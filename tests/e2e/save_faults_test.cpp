// Saves that must survive what the world does to them: a lost first-battle flag, clocks set
// forward and back, the ends of the clock's range, and inputs that are not what they claim.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/store.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace save_faults_test {

constexpr std::int64_t kClock = 1'700'000'000;
constexpr std::int64_t kYear2100 = 4'102'444'800;
constexpr double kCoins = 5000;

support::RunResult play(const support::ScratchDir& data, const std::string& script,
                        std::vector<std::string> extraArgs = {}) {
    support::RunRequest req;
    req.args = {"--headless", "--data", data.path(), "--seed", "5", "--clock", std::to_string(kClock)};
    req.args.insert(req.args.end(), extraArgs.begin(), extraArgs.end());
    req.script = script;
    req.timeout = std::chrono::seconds(20);
    return support::runQuorvane(req);
}

int linesWith(const std::string& text, const std::string& what) {
    int n = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (text.substr(start, end - start).find(what) != std::string::npos) ++n;
        start = end + 1;
    }
    return n;
}

// A returning player four classes in, with coins and one class raised.
void writeProgress(const support::ScratchDir& data) {
    engine::Store store;
    ASSERT_TRUE(store.open(data.path()));
    support::writeReturningPlayer(store, 4, kClock);
    store.setDouble("key_goald", kCoins);
    store.setInteger("key_seisan_lv_1", 3);
    ASSERT_TRUE(store.flush());
}

void execSql(const support::ScratchDir& data, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(data.file("save.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// What a later launch reads from the store.
std::map<std::string, engine::Store::Value> stored(const support::ScratchDir& data) {
    engine::Store store;
    EXPECT_TRUE(store.open(data.path()));
    return store.values();
}

std::int64_t storedInteger(const support::ScratchDir& data, const std::string& key) {
    const auto values = stored(data);
    const auto it = values.find(key);
    if (it == values.end()) return 0;
    if (const auto* i = std::get_if<std::int64_t>(&it->second)) return *i;
    return static_cast<std::int64_t>(std::get<double>(it->second));
}

// ---- the first-battle flag ----

struct LostFlagCase {
    const char* name;
    const char* sql;
};

void PrintTo(const LostFlagCase& c, std::ostream* os) {
    *os << c.name;
}

class LostInitFlag : public testing::TestWithParam<LostFlagCase> {};

// The flag alone says nothing of the progress around it: a store with progress is a returning
// player's, and the launch must not write a new player's values over it.
TEST_P(LostInitFlag, AStoreWithProgressIsAReturningPlayersAndKeepsItsGame) {
    support::ScratchDir data;
    writeProgress(data);
    execSql(data, GetParam().sql);

    const auto run = play(data, "until-scene BattleScene 10\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dump = support::lastDump(run.out);
    EXPECT_EQ(dump["state"]["init_kbn"], 1);
    EXPECT_EQ(dump["state"]["first_mess_kbn"], 0) << "no introduction for a returning player";
    EXPECT_EQ(dump["state"]["seisan_lv"][1], 3);
    EXPECT_GE(dump["state"]["goald"].get<double>(), kCoins);
    EXPECT_EQ(linesWith(run.err, "key_init_kbn"), 1) << run.err;

    EXPECT_EQ(storedInteger(data, "key_init_kbn"), 1) << "the repair is kept";
    EXPECT_EQ(storedInteger(data, "key_goald"), kCoins);
    EXPECT_EQ(storedInteger(data, "key_seisan_lv_1"), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, LostInitFlag,
                         testing::Values(LostFlagCase{"missing", "DELETE FROM kv WHERE key='key_init_kbn'"},
                                         LostFlagCase{"two",
                                                      "UPDATE kv SET value=2 WHERE key='key_init_kbn'"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The other side of the same rule: a new player who left during the introduction has only the
// first-run values, and stays a new player.
TEST(LostInitFlag, ANewPlayersFirstRunValuesAreNoProgress) {
    support::ScratchDir data;
    // The way in passes through the opening story.
    ASSERT_EQ(play(data, "until-scene BattleScene\n").exitCode, 0);
    const auto run = play(data, "until-scene BattleScene\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(support::lastDump(run.out)["state"]["first_mess_kbn"], 1);
    EXPECT_EQ(run.err.find("key_init_kbn"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("progress"), std::string::npos) << run.err;
}

// ---- time stamps from a clock once set forward ----

TEST(FutureTimes, StampsAfterNowBecomeNowAtLoadSoChargesComeAgain) {
    support::ScratchDir data;
    writeProgress(data);
    {
        engine::Store store;
        ASSERT_TRUE(store.open(data.path()));
        for (const char* key :
             {"key_last_ksk_time", "key_end_time", "key_twitter_time", "key_line_time", "key_login_time"})
            store.setInteger(key, kYear2100);
        ASSERT_TRUE(store.flush());
    }
    // One charge per 1800 s, granted by the minute's periodic command.
    const auto run = play(data, "until-scene BattleScene 10\ndump\nrun 1860\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = support::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    const auto& state = dumps[0]["state"];
    const std::int64_t at = dumps[0]["clock"];
    for (const char* field : {"last_ksk_time", "twitter_time", "line_time", "login_time"}) {
        SCOPED_TRACE(field);
        EXPECT_GE(state[field].get<std::int64_t>(), kClock);
        EXPECT_LE(state[field].get<std::int64_t>(), at);
    }
    EXPECT_EQ(linesWith(run.err, "is after now"), 5) << run.err;
    EXPECT_EQ(dumps[1]["state"]["ksk_cnt"], 1);
    EXPECT_LE(storedInteger(data, "key_end_time"), dumps[1]["clock"].get<std::int64_t>());
}

TEST(FutureTimes, AClockSetBackWhileAwayIsMetOnReturn) {
    support::ScratchDir data;
    writeProgress(data);
    const std::int64_t dayEarlier = kClock - 86'400;
    const auto run = play(data, "until-scene BattleScene 10\nbackground\nclock " +
                                    std::to_string(dayEarlier) + "\nforeground\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dump = support::lastDump(run.out);
    EXPECT_EQ(dump["state"]["last_ksk_time"], dayEarlier);
    // The launch's daily login bonus stamped login_time, which is now a day ahead as well.
    EXPECT_EQ(linesWith(run.err, "is after now"), 3)
        << "the charge base, the login bonus and the last save's stamp: " << run.err;
}

// ---- the clock's range ----

struct ClockCase {
    const char* name;
    std::vector<std::string> args;
    std::string script;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockRange : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockRange, TimesOutsideTheGamesRangeAreMalformed) {
    support::ScratchDir data;
    const auto run = play(data, GetParam().script, GetParam().args);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("253402300799"), std::string::npos) << "the message names the range: " << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClockRange,
    testing::Values(ClockCase{"start_at_2_63", {"--clock", "9223372036854775807"}, "dump\n"},
                    ClockCase{"start_one_past", {"--clock", "253402300800"}, "dump\n"},
                    ClockCase{"set_one_past", {}, "clock 253402300800\n"},
                    ClockCase{"step_past", {}, "clock 253402300000\nclock +800\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClockRange, TheLastSecondsOfTheRangeStillPlayAndSave) {
    support::ScratchDir data;
    writeProgress(data);
    const auto run =
        play(data, "until-scene BattleScene 10\nrun 10\nbackground\ndump\n", {"--clock", "253402300790"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(support::lastDump(run.out)["clock"], 253'402'300'799);
    EXPECT_EQ(linesWith(run.err, "clock:"), 1) << "the refused frames say so once: " << run.err;
    EXPECT_EQ(storedInteger(data, "key_end_time"), 253'402'300'799);
}

// ---- inputs that are not what they claim ----

struct BadInputCase {
    const char* name;
    std::vector<std::string> args;
    std::string script;
    int exitCode;
    const char* message;  // a part of the one line that explains
};

void PrintTo(const BadInputCase& c, std::ostream* os) {
    *os << c.name;
}

class BadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, IsRefusedPromptlyWithOneLine) {
    support::ScratchDir data;
    std::vector<std::string> args = GetParam().args;
    for (auto& a : args)
        if (a == "DATA") a = data.path();
    const auto run = play(data, GetParam().script, args);
    ASSERT_FALSE(run.timedOut) << "hung";
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
    EXPECT_EQ(linesWith(run.err, GetParam().message), 1) << run.err;
    if (run.exitCode == 0) {
        EXPECT_EQ(support::lastDump(run.out)["scene"], "LoadSplash") << "the game runs on";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    testing::Values(
        BadInputCase{"settings_dev_zero", {"--settings", "/dev/zero"}, "frames 1\ndump\n", 0, "larger than"},
        BadInputCase{
            "settings_dev_urandom", {"--settings", "/dev/urandom"}, "frames 1\ndump\n", 0, "larger than"},
        BadInputCase{"script_folder", {"--script", "DATA"}, "", 2, "is a folder"},
        BadInputCase{"script_dev_zero", {"--script", "/dev/zero"}, "", 2, "longer than"},
        BadInputCase{"tap_beyond_float", {}, "tap 1e39 1e39\n", 2, "range of a float"}),
    [](const auto& info) { return std::string(info.param.name); });

// The count the game itself stops at is a value it saves, not damage.
TEST(BadInput, TheLargestLaunchCountLoadsSilently) {
    support::ScratchDir data;
    writeProgress(data);
    {
        engine::Store store;
        ASSERT_TRUE(store.open(data.path()));
        store.setInteger("key_kidou_cnt", 2'147'483'647);
        ASSERT_TRUE(store.flush());
    }
    const auto run = play(data, "until-scene BattleScene 10\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(support::lastDump(run.out)["state"]["kidou_cnt"], 2'147'483'647);
    EXPECT_EQ(run.err.find("key_kidou_cnt"), std::string::npos) << run.err;
}

}  // namespace save_faults_test
}  // namespace
