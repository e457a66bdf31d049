// The store's values in memory and the one-transaction flush; opening a file is in store_open.cpp.

#include "engine/store.hpp"

#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>

#include "engine/sqlite_statement.hpp"

namespace engine {

using sqlite::message;

namespace {

std::int64_t truncateToInteger(double d) {
    // 2^63 is exactly representable; everything at or past it saturates instead of overflowing.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isnan(d)) return 0;
    if (d >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (d < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

bool sameValue(const Store::Value& a, const Store::Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* i = std::get_if<std::int64_t>(&a)) return *i == std::get<std::int64_t>(b);
    // Bitwise, so that -0.0 replacing 0.0 still counts as a change.
    return std::bit_cast<std::uint64_t>(std::get<double>(a)) ==
           std::bit_cast<std::uint64_t>(std::get<double>(b));
}

// A save that changes at least this share of the keys (1 in kScanShare) updates them in one pass
// over the table; fewer are looked up one by one through the key index.
constexpr std::size_t kScanShare = 4;
// A pass that changes all but at most 1 in kEveryRowShare of the rows goes through every row, giving
// the unchanged ones their own value back: one function call a changed row instead of two, which
// outweighs writing the few others back from about five in six on.
constexpr std::size_t kEveryRowShare = 6;

}  // namespace

Store::Store() = default;

// Never flushes: leaving without a save must look exactly like the process being killed.
Store::~Store() {
    closeDb();
}

void Store::closeDb() {
    finalizeSaving();
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Store::has(const std::string& key) const {
    return values_.count(key) != 0;
}

std::int64_t Store::getInteger(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (const auto* i = std::get_if<std::int64_t>(&it->second)) return *i;
    return truncateToInteger(std::get<double>(it->second));
}

double Store::getDouble(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (const auto* d = std::get_if<double>(&it->second)) return *d;
    return static_cast<double>(std::get<std::int64_t>(it->second));
}

float Store::getFloat(const std::string& key) const {
    const double d = getDouble(key);
    // A double beyond float's range (hand-edited) becomes infinity, as the hardware would round it.
    if (d > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (d < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

void Store::set(const std::string& key, const Value& value) {
    Index::value_type* entry = lastSet_ != nullptr ? lastSet_->second.next : nullptr;
    bool added = false;
    if (entry == nullptr || entry->first != key) {
        auto found = index_.find(key);
        if (found == index_.end()) {
            const auto emplaced = values_.try_emplace(key, value);
            added = emplaced.second;
            found = index_.emplace(emplaced.first->first, Entry{&emplaced.first->second}).first;
        }
        entry = &*found;
        if (lastSet_ != nullptr) lastSet_->second.next = entry;
    }
    lastSet_ = entry;
    if (!added) {
        Value& stored = *entry->second.value;
        if (sameValue(stored, value)) return;
        stored = value;
    }
    markPending(*entry);
}

void Store::markPending(Index::value_type& entry) {
    if (entry.second.pending) return;
    entry.second.pending = true;
    pending_.push_back(&entry);
}

void Store::clearPending() {
    for (Index::value_type* entry : pending_) entry->second.pending = false;
    pending_.clear();
}

void Store::forgetValues() {
    pending_.clear();
    lastSet_ = nullptr;
    rowOrder_.clear();
    index_.clear();
    values_.clear();
}

void Store::setInteger(const std::string& key, std::int64_t value) {
    set(key, Value{value});
}

void Store::setDouble(const std::string& key, double value) {
    if (std::isnan(value)) {
        // SQLite stores NaN as NULL, which the NOT NULL column refuses: one NaN would fail every
        // later save. Keep the previous value instead.
        std::cerr << "store: not a number for " << key << "; keeping its previous value\n";
        return;
    }
    set(key, Value{value});
}

void Store::setFloat(const std::string& key, float value) {
    setDouble(key, static_cast<double>(value));
}

int Store::useWriteAheadLog() {
    // A commit appends the changed pages to the log and syncs it (synchronous=FULL, set at open):
    // one sync a save where the rollback journal took five, and a save is on the disk once it
    // returns. A kill or a power cut at any instant leaves the previous save or the new one: a
    // log cut short ends at its last whole commit. Once the log passes SQLite's thousand pages it
    // is copied into save.db, synced there, and then reused. Other connections (a copy, a hand
    // edit, the import) still read and write the store while the game runs.
    std::string mode;
    const int rc = sqlite3_exec(
        db_, "PRAGMA journal_mode=WAL",
        [](void* out, int, char** row, char**) {
            if (row[0] != nullptr) *static_cast<std::string*>(out) = row[0];
            return 0;
        },
        &mode, nullptr);
    if (rc == SQLITE_OK && mode == "wal") return SQLITE_OK;
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return rc;  // tried again at the next save
    std::cerr << "store: " << path_ << " saves through its "
              << (mode.empty() ? std::string("rollback") : mode) << " journal ("
              << (rc != SQLITE_OK ? message(db_, rc) : std::string("no write-ahead log here")) << ")\n";
    return SQLITE_OK;
}

int Store::prepareSaving() {
    if (savingPreparedFor_ == db_) return SQLITE_OK;
    int rc = useWriteAheadLog();
    for (const int arguments : {1, 2})
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db_, "store_pending", arguments, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                            this, &Store::pendingValue, nullptr, nullptr, nullptr);
    // Most of the record changed: one pass over the table updates every row whose key is pending.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&updateChanged_, "UPDATE kv SET value = store_pending(key) WHERE store_pending(key) IS NOT NULL"},
        {&updateEveryRow_, "UPDATE kv SET value = store_pending(key, value)"},
        {&upsertOne_,
         "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
    };
    for (const auto& [statement, sql] : statements)
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) {
        finalizeSaving();
        return rc;
    }
    savingPreparedFor_ = db_;
    return SQLITE_OK;
}

void Store::finalizeSaving() {
    for (sqlite3_stmt** statement : {&begin_, &commit_, &updateChanged_, &updateEveryRow_, &upsertOne_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    savingPreparedFor_ = nullptr;
}

// store_pending(key): the value waiting to be saved under the key, NULL for a key with none;
// store_pending(key, value) gives the row's own value instead, which SQLite writes back without
// touching the page. It marks what it hands out, so that the keys the table does not have yet are
// inserted afterwards.
void Store::pendingValue(sqlite3_context* context, int argc, sqlite3_value** argv) {
    auto* store = static_cast<Store*>(sqlite3_user_data(context));
    Index::value_type* found = nullptr;
    // A key stored as a blob is not the text key of the same bytes, as for the key index.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        found =
            store->entryOfRow(std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(argv[0]))));
    } else {
        store->nextRowSlot() = nullptr;
    }
    if (found == nullptr || !found->second.pending) {
        if (argc == 2) sqlite3_result_value(context, argv[1]);
        return;
    }
    found->second.written = true;
    if (const auto* i = std::get_if<std::int64_t>(found->second.value))
        sqlite3_result_int64(context, *i);
    else
        sqlite3_result_double(context, std::get<double>(*found->second.value));
}

// The entry of the row the pass has reached: the one the last pass met there when its key is the
// same (always compared: the order is only a guess), else the one looked up by name. The update
// that chooses its rows asks twice for each row it changes: the second time is for the row just met.
Store::Index::value_type* Store::entryOfRow(std::string_view key) {
    if (rowAt_ > 0 && rowOrder_[rowAt_ - 1] != nullptr && rowOrder_[rowAt_ - 1]->first == key)
        return rowOrder_[rowAt_ - 1];
    Index::value_type*& guess = nextRowSlot();
    if (guess != nullptr && guess->first == key) return guess;
    const auto it = index_.find(key);
    guess = it == index_.end() ? nullptr : &*it;
    return guess;
}

// Where the last pass kept the entry of the row this pass has reached; the pass moves on a row.
Store::Index::value_type*& Store::nextRowSlot() {
    if (rowAt_ == rowOrder_.size()) rowOrder_.push_back(nullptr);
    return rowOrder_[rowAt_++];
}

int Store::run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Store::writeOneByOne(bool onlyUnwritten) {
    for (const Index::value_type* entry : pending_) {
        const auto& [key, pending] = *entry;
        if (onlyUnwritten && pending.written) continue;
        sqlite3_bind_text(upsertOne_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int64_t>(pending.value))
            sqlite3_bind_int64(upsertOne_, 2, *i);
        else
            sqlite3_bind_double(upsertOne_, 2, std::get<double>(*pending.value));
        if (const int rc = run(upsertOne_); rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

bool Store::flush() {
    if (pending_.empty()) return true;
    if (db_ == nullptr) {
        clearPending();
        return true;
    }

    auto failed = [&](int rc) {
        std::cerr << "store: saving to " << path_ << " failed (" << message(db_, rc) << "); "
                  << pending_.size() << " changes stay pending\n";
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };

    int rc = prepareSaving();
    if (rc == SQLITE_OK) rc = run(begin_);
    if (rc != SQLITE_OK) return failed(rc);
    for (Index::value_type* entry : pending_) entry->second.written = false;
    rowAt_ = 0;
    const bool scan = pending_.size() * kScanShare >= values_.size();
    const bool everyRow = pending_.size() * kEveryRowShare >= values_.size() * (kEveryRowShare - 1);
    if (scan && (rc = run(everyRow ? updateEveryRow_ : updateChanged_)) != SQLITE_OK) return failed(rc);
    if ((rc = writeOneByOne(scan)) != SQLITE_OK) return failed(rc);
    if ((rc = run(commit_)) != SQLITE_OK) return failed(rc);
    clearPending();
    return true;
}

}  // namespace engine
