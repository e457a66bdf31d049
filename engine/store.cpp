// The store's values in memory and the one-transaction flush; opening a file is in store_open.cpp.

#include "engine/store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "engine/sqlite_statement.hpp"

namespace engine {

using sqlite::message;
using sqlite::Statement;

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

// Integers JSON carries exactly, under names that need no escaping in it: printable ASCII
// without quote or backslash.
bool batchable(const std::string& key, std::int64_t value) {
    constexpr std::int64_t kExactInJson = std::int64_t{1} << 53;
    if (value > kExactInJson || value < -kExactInJson || key.empty()) return false;
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

}  // namespace

Store::Store() = default;

// Never flushes: leaving without a save must look exactly like the process being killed.
Store::~Store() {
    closeDb();
}

void Store::closeDb() {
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

void Store::setInteger(const std::string& key, std::int64_t value) {
    Value v = value;
    auto it = values_.find(key);
    if (it != values_.end() && sameValue(it->second, v)) return;
    values_[key] = v;
    dirty_.insert(key);
}

void Store::setDouble(const std::string& key, double value) {
    if (std::isnan(value)) {
        // SQLite stores NaN as NULL, which the NOT NULL column refuses: one NaN would fail every
        // later save. Keep the previous value instead.
        std::cerr << "store: not a number for " << key << "; keeping its previous value\n";
        return;
    }
    Value v = value;
    auto it = values_.find(key);
    if (it != values_.end() && sameValue(it->second, v)) return;
    values_[key] = v;
    dirty_.insert(key);
}

void Store::setFloat(const std::string& key, float value) {
    setDouble(key, static_cast<double>(value));
}

void Store::keepJournalBetweenSaves() {
    journalKeptFor_ = db_;
    // The file opens with a journal that each commit deletes; saves truncate it instead. A commit
    // is still the synced emptying of the journal, so a kill or a power cut at any instant leaves
    // the previous save or the new one, but the file system no longer makes and frees a file per
    // save. An empty journal is never played back; it travels with the store when that is moved.
    // (The write-ahead log would save faster still, but holds the file against every other
    // connection: a second open of the store would fail while the game runs.)
    const int rc = sqlite3_exec(db_, "PRAGMA journal_mode=TRUNCATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        std::cerr << "store: " << path_ << " keeps deleting its journal (" << message(db_, rc) << ")\n";
}

bool Store::flush() {
    if (dirty_.empty()) return true;
    if (db_ == nullptr) {
        dirty_.clear();
        return true;
    }

    auto failed = [&](int rc) {
        std::cerr << "store: saving to " << path_ << " failed (" << message(db_, rc) << "); " << dirty_.size()
                  << " changes stay pending\n";
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };

    if (journalKeptFor_ != db_) keepJournalBetweenSaves();
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    // Most values are plain integers under plain names: they go in one statement, as one JSON
    // object, which costs SQLite a fraction of a statement a key. The rest (reals, which must keep
    // every bit, and anything else) are bound one by one.
    std::string batch;
    std::vector<const std::string*> oneByOne;
    for (const std::string& key : dirty_) {
        const Value& value = values_.at(key);
        const auto* i = std::get_if<std::int64_t>(&value);
        if (i == nullptr || !batchable(key, *i)) {
            oneByOne.push_back(&key);
            continue;
        }
        batch += batch.empty() ? "{\"" : ",\"";
        batch += key;
        batch += "\":";
        batch += std::to_string(*i);
    }
    if (!batch.empty()) {
        batch += '}';
        Statement many(db_,
                       "INSERT INTO kv(key, value) SELECT key, value FROM json_each(?1) WHERE true "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        if (many.prepared() != SQLITE_OK) return failed(many.prepared());
        sqlite3_bind_text(many.get(), 1, batch.data(), static_cast<int>(batch.size()), SQLITE_STATIC);
        rc = sqlite3_step(many.get());
        if (rc != SQLITE_DONE) return failed(rc);
    }
    if (!oneByOne.empty()) {
        Statement upsert(db_,
                         "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        if (upsert.prepared() != SQLITE_OK) return failed(upsert.prepared());
        for (const std::string* key : oneByOne) {
            const Value& value = values_.at(*key);
            sqlite3_bind_text(upsert.get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
            if (const auto* i = std::get_if<std::int64_t>(&value))
                sqlite3_bind_int64(upsert.get(), 2, *i);
            else
                sqlite3_bind_double(upsert.get(), 2, std::get<double>(value));
            rc = sqlite3_step(upsert.get());
            sqlite3_reset(upsert.get());
            if (rc != SQLITE_DONE) return failed(rc);
        }
    }
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    dirty_.clear();
    return true;
}

}  // namespace engine
