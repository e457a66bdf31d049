// The open, load, save and flush of the store fuzz targets, with the checks made after each.

#include "tests/fuzz/store_load_step.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>

#include "app/coins.hpp"
#include "app/game_app.hpp"
#include "app/save_transfer.hpp"
#include "bridge/host.hpp"
#include "data/table_sizes.hpp"
#include "engine/engine.hpp"
#include "engine/store.hpp"

namespace fuzz {

namespace {

// The table exactly as the store creates it.
constexpr const char* kOurTable = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
// SQLite makes this index by itself for the text primary key of kv, so a file the store created
// holds it beside the table.
constexpr const char* kOurIndex = "sqlite_autoindex_kv_1";

// Ends the process, so code after a failed check may rely on what was checked: checkReadsBack uses
// its iterator right after the test for a missing key.
[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

void require(bool holds, const std::string& what) {
    if (!holds) broken(what);
}

template <typename T, typename Lo, typename Hi>
void requireIn(T value, Lo lo, Hi hi, const char* field) {
    // Written as a negated "inside" test so that NaN fails too: both comparisons are false for
    // NaN, while "below lo or above hi" would let it through.
    if (!(value >= lo && value <= hi)) {
        std::ostringstream text;
        text << "loaded " << field << " = " << value << ", outside [" << lo << ", " << hi << "]";
        broken(text.str());
    }
}

template <typename Array, typename Lo, typename Hi>
void requireAllIn(const Array& values, Lo lo, Hi hi, const char* field) {
    for (const auto& v : values) requireIn(v, lo, hi, field);
}

// What the rest of the game indexes with or computes from: a value outside these would be a
// stray array index or an overflow in the first battle frame.
void checkLoadedState(const GameApp& app) {
    // The volumes are checked in both modes; the saved-game fields below only outside time attack.
    requireIn(app.se_vol, 0.0f, 1.0f, "se_vol");
    requireIn(app.bgm_vol, 0.0f, 1.0f, "bgm_vol");
    if (app.time_attack_kbn == 1) return;
    requireIn(app.maou_kbn, 0, tables::kMaouCount - 1, "maou_kbn");
    // The upper bound is the maximum held by the same loaded state, not a constant, so the two
    // fields must agree with each other.
    requireIn(app.maou_hp, 0, app.maou_hp_max, "maou_hp");
    requireIn(app.goald, 0, kCoinCap, "goald");
    requireIn(app.goald_add, 0, kCoinCap, "goald_add");
    for (const auto* levels : {&app.seisan_lv, &app.hp_lv, &app.power_lv, &app.hit_lv, &app.ougi_lv})
        requireAllIn(*levels, 0, GameApp::kLevelMax, "a level");
    // Here -1 is allowed besides the table indexes; the last valid index is the count less one.
    requireAllIn(app.show_enemy_kbn, -1, tables::kMonsterCount - 1, "show_enemy_kbn");
    requireAllIn(app.skill_kbn, 0, tables::kSkillLevelMax, "skill_kbn");
    requireIn(app.ksk_cnt, 0, GameApp::kKskMax, "ksk_cnt");
    requireIn(app.ougi_cnt, 0, GameApp::kOugiMax, "ougi_cnt");
    // This total has no upper cap to test against, so infinity has to be ruled out separately.
    require(std::isfinite(app.all_seisan) && app.all_seisan >= 0, "loaded all_seisan is not a finite count");
    require(app.kidou_cnt >= 1, "kidou_cnt not raised past the stored count");
}

// How many rows each key has in the file's kv table (keys compared in full, NULs and all); empty
// when there is no such table to read.
std::map<std::string, int> rowsPerKey(const std::string& file) {
    // Reads through its own read-only connection, because the store's values hold one entry per
    // key and could not show duplicate rows. A file that cannot be opened or queried gives an
    // empty map.
    std::map<std::string, int> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* count = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, count(*) FROM kv WHERE key IS NOT NULL GROUP BY key", -1,
                               &count, nullptr) == SQLITE_OK) {
            while (sqlite3_step(count) == SQLITE_ROW) {
                // SQLite may return a null pointer for a zero-length value, which becomes the
                // empty key. The length comes from the byte count, so a NUL inside a key does not
                // cut it short.
                const auto* key = static_cast<const char*>(sqlite3_column_blob(count, 0));
                const std::string name(key != nullptr ? key : "",
                                       static_cast<std::size_t>(sqlite3_column_bytes(count, 0)));
                rows[name] = sqlite3_column_int(count, 1);
            }
        }
        sqlite3_finalize(count);
    }
    // Runs after a failed open as well, since SQLite usually hands back a handle even then and it
    // must be released.
    sqlite3_close_v2(db);
    return rows;
}

bool holdsOnlyOurTable(const std::string& file) {
    sqlite3* db = nullptr;
    bool ours = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* list = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &list, nullptr) ==
            SQLITE_OK) {
            // Both counts must come to two: the table and its index. One extra trigger gives three
            // objects with two matched, and the answer is no.
            int objects = 0, matched = 0;
            while (sqlite3_step(list) == SQLITE_ROW) {
                ++objects;
                auto text = [&](int column) {
                    // The sql column is NULL for an automatic index, so a null pointer is turned
                    // into an empty string.
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(list, column));
                    return std::string(t != nullptr ? t : "");
                };
                if (text(0) == "table" && text(1) == "kv" && text(2) == kOurTable) ++matched;
                if (text(0) == "index" && text(1) == kOurIndex) ++matched;
            }
            ours = objects == 2 && matched == 2;
        }
        sqlite3_finalize(list);
    }
    sqlite3_close_v2(db);
    return ours;
}

std::string describe(const engine::Store::Value& v) {
    std::ostringstream text;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        text << "integer " << *i;
    else
        text << "real " << std::get<double>(v);
    return text.str();
}

std::string printable(const std::string& key) {
    std::string out;
    // The unsigned type keeps bytes from 0x80 up positive, so 0xff prints as \xff and each escape
    // fits the buffer.
    for (unsigned char c : key) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

bool sameValue(const engine::Store::Value& a, const engine::Store::Value& b) {
    // The stored type counts as part of the value: integer 1 and real 1.0 differ.
    if (a.index() != b.index()) return false;
    if (const auto* i = std::get_if<std::int64_t>(&a)) return *i == std::get<std::int64_t>(b);
    // Comparing bits tells 0.0 from -0.0, and finds a NaN equal to itself when its bits match.
    return std::bit_cast<std::uint64_t>(std::get<double>(a)) ==
           std::bit_cast<std::uint64_t>(std::get<double>(b));
}

// A save replaces a key's row; it never adds a second one beside it.
void checkNoRowAdded(const std::map<std::string, int>& before, const std::map<std::string, int>& after) {
    for (const auto& [key, rows] : after) {
        const auto it = before.find(key);
        const int had = it != before.end() ? it->second : 0;
        // A new key may get one row, and a key that already had three may keep three. With none or
        // one before, two afterwards fail.
        if (rows > std::max(had, 1))
            broken("the save left " + std::to_string(rows) + " rows for key '" + printable(key) +
                   "' (there were " + std::to_string(had) + ")");
    }
}

// A second open of the flushed file must read exactly what the first store holds.
void checkReadsBack(const engine::Store& saved, const std::string& dataDir) {
    engine::Store again;
    const bool opened = again.open(dataDir);
    // Tested before the contents, because an open can succeed after moving a file aside and the
    // loss would then show up only as missing keys.
    require(again.movedAside().empty(), "the store moved aside the file it had just saved");
    require(opened, "the store cannot reopen the file it had just saved");
    const auto& before = saved.values();
    const auto& after = again.values();
    for (const auto& [key, value] : before) {
        const auto it = after.find(key);
        if (it == after.end()) broken("saved key '" + printable(key) + "' is gone after a reopen");
        if (!sameValue(value, it->second))
            broken("key '" + printable(key) + "' held " + describe(value) + " and reads back as " +
                   describe(it->second));
    }
    // The first loop finds lost or changed keys; this one finds keys that only the reopened store
    // has.
    for (const auto& [key, value] : after)
        if (before.count(key) == 0) broken("key '" + printable(key) + "' appeared after a reopen");
}

// What `--export` writes of the store as it opened must be a document the import takes whole, and
// the store the import makes of it must export to the very same document.
void checkExportReadsBack(const engine::Store& opened, std::int64_t now) {
    const std::string document = save_transfer::exportDocument(opened, now);
    const save_transfer::Checked checked = save_transfer::checkDocument(document);
    if (!checked.error.empty()) broken("the export of a store the game opened is refused: " + checked.error);
    engine::Store imported;
    for (const auto& [key, value] : checked.values) {
        if (const auto* i = std::get_if<std::int64_t>(&value))
            imported.setInteger(key, *i);
        else
            imported.setDouble(key, std::get<double>(value));
    }
    // Both exports get the same time, so a difference in the text can only come from the stored
    // values.
    if (save_transfer::exportDocument(imported, now) != document)
        broken("an exported store, imported, exports another document");
}

}  // namespace

void openLoadSave(const std::string& dataDir, const StoreRun& run) {
    RecordingHost host;
    // The host is a local of this function, so the inner block destroys the engine, its store and
    // the app before the pointer is cleared at the end.
    Host::setCurrent(&host);
    {
        engine::Engine eng(run.clockStart);
        eng.setDataDir(dataDir);
        auto store = std::make_unique<engine::Store>();
        const std::string file = dataDir + "/save.db";
        // Counted before the open, which may move the file aside and put another in its place.
        const auto rowsBefore =
            run.roundTrip != RoundTrip::never ? rowsPerKey(file) : std::map<std::string, int>{};
        const bool opened = store->open(dataDir);
        // Read now because the next statement gives the store to the engine and leaves this
        // pointer null.
        const std::string movedTo = store->movedAside();
        eng.setStore(std::move(store));
        std::error_code ec;
        if (!movedTo.empty())
            require(std::filesystem::exists(movedTo, ec), "the unusable store is gone instead of kept aside");
        if (opened)
            require(std::filesystem::exists(eng.store().path(), ec), "an open store without its file");
        // Runs before load and save, so it tests the contents as opened, not as the game rewrites
        // them.
        checkExportReadsBack(eng.store(), run.clockStart);

        GameApp app;
        // Both mode fields are set before load, and checkLoadedState reads the time attack one
        // again afterwards.
        app.init_kbn = run.returningPlayer ? 1 : 0;
        app.time_attack_kbn = run.timeAttack ? 1 : 0;
        app.load();
        checkLoadedState(app);
        app.save_ok = true;
        app.save();
        const bool flushed = eng.store().flush();
        // A file whose table the store took for its own (or refused and replaced) takes a save.
        if (opened && run.roundTrip == RoundTrip::always)
            require(flushed, "the save of an accepted store failed");

        // The schema is looked at after the flush, and only in the mode that depends on it; with
        // never, the result is false and the read-back checks are skipped.
        const bool promised =
            run.roundTrip == RoundTrip::always ||
            (run.roundTrip == RoundTrip::ifOurSchemaOnly && holdsOnlyOurTable(eng.store().path()));
        if (opened && flushed && promised) {
            // After a move aside the old counts belong to another file, so the comparison starts
            // from none and each key may have one row at most.
            checkNoRowAdded(movedTo.empty() ? rowsBefore : std::map<std::string, int>{}, rowsPerKey(file));
            checkReadsBack(eng.store(), dataDir);
        }
    }
    Host::setCurrent(nullptr);
}

}  // namespace fuzz
