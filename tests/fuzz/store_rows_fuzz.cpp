// Fuzz target: a store file built from the input as key/value rows (the game's own key names and
// others, values of every SQLite type) in our table or another shape, then opened, loaded, saved.

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "app/coins.hpp"
#include "app/game_app.hpp"
#include "data/table_sizes.hpp"
#include "engine/clock.hpp"
#include "tests/fuzz/scratch_folder.hpp"
#include "tests/fuzz/store_load_step.hpp"

namespace {

using fuzz::RoundTrip;

// A table shape the file is written with, and whether the store, given it, must read its save
// back exactly (it takes the shape for its own, or refuses it and starts afresh).
struct Shape {
    const char* pragmas;
    const char* create;
    const char* insert;  // ?1 the key, ?2 the value
    const char* after;   // objects made once the rows are in
    RoundTrip roundTrip;
};

constexpr const char* kQuickWrite = "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF;";
constexpr const char* kOurCreate = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kInsert = "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)";

constexpr Shape kShapes[] = {
    {kQuickWrite, kOurCreate, kInsert, "", RoundTrip::always},
    {kQuickWrite, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID", kInsert, "",
     RoundTrip::always},
    {kQuickWrite, "CREATE TABLE kv(key TEXT PRIMARY KEY, value)", kInsert, "", RoundTrip::always},
    {kQuickWrite, "CREATE TABLE kv(value NOT NULL, key TEXT PRIMARY KEY NOT NULL)", kInsert, "",
     RoundTrip::always},
    {kQuickWrite, kOurCreate, kInsert,
     "CREATE TABLE notes(x); CREATE VIEW kv_view AS SELECT * FROM kv;"
     "CREATE INDEX kv_by_value ON kv(value);",
     RoundTrip::always},
    {"PRAGMA journal_mode=WAL;", kOurCreate, kInsert, "", RoundTrip::always},
    {"PRAGMA page_size=512; PRAGMA auto_vacuum=FULL;", kOurCreate, kInsert, "", RoundTrip::always},
    // Shapes the store must refuse: moved aside, a new game on a new file.
    {kQuickWrite, "CREATE TABLE kv(key, value)", kInsert, "", RoundTrip::always},
    {kQuickWrite, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL, extra)", kInsert, "",
     RoundTrip::always},
    {kQuickWrite, "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",
     "INSERT OR REPLACE INTO store(key, value) VALUES(?1, ?2)", "", RoundTrip::always},
    {kQuickWrite, "CREATE TABLE t(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",
     "INSERT OR REPLACE INTO t(key, value) VALUES(?1, ?2)", "CREATE VIEW kv AS SELECT * FROM t;",
     RoundTrip::always},
    {kQuickWrite, "CREATE TABLE kv(key TEXT NOT NULL, value NOT NULL); CREATE UNIQUE INDEX kv_key ON kv(key)",
     kInsert, "", RoundTrip::always},
    // Both columns in the key: replacing a value would add a row instead.
    {kQuickWrite, "CREATE TABLE kv(key TEXT NOT NULL, value NOT NULL, PRIMARY KEY(key, value))", kInsert, "",
     RoundTrip::always},
    // Shapes that change what is stored or refuse some writes: nothing may break, but the values
    // need not come back exactly.
    {kQuickWrite, "CREATE TABLE kv(key TEXT PRIMARY KEY COLLATE NOCASE NOT NULL, value NOT NULL)", kInsert,
     "", RoundTrip::never},
    {kQuickWrite, "CREATE TABLE kv(key INTEGER PRIMARY KEY, value)", kInsert, "", RoundTrip::never},
    {kQuickWrite, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL)", kInsert, "",
     RoundTrip::never},
    {kQuickWrite, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)", kInsert, "",
     RoundTrip::never},
    {kQuickWrite,
     "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL CHECK(typeof(value)='integer'))", kInsert,
     "", RoundTrip::never},
    {kQuickWrite, kOurCreate, kInsert,
     "CREATE TRIGGER kv_guard BEFORE INSERT ON kv WHEN NEW.key = 'key_goald' BEGIN SELECT RAISE(ABORT, "
     "'no'); "
     "END;",
     RoundTrip::never},
};
constexpr int kShapeCount = static_cast<int>(std::size(kShapes));
// Half of all inputs use our own table, the rest share the other shapes.
constexpr std::uint8_t kOurShapeBelow = 128;

// The keys the game saves under, in full or as a numbered family.
constexpr const char* kNames[] = {
    "key_init_kbn",     "key_goald",       "key_goald_add",        "key_maou_kbn",       "key_maou_hp",
    "key_ticket_cnt",   "key_ticket2_cnt", "key_all_seisan",       "key_max_battle_cnt", "key_enemy_del_cnt",
    "key_takara_cnt",   "key_ougi_cnt",    "key_ksk_cnt",          "key_last_ksk_time",  "key_end_time",
    "key_se_vol",       "key_bgm_vol",     "key_time_attack_best", "key_kidou_cnt",      "key_review_kbn",
    "key_twitter_time", "key_line_time",   "key_login_time",
};
struct Family {
    const char* prefix;
    int count;
};
constexpr Family kFamilies[] = {
    {"key_seisan_lv_", tables::kClassCount},         {"key_hp_lv_", tables::kClassCount},
    {"key_power_lv_", tables::kClassCount},          {"key_hit_lv_", tables::kClassCount},
    {"key_ougi_lv_", tables::kClassCount},           {"key_unit_higai_", tables::kClassCount},
    {"key_item_kbn_", tables::kItemCount},           {"key_skill_kbn_", tables::kSkillCount},
    {"key_zukan_enemy_kbn_", tables::kMonsterCount}, {"key_jisseki_kbn_", tables::kTrophyCount},
    {"key_show_enemy_kbn_", GameApp::kEnemySlots},
};
constexpr int kNameCount = static_cast<int>(std::size(kNames));
constexpr int kFamilyCount = static_cast<int>(std::size(kFamilies));
// Key selector bytes: below the first bound a numbered key, below the second a plain name,
// the rest any text at all.
constexpr std::uint8_t kFamilyBelow = 160;
constexpr std::uint8_t kNameBelow = 240;

// Numbers at the edges of what the load step clamps, converts or indexes with.
constexpr std::int64_t kEdgeIntegers[] = {
    0,
    1,
    -1,
    2,
    5,
    8,
    9,
    99,
    100,
    101,
    300,
    std::numeric_limits<std::int32_t>::max() - 1,
    std::numeric_limits<std::int32_t>::max(),
    std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1,
    std::numeric_limits<std::int32_t>::min(),
    GameApp::kTimeAttackMaouHp,
    engine::Clock::kLatest,
    engine::Clock::kLatest + 1,
    kCoinCap,
    kCoinCap + 1,
    std::numeric_limits<std::int64_t>::max() / 2 + 1,
    std::numeric_limits<std::int64_t>::max(),
    std::numeric_limits<std::int64_t>::min(),
};
constexpr double kEdgeReals[] = {
    0.0,
    -0.0,
    0.25,
    0.5,
    1.0,
    1.0000001,
    -1e-300,
    std::numeric_limits<double>::denorm_min(),
    double{FLT_MAX},
    double{FLT_MAX} * 2,
    7.777777777777777e18,
    9223372036854775807.0,
    9223372036854775808.0,
    -9223372036854775808.0,
    -9223372036854777856.0,
    1e308,
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
};

constexpr std::size_t kMostRows = 1024;
constexpr std::size_t kLongestText = 48;

enum class ValueType { integer, real, text, blob, null, count };

struct Row {
    std::string key;
    ValueType type = ValueType::null;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;  // text or blob
};

std::string nextKey(FuzzedDataProvider& in) {
    const auto selector = in.ConsumeIntegral<std::uint8_t>();
    if (selector < kFamilyBelow) {
        const Family& family = kFamilies[selector % kFamilyCount];
        // One past the end too: a key the game never reads.
        return family.prefix + std::to_string(in.ConsumeIntegralInRange(0, family.count));
    }
    if (selector < kNameBelow) return kNames[(selector - kFamilyBelow) % kNameCount];
    return in.ConsumeRandomLengthString(kLongestText);
}

template <typename T, std::size_t N>
T pick(FuzzedDataProvider& in, const T (&values)[N]) {
    return values[in.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

Row nextRow(FuzzedDataProvider& in) {
    Row row;
    row.key = nextKey(in);
    row.type = static_cast<ValueType>(in.ConsumeIntegralInRange(0, static_cast<int>(ValueType::count) - 1));
    switch (row.type) {
        case ValueType::integer:
            row.integer = in.ConsumeBool() ? pick(in, kEdgeIntegers) : in.ConsumeIntegral<std::int64_t>();
            break;
        case ValueType::real:
            // Raw bits reach every NaN payload, infinity and subnormal as well.
            row.real = in.ConsumeBool() ? pick(in, kEdgeReals)
                                        : std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
            break;
        case ValueType::text:
        case ValueType::blob:
            row.bytes = in.ConsumeRandomLengthString(kLongestText);
            break;
        default:
            break;
    }
    return row;
}

void bind(sqlite3_stmt* insert, const Row& row) {
    sqlite3_bind_text(insert, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_TRANSIENT);
    switch (row.type) {
        case ValueType::integer:
            sqlite3_bind_int64(insert, 2, row.integer);
            break;
        case ValueType::real:
            sqlite3_bind_double(insert, 2, row.real);
            break;
        case ValueType::text:
            sqlite3_bind_text(insert, 2, row.bytes.data(), static_cast<int>(row.bytes.size()),
                              SQLITE_TRANSIENT);
            break;
        case ValueType::blob:
            sqlite3_bind_blob(insert, 2, row.bytes.data(), static_cast<int>(row.bytes.size()),
                              SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(insert, 2);
    }
}

void mustRun(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "fuzz: cannot build the store (%s): %s\n", sql, sqlite3_errmsg(db));
        std::abort();
    }
}

// Rows the table refuses (a NULL, a NaN, a type a column will not take) are simply left out.
void writeStore(const std::string& file, const Shape& shape, const std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "fuzz: cannot create %s\n", file.c_str());
        std::abort();
    }
    mustRun(db, shape.pragmas);
    mustRun(db, shape.create);
    mustRun(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, shape.insert, -1, &insert, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "fuzz: cannot prepare %s: %s\n", shape.insert, sqlite3_errmsg(db));
        std::abort();
    }
    for (const Row& row : rows) {
        bind(insert, row);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    mustRun(db, "COMMIT");
    mustRun(db, shape.after);
    sqlite3_close_v2(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder scratch("store-rows");
    FuzzedDataProvider in(data, size);

    const auto shapeSelector = in.ConsumeIntegral<std::uint8_t>();
    const Shape& shape = shapeSelector < kOurShapeBelow
                             ? kShapes[0]
                             : kShapes[1 + (shapeSelector - kOurShapeBelow) % (kShapeCount - 1)];
    const auto player = in.ConsumeIntegral<std::uint8_t>();
    fuzz::StoreRun run;
    run.returningPlayer = (player & 0x03) != 0;  // three in four
    run.timeAttack = (player & 0x1c) == 0;       // one in eight
    run.clockStart = in.ConsumeIntegralInRange(engine::Clock::kEarliest, engine::Clock::kLatest);
    run.roundTrip = shape.roundTrip;

    std::vector<Row> rows;
    while (in.remaining_bytes() > 0 && rows.size() < kMostRows) rows.push_back(nextRow(in));

    scratch.empty();
    writeStore(scratch.file("save.db"), shape, rows);
    fuzz::openLoadSave(scratch.path(), run);
    return 0;
}
