// Tests of the store's backups: made with the online backup API, rotated, restored when the store
// is found corrupt at open; and the one-transaction rewrite an import uses.

#include "engine/store_backup.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store.hpp"
#include "engine/store_rewrite.hpp"
#include "support/scratch_dir.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace store_backup_test {

namespace fs = std::filesystem;
using engine::Store;
namespace store_backup = engine::store_backup;

// Collects the whole file through stream iterators. A path that cannot be opened gives an empty
// string, not an error, so a comparison with expected bytes is what exposes a missing file.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file when
// this returns and a reader or a store may open it at once. Earlier contents are dropped.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A store in `folder` holding `coins` and a few hundred other keys (several pages, as a real save).
std::string writeStore(const std::string& folder, std::int64_t coins) {
    // The local store closes as the function returns, which folds its log into save.db; callers
    // can then read or overwrite that one file. Called again on the same folder, it reopens the
    // store there and in effect changes only the coins.
    Store store;
    EXPECT_TRUE(store.open(folder));
    store.setInteger("key_goald", coins);
    // With key_goald this makes 401 keys, the number the tests below count to show that a copy is
    // whole.
    for (int i = 0; i < 400; ++i) store.setInteger("key_zukan_enemy_kbn_" + std::to_string(i), i % 3);
    EXPECT_TRUE(store.flush());
    return store.path();
}

// The bytes of a store whose table pages are overwritten: it opens, but reading it fails.
std::string damaged(const std::string& bytes) {
    // Page one, which carries the database header and the schema, stays intact. Bytes 4096 to
    // 12287, the second and third pages, are filled with 0xff.
    constexpr std::size_t kPage = 4096;
    std::string out = bytes;
    // The file must be longer than 12288 bytes for the filled range to lie inside the string.
    EXPECT_GT(out.size(), 3 * kPage);
    std::fill(out.begin() + kPage, out.begin() + 3 * kPage, '\xff');
    return out;
}

// Builds the file name the tests expect of a backup: sequence 3 made at 3000 gives
// save-000003-3000.db in the folder. The restore tests also use it to plant backups of their own.
std::string backupNamed(const std::string& folder, int sequence, std::int64_t madeAt) {
    std::string digits = std::to_string(sequence);
    // Pads the sequence with zeros to six digits, so 12 becomes 000012. The sequence may have at
    // most six digits, as the unsigned subtraction would wrap round for a longer one.
    digits.insert(0, 6 - digits.size(), '0');
    std::string name = folder;
    name += "/save-";
    name += digits;
    name += '-';
    name += std::to_string(madeAt);
    name += ".db";
    return name;
}

// Makes seven backups with a limit of five, changing the coins each time, then opens those that
// remain to see that each kept its own state. Sequences 1 and 2 are pushed out, 3 to 7 stay.
TEST(StoreBackups, RotateAtTheNewestFiveLeavingOtherFilesAlone) {
    support::ScratchDir dir;
    const std::string storeFile = writeStore(dir.path(), 0);
    const std::string folder = store_backup::folderFor(storeFile);
    EXPECT_EQ(folder, dir.file("backups"));
    fs::create_directories(folder);
    writeBytes(folder + "/notes.txt", "mine");
    // This name begins and ends like a backup's but lacks the sequence and time, so it must be
    // neither listed nor rotated away.
    writeBytes(folder + "/save-old.db", "not ours either");

    for (std::int64_t n = 1; n <= 7; ++n) {
        writeStore(dir.path(), n);
        // Taken once writeStore has closed the store, so any byte that differs after the backup
        // would come from making it.
        const std::string before = readBytes(storeFile);
        std::string why;
        const auto made = store_backup::make(storeFile, folder, 1000 * n, 5, why);
        // Fatal on failure, because the result is dereferenced on the following lines.
        ASSERT_TRUE(made) << why;
        EXPECT_EQ(made->sequence, static_cast<std::uint64_t>(n));
        EXPECT_EQ(made->path, backupNamed(folder, static_cast<int>(n), 1000 * n));
        EXPECT_EQ(readBytes(storeFile), before) << "a backup only reads the store";
    }

    const auto backups = store_backup::list(folder);
    ASSERT_EQ(backups.size(), 5u);
    for (std::size_t i = 0; i < backups.size(); ++i) {
        // The list runs from newest to oldest: index 0 must be backup 7 and index 4 backup 3.
        const auto n = static_cast<std::int64_t>(7 - i);
        EXPECT_EQ(backups[i].sequence, static_cast<std::uint64_t>(n));
        EXPECT_EQ(backups[i].madeAt, 1000 * n);
        // Each holds the store as it was when it was made.
        support::ScratchDir copy;
        // Store::open takes a folder and looks for save.db in it, so the backup is copied under
        // that name. The backup itself is never opened as a store and stays as it was made.
        fs::copy_file(backups[i].path, copy.file("save.db"));
        Store kept;
        ASSERT_TRUE(kept.open(copy.path()));
        EXPECT_EQ(kept.getInteger("key_goald"), n);
        EXPECT_EQ(kept.values().size(), 401u);
    }
    EXPECT_EQ(readBytes(folder + "/notes.txt"), "mine");
    EXPECT_TRUE(fs::exists(folder + "/save-old.db"));
}

// The store's last saves may still be in its write-ahead log: a backup holds them, and is one
// file of its own, in the rollback journal's mode.
TEST(StoreBackups, ABackupHoldsTheSavesStillInTheLogAndStandsAlone) {
    support::ScratchDir dir, copy;
    Store store;
    ASSERT_TRUE(store.open(dir.path()));
    // Two separate saves with the store kept open. The backup must show the second, so 2 is the
    // value expected at the end.
    for (std::int64_t coins : {1, 2}) {
        store.setInteger("key_goald", coins);
        ASSERT_TRUE(store.flush());
    }
    // Guards the premise: without a log beside the store, the test would say nothing about saves
    // still held in one.
    ASSERT_TRUE(fs::exists(store.path() + "-wal"));
    const std::string folder = store_backup::folderFor(store.path());
    std::string why;
    const auto made = store_backup::make(store.path(), folder, 100, 5, why);
    ASSERT_TRUE(made) << why;
    // Counts the entries of the folder. One means the backup alone; nothing has been pushed out
    // yet, so there is no spare either.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no log or index beside the backup";
    const std::string bytes = readBytes(made->path);
    ASSERT_GT(bytes.size(), 20u);
    // Bytes 18 and 19 of an SQLite header are the write and read versions, 1 for the rollback
    // journal and 2 for the write-ahead log. A file marked 1 needs no log beside it.
    EXPECT_EQ(bytes[18], 1) << "written for the rollback journal";
    EXPECT_EQ(bytes[19], 1);

    // Only the backup file goes into the empty folder, so the value read there cannot come from
    // the original's log.
    fs::copy_file(made->path, copy.file("save.db"));
    Store kept;
    ASSERT_TRUE(kept.open(copy.path()));
    EXPECT_EQ(kept.getInteger("key_goald"), 2);
}

// A clock set back must not make an old backup look like the newest: the sequence orders them.
TEST(StoreBackups, TheSequenceNotTheClockSaysWhichIsNewest) {
    support::ScratchDir dir;
    const std::string storeFile = writeStore(dir.path(), 1);
    const std::string folder = store_backup::folderFor(storeFile);
    std::string why;
    ASSERT_TRUE(store_backup::make(storeFile, folder, 5000, 5, why));
    writeStore(dir.path(), 2);
    // The second backup carries the earlier time, 100 against 5000, as after a clock set back.
    // Ordered by time it would come last; ordered by sequence it comes first.
    ASSERT_TRUE(store_backup::make(storeFile, folder, 100, 5, why));
    const auto backups = store_backup::list(folder);
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[0].madeAt, 100);
    EXPECT_EQ(backups[1].madeAt, 5000);
}

// The inode number stays with a file through a rename, so equal numbers before and after show that
// the same file was reused and not replaced. A failed stat is reported and returns 0.
ino_t inodeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

// Reads the coins from a copy, so that opening it as a store cannot alter the backup or leave
// files beside it. The count of 401 shows the copy is whole, not only that one key survived.
std::int64_t coinsIn(const std::string& backup) {
    support::ScratchDir copy;
    fs::copy_file(backup, copy.file("save.db"));
    Store kept;
    EXPECT_TRUE(kept.open(copy.path()));
    EXPECT_EQ(kept.values().size(), 401u);
    return kept.getInteger("key_goald");
}

// The oldest backup, once pushed out, is kept under a name that is no backup's, and the next backup
// is written into that file in place.
TEST(StoreBackups, TheOldestPushedOutIsTheSpareTheNextOneIsWrittenInto) {
    support::ScratchDir dir;
    const std::string storeFile = writeStore(dir.path(), 0);
    const std::string folder = store_backup::folderFor(storeFile);
    const std::string spare = folder + "/spare.part";
    std::string why;
    // With a limit of five, the first five backups push nothing out and no spare exists. The sixth
    // pushes out backup 1, which becomes the spare.
    for (std::int64_t n = 1; n <= 6; ++n) {
        writeStore(dir.path(), n);
        ASSERT_TRUE(store_backup::make(storeFile, folder, 1000 * n, 5, why)) << why;
        EXPECT_EQ(fs::exists(spare), n == 6);
    }
    EXPECT_EQ(coinsIn(spare), 1) << "the spare is the backup pushed out, whole until written over";
    const ino_t spareFile = inodeOf(spare);

    writeStore(dir.path(), 7);
    const auto made = store_backup::make(storeFile, folder, 7000, 5, why);
    ASSERT_TRUE(made) << why;
    // The seventh backup is the file that was the spare, under a new name. Backup 2 is then pushed
    // out and takes the spare's place, so the spare now holds 2 coins.
    EXPECT_EQ(inodeOf(made->path), spareFile);
    EXPECT_EQ(coinsIn(made->path), 7);
    EXPECT_EQ(coinsIn(spare), 2);
    const auto backups = store_backup::list(folder);
    ASSERT_EQ(backups.size(), 5u);
    EXPECT_EQ(backups.back().sequence, 3u);
    // Five backups and one spare; the folder does not grow with further backups.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 6);
}

// Whatever the spare holds, the backup written into it is exactly the copy a new file would get;
// a spare that cannot be written into gives way to a new file, and a link is never written through.
TEST(StoreBackups, ASpareOfAnySizeOrNoneUsableStillGivesTheExactCopy) {
    support::ScratchDir elsewhere;
    // Lives in a folder of its own that outlasts the loop, so it can still be read after each
    // case's folder is gone.
    const std::string outside = elsewhere.file("notes.txt");
    // Each function receives the spare's path and puts something unsuitable there, before the
    // backup that would be written into it.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> spares = {
        {"a link",
         [&](const std::string& path) {
             writeBytes(outside, "mine");
             fs::create_symlink(outside, path);
         }},
        {"larger", [](const std::string& path) { writeBytes(path, std::string(1 << 20, 'x')); }},
        {"smaller", [](const std::string& path) { writeBytes(path, "short"); }},
        {"a folder",
         [](const std::string& path) {
             fs::create_directories(path);
             writeBytes(path + "/inside", "mine");
         }},
    };
    for (const auto& [name, makeSpare] : spares) {
        SCOPED_TRACE(name);
        support::ScratchDir dir;
        const std::string storeFile = writeStore(dir.path(), 3);
        const std::string folder = store_backup::folderFor(storeFile);
        std::string why;
        const auto first = store_backup::make(storeFile, folder, 100, 5, why);
        ASSERT_TRUE(first) << why;
        // Planted between two backups of an unchanged store. The first was made with no spare and
        // so serves as the reference; two backups are within the limit of five, so rotation adds
        // no spare of its own.
        makeSpare(folder + "/spare.part");
        const auto second = store_backup::make(storeFile, folder, 200, 5, why);
        ASSERT_TRUE(second) << why;
        EXPECT_EQ(readBytes(second->path), readBytes(first->path));
        // symlink_status does not follow links, so a backup that was itself a link to a regular
        // file would fail here.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(second->path)));
        EXPECT_EQ(store_backup::list(folder).size(), 2u);
    }
    EXPECT_EQ(readBytes(outside), "mine");
}

TEST(StoreBackups, ACopyOfADamagedStoreNeverCountsAsABackup) {
    support::ScratchDir dir;
    const std::string storeFile = writeStore(dir.path(), 1);
    const std::string folder = store_backup::folderFor(storeFile);
    std::string why;
    ASSERT_TRUE(store_backup::make(storeFile, folder, 100, 5, why));
    // The store is closed by now, so the damaged bytes replace the whole of it. The sound backup
    // made before must remain the only one listed.
    writeBytes(storeFile, damaged(readBytes(storeFile)));

    EXPECT_FALSE(store_backup::make(storeFile, folder, 900, 5, why));
    EXPECT_FALSE(why.empty());
    const auto backups = store_backup::list(folder);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].madeAt, 100);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no unfinished copy is left behind";
}

// ---- a corrupt store at open ----

enum class Kept { sound, damaged, emptyDatabase };

struct RestoreCase {
    // Also the suffix of the generated test name, where googletest accepts only letters, digits
    // and underscores.
    const char* name;
    std::vector<Kept> backups;   // oldest first; backup n holds coins n
    std::int64_t restoredCoins;  // 0: none restored, a new game
    const char* message;         // what the one line on standard error says
};

// googletest finds this overload by argument lookup and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreRestore : public testing::TestWithParam<RestoreCase> {};

// Plants the case's backups, damages the main store and opens it. The checks then cover the
// message, the file moved aside, the values restored, the untouched backups and a later save.
TEST_P(StoreRestore, RestoresTheNewestSoundBackupElseStartsANewGame) {
    const RestoreCase& c = GetParam();
    support::ScratchDir dir;
    const std::string folder = dir.file("backups");
    fs::create_directories(folder);
    for (std::size_t i = 0; i < c.backups.size(); ++i) {
        const auto n = static_cast<std::int64_t>(i + 1);
        // Each backup's store is built in its own scratch folder, so the folder under test has no
        // save.db until the corrupt one is written.
        support::ScratchDir scratch;
        const std::string bytes = readBytes(writeStore(scratch.path(), n));
        const std::string file = backupNamed(folder, static_cast<int>(n), 100 * n);
        switch (c.backups[i]) {
            case Kept::sound:
                writeBytes(file, bytes);
                break;
            case Kept::damaged:
                writeBytes(file, damaged(bytes));
                break;
            // A valid database with the right table but no rows. Nothing in it is damaged, yet
            // restoring it would lose the player's save, so it must be passed over for an older
            // backup with values.
            case Kept::emptyDatabase: {
                sqlite3* db = nullptr;
                sqlite3_open(file.c_str(), &db);
                sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)", nullptr,
                             nullptr, nullptr);
                sqlite3_close(db);
                break;
            }
        }
    }
    // No planted backup holds 99 coins, so that value could only come from the corrupt file
    // itself.
    const std::string corrupt = damaged(readBytes(writeStore(dir.path(), 99)));
    writeBytes(dir.file("save.db"), corrupt);
    // Remembers every planted backup, damaged ones too, to show afterwards that the restore
    // changed none of them.
    std::map<std::string, std::string> backupBytes;
    for (const auto& entry : fs::directory_iterator(folder))
        backupBytes[entry.path()] = readBytes(entry.path());

    Store store;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.open(dir.path()));
    const std::string err = testing::internal::GetCapturedStderr();

    // One newline means one line: the move aside and the restore are reported together.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_NE(err.find(store.movedAside()), std::string::npos) << err;
    EXPECT_EQ(readBytes(store.movedAside()), corrupt) << "the corrupt file is kept as it was";
    if (c.restoredCoins > 0) {
        EXPECT_NE(err.find(backupNamed(folder, static_cast<int>(c.restoredCoins), 100 * c.restoredCoins)),
                  std::string::npos)
            << err;
        EXPECT_EQ(store.getInteger("key_goald"), c.restoredCoins);
        EXPECT_EQ(store.values().size(), 401u);
    } else {
        EXPECT_TRUE(store.values().empty());
    }
    for (const auto& [path, bytes] : backupBytes)
        EXPECT_EQ(readBytes(path), bytes) << "backups stay as they are";

    // The store opened is a working one, saved to and read back by the next launch.
    store.setInteger("key_goald", 1234);
    ASSERT_TRUE(store.flush());
    Store next;
    ASSERT_TRUE(next.open(dir.path()));
    // An empty name means the second open moved nothing aside, so the restored or new store was
    // accepted as it stood.
    EXPECT_EQ(next.movedAside(), "");
    EXPECT_EQ(next.getInteger("key_goald"), 1234);
}

// In newest_damaged, backups 3 and 2 are unusable, so the line reports 2 passed over and the store
// holds 1 coin. With no sound backup at all the expected coins are 0, which selects the
// empty-store check.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreRestore,
    testing::Values(
        RestoreCase{"newest_sound", {Kept::sound, Kept::sound, Kept::sound}, 3, "restored the backup"},
        RestoreCase{"newest_damaged",
                    {Kept::sound, Kept::damaged, Kept::damaged},
                    1,
                    "(passed over 2 newer unusable ones)"},
        RestoreCase{"newest_an_empty_database", {Kept::sound, Kept::emptyDatabase}, 1, "passed over 1"},
        RestoreCase{"only_damaged",
                    {Kept::damaged, Kept::damaged},
                    0,
                    "found no sound one among its 2 backups, and starting a new game"},
        RestoreCase{"none", {}, 0, "and starting a new game"}),
    [](const testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// ---- the rewrite ----

TEST(StoreRewrite, LeavesExactlyTheGivenKeysWithKeysTakenAsText) {
    // Starts from 401 keys, so a rewrite that merely added or replaced rows would leave the other
    // 400 behind.
    support::ScratchDir dir;
    const std::string storeFile = writeStore(dir.path(), 5);
    // Pasted into an SQL string, this key would end the literal and drop the table. It must come
    // back as an ordinary key, byte for byte.
    const std::string hostile = "k'); DROP TABLE kv; --";
    std::string why;
    ASSERT_TRUE(engine::rewriteStoreFile(storeFile, {{"key_goald", 7.5}, {hostile, std::int64_t{3}}}, why))
        << why;

    Store store;
    ASSERT_TRUE(store.open(dir.path()));
    const std::map<std::string, Store::Value> expected{{"key_goald", 7.5}, {hostile, std::int64_t{3}}};
    EXPECT_EQ(store.values(), expected);
}

// An import rewrites the store while the game's own connection holds it in the write-ahead log.
TEST(StoreRewrite, RewritesAStoreHeldOpenInItsLog) {
    support::ScratchDir dir;
    Store game;
    ASSERT_TRUE(game.open(dir.path()));
    game.setInteger("key_goald", 1);
    game.setInteger("key_maou_kbn", 2);
    ASSERT_TRUE(game.flush());
    std::string why;
    // The game's store is still open here and its save may be only in the log. The rewrite has to
    // work beside that connection and replace what the log holds.
    ASSERT_TRUE(engine::rewriteStoreFile(game.path(), {{"key_goald", 7.5}}, why)) << why;

    Store reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_EQ(reopened.values(), (std::map<std::string, Store::Value>{{"key_goald", 7.5}}));
}

// The file is a sound SQLite database without a kv table. The rewrite must refuse it, name the
// table in its reason and leave the bytes alone.
TEST(StoreRewrite, AFileThatIsNoStoreIsLeftAsItWas) {
    support::ScratchDir dir;
    const std::string file = dir.file("other.db");
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE notes(text)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const std::string before = readBytes(file);
    std::string why;
    EXPECT_FALSE(engine::rewriteStoreFile(file, {{"key_goald", 7.5}}, why));
    EXPECT_NE(why.find("kv"), std::string::npos) << why;
    EXPECT_EQ(readBytes(file), before);
}

}  // namespace store_backup_test
}  // namespace
