#include "engine/store.hpp"

#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kFileName = "save.db";
// Files SQLite may keep beside the store; they belong to it and travel with it when it is moved.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

bool isNotOurs(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string message(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text.empty() ? sqlite3_errstr(rc) : text;
}

// A prepared statement that finalizes itself on every path out.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    int prepared() const { return rc_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// Whole-string numbers only: a hand-edited "12abc" is not taken for 12.
bool parseNumber(const char* text, Store::Value& out) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    errno = 0;
    const long long asInteger = std::strtoll(text, &end, 10);
    if (errno == 0 && *end == '\0') {
        out = static_cast<std::int64_t>(asInteger);
        return true;
    }
    errno = 0;
    const double asDouble = std::strtod(text, &end);
    if (*end != '\0' || std::isnan(asDouble)) return false;
    out = asDouble;
    return true;
}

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

// SQLite's damage reports run over many lines; the store's message stays one line.
std::string oneLine(std::string text) {
    constexpr std::size_t kLongest = 160;
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool anyExists(const std::string& base) {
    std::error_code ec;
    if (std::filesystem::exists(base, ec)) return true;
    for (const char* suffix : kCompanionSuffixes)
        if (std::filesystem::exists(base + suffix, ec)) return true;
    return false;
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

bool Store::open(const std::string& dataDir) {
    closeDb();
    values_.clear();
    dirty_.clear();
    movedAside_.clear();
    path_ = (dataDir.empty() ? std::string(".") : dataDir) + "/" + kFileName;

    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "store: cannot create the data folder " << dataDir << " (" << ec.message()
                  << "); progress is kept in memory only\n";
        return false;
    }

    std::string why;
    OpenOutcome outcome = openFile(path_, why);
    if (outcome == OpenOutcome::notOurs) {
        closeDb();
        values_.clear();
        if (!moveAside()) {
            std::cerr
                << "store: " << path_ << " is not a readable store (" << why
                << ") and cannot be moved aside; it is left as it is and progress is kept in memory only\n";
            return false;
        }
        std::cerr << "store: " << path_ << " is not a readable store (" << why << "); moved it to "
                  << movedAside_ << " and starting a new game\n";
        outcome = openFile(path_, why);
    }
    if (outcome != OpenOutcome::ok) {
        closeDb();
        values_.clear();
        std::cerr << "store: cannot use " << path_ << " (" << why << "); progress is kept in memory only\n";
        return false;
    }
    return true;
}

Store::OpenOutcome Store::openFile(const std::string& file, std::string& why) {
    const int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = message(db_, rc);
        return isNotOurs(rc) ? OpenOutcome::notOurs : OpenOutcome::failed;
    }
    // Rollback journal with full syncs: a commit is the deletion of the synced journal, so a kill or
    // a power cut at any instant leaves either the previous complete save or the new one (a hot
    // journal is rolled back at the next open). Chosen over WAL because between saves the store is
    // then one self-contained file, with no -wal/-shm beside it to lose when it is copied or moved.
    for (const char* pragma : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"}) {
        const int prc = sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr);
        if (prc != SQLITE_OK) {
            why = message(db_, prc);
            return isNotOurs(prc) ? OpenOutcome::notOurs : OpenOutcome::failed;
        }
    }
    return readAll(why);
}

Store::OpenOutcome Store::readAll(std::string& why) {
    auto fail = [&](int rc) {
        why = message(db_, rc);
        return isNotOurs(rc) ? OpenOutcome::notOurs : OpenOutcome::failed;
    };

    int tables = 0;
    bool hasKv = false;
    {
        Statement list(db_, "SELECT name FROM sqlite_master WHERE type='table'");
        if (list.prepared() != SQLITE_OK) return fail(list.prepared());
        int rc;
        while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
            ++tables;
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0));
            if (name != nullptr && std::string(name) == "kv") hasKv = true;
        }
        if (rc != SQLITE_DONE) return fail(rc);
    }

    if (!hasKv) {
        if (tables > 0) {
            why = "a database without the kv table";
            return OpenOutcome::notOurs;
        }
        const int rc = sqlite3_exec(db_, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",
                                    nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? OpenOutcome::ok : fail(rc);
    }

    {
        // Our shape: exactly the columns key (the primary key) and value. Anything else would make
        // INSERT OR REPLACE add rows instead of replacing them, or fail outright.
        Statement info(db_, "PRAGMA table_info(kv)");
        if (info.prepared() != SQLITE_OK) return fail(info.prepared());
        int columns = 0;
        bool keyIsPrimary = false, hasValue = false;
        int rc;
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
            ++columns;
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
            const std::string column = name != nullptr ? name : "";
            if (column == "key" && sqlite3_column_int(info.get(), 5) == 1) keyIsPrimary = true;
            if (column == "value") hasValue = true;
        }
        if (rc != SQLITE_DONE) return fail(rc);
        if (columns != 2 || !keyIsPrimary || !hasValue) {
            why = "a kv table of another shape";
            return OpenOutcome::notOurs;
        }
    }

    {
        // Reading the rows alone would miss damage in pages no row lives on.
        Statement check(db_, "PRAGMA quick_check");
        if (check.prepared() != SQLITE_OK) return fail(check.prepared());
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(rc);
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict == nullptr || std::string(verdict) != "ok") {
            why = "damaged: " + oneLine(verdict != nullptr ? verdict : "?");
            return OpenOutcome::notOurs;
        }
    }

    Statement rows(db_, "SELECT key, value FROM kv");
    if (rows.prepared() != SQLITE_OK) return fail(rows.prepared());
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        if (key == nullptr) {
            ++skipped;
            continue;
        }
        switch (sqlite3_column_type(rows.get(), 1)) {
            case SQLITE_INTEGER:
                values_[key] = static_cast<std::int64_t>(sqlite3_column_int64(rows.get(), 1));
                break;
            case SQLITE_FLOAT:
                values_[key] = sqlite3_column_double(rows.get(), 1);
                break;
            case SQLITE_TEXT: {
                Value parsed;
                if (parseNumber(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1)), parsed))
                    values_[key] = parsed;
                else
                    ++skipped;
                break;
            }
            default:
                ++skipped;
        }
    }
    if (rc != SQLITE_DONE) {
        values_.clear();
        return fail(rc);
    }
    if (skipped > 0)
        std::cerr << "store: " << skipped << " entries of " << path_
                  << " are not numbers; they read as 0 and stay in the file until set\n";
    return OpenOutcome::ok;
}

bool Store::moveAside() {
    const std::string base = path_ + ".corrupt-" + timestamp();
    std::string target = base;
    for (int n = 1; anyExists(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    std::filesystem::rename(path_, target, ec);
    if (ec) return false;
    movedAside_ = target;
    // A journal left beside the old file must not be played back into the new one.
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path_ + suffix;
        if (!std::filesystem::exists(companion, ec)) continue;
        std::filesystem::rename(companion, target + suffix, ec);
        if (ec) {
            std::cerr << "store: cannot move " << companion << " aside (" << ec.message() << ")\n";
            return false;
        }
    }
    return true;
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

    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    {
        Statement upsert(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)");
        if (upsert.prepared() != SQLITE_OK) return failed(upsert.prepared());
        for (const auto& key : dirty_) {
            const Value& value = values_.at(key);
            sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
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
