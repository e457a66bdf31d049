// The program's export and import of the saved game: a round trip byte for byte, the game carried to
// another data folder, and every kind of bad file refused with nothing changed.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/store.hpp"
#include "engine/store_backup.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace save_transfer_run_test {

namespace fs = std::filesystem;

// Drives the real program from the command line and judges it by exit status, messages, file bytes
// and stored values. A test first seeds a store in a scratch folder and plays on it headless, then
// exports or imports in separate runs of the program. Between runs it opens the same folder in
// process to read what was stored. Snapshots are taken just before an import, so a difference
// afterwards can only come from that import.
constexpr std::int64_t kClock = 1'700'000'000;

// Exports and imports pass no script, so it defaults to empty.
support::RunResult run(std::vector<std::string> args, const std::string& script = "") {
    support::RunRequest req;
    req.args = std::move(args);
    req.script = script;
    req.timeout = std::chrono::seconds(60);
    return support::runQuorvane(req);
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, not an error, and the store comparison below relies on this when there is no log file.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the file is flushed and closed when this statement ends, before
// the program is started to read it.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A returning player who has played a minute and a half in the data folder.
void playAWhile(const support::ScratchDir& data, double coins) {
    {
        // The inner block destroys this store before the program opens the same folder.
        engine::Store store;
        ASSERT_TRUE(store.open(data.path()));
        support::writeReturningPlayer(store, 4, kClock);
        // Set after the player is written, so nothing in that helper can overwrite the amount the
        // test asked for.
        store.setDouble("key_goald", coins);
        ASSERT_TRUE(store.flush());
    }
    // Quitting saves nothing by itself, so the script sends the game to the background first.
    const auto played =
        run({"--headless", "--data", data.path(), "--seed", "3", "--clock", std::to_string(kClock)},
            "until-scene BattleScene\nrun 90\nbackground\nquit\n");
    // An ASSERT needs a function returning void and leaves only this helper: the calling test
    // records the failure and goes on.
    ASSERT_EQ(played.exitCode, 0) << played.err;
}

support::RunResult exportTo(const support::ScratchDir& data, const std::string& file) {
    // An hour after play began, well past its 90 seconds. Exports share this clock, so the time
    // cannot make two of them differ.
    return run({"--export", file, "--data", data.path(), "--clock", std::to_string(kClock + 3600)});
}

support::RunResult importFrom(const support::ScratchDir& data, const std::string& file) {
    return run({"--import", file, "--data", data.path(), "--clock", std::to_string(kClock + 3600)});
}

// Returns a copy of the values, so the store is closed again before the next run of the program.
// The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
std::map<std::string, engine::Store::Value> storedIn(const std::string& folder) {
    engine::Store store;
    EXPECT_TRUE(store.open(folder));
    return store.values();
}

TEST(SaveTransferRun, ExportImportExportIsByteIdenticalAndCarriesTheGame) {
    support::ScratchDir from, to, files;
    // The two amounts keep the games apart: at the end, coins below 90,000 show that the imported
    // game is playing and not the replaced one.
    playAWhile(from, 4000);
    playAWhile(to, 90'000);  // another game already there
    // Has to be read before the import, which overwrites it. The backup is compared with it
    // further down.
    const auto replacedGame = storedIn(to.path());

    const auto exported = exportTo(from, files.file("a.json"));
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const auto imported = importFrom(to, files.file("a.json"));
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const auto again = exportTo(to, files.file("b.json"));
    ASSERT_EQ(again.exitCode, 0) << again.err;

    const std::string text = readBytes(files.file("a.json"));
    // The second export comes from the other folder, so equal bytes mean the import lost and
    // altered nothing that an export holds.
    EXPECT_EQ(readBytes(files.file("b.json")), text);
    EXPECT_EQ(storedIn(to.path()), storedIn(from.path()));

    // The game it replaced is kept as the newest backup, named on standard output.
    const auto backups = engine::store_backup::list(to.file("backups"));
    ASSERT_FALSE(backups.empty());
    EXPECT_NE(imported.out.find(backups.front().path), std::string::npos) << imported.out;
    // A store is opened by folder, so the backup is copied into an empty one under the store's own
    // file name.
    support::ScratchDir scratch;
    fs::copy_file(backups.front().path, scratch.file("save.db"));
    EXPECT_EQ(storedIn(scratch.path()), replacedGame);

    // The imported game is the one that plays.
    const auto launched =
        run({"--headless", "--data", to.path(), "--seed", "3", "--clock", std::to_string(kClock)},
            "until-scene BattleScene\ndump\n");
    const auto dump = support::lastDump(launched.out);
    const auto coins = storedIn(from.path()).at("key_goald");
    // A lower bound, not equality, because the game runs until the battle scene before it dumps
    // and may have gained coins by then.
    EXPECT_GE(dump["state"]["goald"].get<double>(), std::get<double>(coins));
    EXPECT_LT(dump["state"]["goald"].get<double>(), 90'000);
}

struct BadFileCase {
    const char* name;
    const char* replace;  // the text of the good export replaced ...
    const char* with;     // ... by this; both empty: the file is given as a folder
    const char* named;    // what the refusal names
};

// GoogleTest finds this by argument type and uses it in messages. Without it the struct would be
// printed as raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> backupPaths(const support::ScratchDir& data) {
    std::vector<std::string> paths;
    for (const auto& backup : engine::store_backup::list(data.file("backups"))) paths.push_back(backup.path);
    return paths;
}

class SaveTransferBadFile : public testing::TestWithParam<BadFileCase> {};

// The good export is made by the program itself and then damaged in one place, so the row's edit
// is the only reason for a refusal.
TEST_P(SaveTransferBadFile, IsRefusedNamingItsFirstBadKeyAndChangesNothing) {
    const BadFileCase& c = GetParam();
    support::ScratchDir data, files;
    playAWhile(data, 4000);
    ASSERT_EQ(exportTo(data, files.file("good.json")).exitCode, 0);
    std::string text = readBytes(files.file("good.json"));
    std::string file = files.file("bad.json");
    if (std::string(c.replace).empty()) {
        file = files.path();
    } else {
        // Only the first match is replaced. The check after it stops a row whose text no longer
        // occurs in the export, which would otherwise import a good file.
        const auto at = text.find(c.replace);
        ASSERT_NE(at, std::string::npos) << c.replace;
        text.replace(at, std::string(c.replace).size(), c.with);
        writeBytes(file, text);
    }
    // The store is its file and the write-ahead log beside it.
    const auto storeBytes = [&] {
        return readBytes(data.file("save.db")) + readBytes(data.file("save.db-wal"));
    };
    // Taken after the export and right before the import, so only the import can change either
    // snapshot.
    const std::string storeBefore = storeBytes();
    const auto backupsBefore = backupPaths(data);

    const auto refused = importFrom(data, file);
    EXPECT_EQ(refused.exitCode, 1);
    // One newline in all: the refusal is a single line.
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_NE(refused.err.find(c.named), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("the saved game is unchanged"), std::string::npos) << refused.err;
    EXPECT_EQ(storeBytes(), storeBefore);
    EXPECT_EQ(backupPaths(data), backupsBefore);
}

// Most rows keep the JSON well formed so that the refusal comes from the content. In two_bad_keys
// the replaced text ends just before the coin amount: key_goald now gets -1, key_hp_lv_3 gets -1,
// and the added key_x takes over the old number. Three entries are then bad, and the message has
// to name key_goald.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTransferBadFile,
    testing::Values(
        BadFileCase{"cut_short", "\n  ]\n}\n", "\n", "is not JSON"},
        BadFileCase{"newer_version", "\"version\": 1", "\"version\": 2", "format version 2"},
        BadFileCase{"unknown_key", "\"key\":\"key_ticket_cnt\"", "\"key\":\"key_tickets\"",
                    "\"key_tickets\""},
        BadFileCase{"wrong_type", R"("key":"key_ticket_cnt","type":"integer")",
                    R"("key":"key_ticket_cnt","type":"real")", "key_ticket_cnt must be of type \"integer\""},
        BadFileCase{"out_of_range", R"({"key":"key_hp_lv_2","type":"integer","value":1})",
                    R"({"key":"key_hp_lv_2","type":"integer","value":101})",
                    "key_hp_lv_2 = 101 is out of range"},
        // The first bad key is named, not a later one.
        BadFileCase{
            "two_bad_keys", R"({"key":"key_goald","type":"real","value":)",
            R"({"key":"key_goald","type":"real","value":-1},{"key":"key_hp_lv_3","type":"integer","value":-1},)"
            R"({"key":"key_x","type":"real","value":)",
            "key_goald = -1 is out of range"},
        BadFileCase{
            "a_key_twice", R"({"key":"key_hp_lv_2","type":"integer","value":1})",
            R"({"key":"key_hp_lv_2","type":"integer","value":1},{"key":"key_hp_lv_2","type":"integer","value":1})",
            "key_hp_lv_2 appears more than once"},
        BadFileCase{"a_folder", "", "", "cannot read"}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST(SaveTransferRun, TheOptionsGoOneAtATimeAnExportNeedsAGameAndTheVersionIsTheBuilds) {
    support::ScratchDir data;
    const auto both =
        run({"--export", data.file("a.json"), "--import", data.file("b.json"), "--data", data.path()});
    // Status 2 is for a wrong command line, while 1 below is for a proper request that could not
    // be carried out.
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.err.find("--export and --import go one at a time"), std::string::npos) << both.err;
    EXPECT_FALSE(fs::exists(data.file("a.json")));

    // An export from a folder that holds no game makes none there.
    const auto nothing = run({"--export", data.file("c.json"), "--data", data.file("empty")});
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_NE(nothing.err.find("nothing exported"), std::string::npos) << nothing.err;
    EXPECT_FALSE(fs::exists(data.file("empty")));
    EXPECT_FALSE(fs::exists(data.file("c.json")));

    const auto version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version macro is a string literal set by the build, so this test needs no edit when the
    // version changes.
    EXPECT_EQ(version.out, std::string("quorvane ") + QUORVANE_VERSION + "\n");
}

}  // namespace save_transfer_run_test
}  // namespace
