// Scripted runs with the save's backups: made while playing, and a corrupt store at the next launch
// restored from the newest of them.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/store.hpp"
#include "engine/store_backup.hpp"
#include "support/dump_lines.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace save_backup_run_test {

namespace fs = std::filesystem;

constexpr std::int64_t kClock = 1'700'000'000;

// The level menu's adventurer production row: one level bought (as in the level menu's own run).
const std::string kBuyProductionLevel =
    "tap 52 130\nframes 1\ntap 320 700\nframes 1\ntap 320 710\nframes 1\n"
    "tap 320 130\nframes 1\ntap 320 130\nframes 1\n";

support::RunResult play(const support::ScratchDir& data, std::int64_t clock, const std::string& script) {
    support::RunRequest req;
    req.args = {"--headless", "--data", data.path(), "--seed", "5", "--clock", std::to_string(clock)};
    req.script = script;
    req.timeout = std::chrono::seconds(120);
    return support::runQuorvane(req);
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Folds the write-ahead log into the store's file, as the last connection to close does.
void foldLogIntoFile(const std::string& storeFile) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(storeFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

using Values = std::map<std::string, engine::Store::Value>;

// What a backup holds, read from a copy so that the backup itself is left alone.
Values readBackup(const std::string& path) {
    support::ScratchDir scratch;
    fs::copy_file(path, scratch.file("save.db"));
    engine::Store store;
    EXPECT_TRUE(store.open(scratch.path()));
    return store.values();
}

std::int64_t number(const Values& values, const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end()) return 0;
    if (const auto* i = std::get_if<std::int64_t>(&it->second)) return *i;
    return static_cast<std::int64_t>(std::get<double>(it->second));
}

TEST(SaveBackupRun, ACorruptStoreAfterMinutesOfPlayIsRestoredFromTheNewestBackup) {
    support::ScratchDir data;
    {
        engine::Store store;
        ASSERT_TRUE(store.open(data.path()));
        support::writeReturningPlayer(store, 4, kClock);
        store.setDouble("key_goald", 10'000);
        ASSERT_TRUE(store.flush());
    }
    // A level bought, twelve minutes of play (a backup at the first save and one ten minutes
    // later), another level bought and a minute more.
    const auto first = play(data, kClock,
                            "until-scene BattleScene\n" + kBuyProductionLevel + "run 700\n" +
                                kBuyProductionLevel + "run 60\ndump\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto played = support::lastDump(first.out);
    ASSERT_EQ(played["state"]["seisan_lv"][0], 3) << "both levels bought";

    const auto backups = engine::store_backup::list(data.file("backups"));
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[0].madeAt - backups[1].madeAt, 600);
    const Values newest = readBackup(backups[0].path);
    ASSERT_EQ(number(newest, "key_seisan_lv_0"), 2) << "the newest backup is from before the second level";
    const std::int64_t backupCoins = number(newest, "key_goald");
    EXPECT_LT(number(readBackup(backups[1].path), "key_goald"), backupCoins);

    // Pages of the store overwritten, as a failing card or a killed copy would leave them. The run
    // ended as a kill would, with its last saves in the write-ahead log beside the file: folded in
    // first, so that the damage lands on pages the store reads.
    foldLogIntoFile(data.file("save.db"));
    ASSERT_FALSE(fs::exists(data.file("save.db-wal")));
    std::string bytes = readBytes(data.file("save.db"));
    ASSERT_GT(bytes.size(), 12'288u);
    std::fill(bytes.begin() + 4096, bytes.begin() + 12'288, '\xff');
    std::ofstream(data.file("save.db"), std::ios::binary | std::ios::trunc) << bytes;

    // The next launch, at the time the backup was saved: no time away is paid on top of it.
    const std::int64_t savedAt = number(newest, "key_end_time");
    const auto next = play(data, savedAt, "until-scene BattleScene\ndump\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(std::count(next.err.begin(), next.err.end(), '\n'), 1) << next.err;
    const std::string restoredLine = "and restored the backup " + backups[0].path + "\n";
    EXPECT_NE(next.err.find(restoredLine), std::string::npos) << next.err;

    // The store moved aside; the files SQLite keeps beside it travel with it under the same name
    // plus their suffix.
    std::vector<fs::path> asides;
    for (const auto& entry : fs::directory_iterator(data.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("save.db.corrupt-") && !name.ends_with("-journal") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            asides.push_back(entry.path());
    }
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(readBytes(asides[0].string()), bytes) << "the corrupt store is kept as it was";
    EXPECT_NE(next.err.find(asides[0].string()), std::string::npos) << next.err;

    const auto state = support::lastDump(next.out)["state"];
    for (const char* family : {"seisan_lv", "hp_lv", "power_lv", "hit_lv", "ougi_lv"})
        for (int c = 0; c < 12; ++c)
            EXPECT_EQ(state[family][c],
                      number(newest, "key_" + std::string(family) + "_" + std::to_string(c)))
                << family << c;
    // The backup's coins on the first battle frame, not the more the corrupt store held.
    EXPECT_EQ(state["goald"].get<std::int64_t>(), backupCoins);
    EXPECT_LT(backupCoins, played["state"]["goald"].get<std::int64_t>());
}

}  // namespace save_backup_run_test
}  // namespace
