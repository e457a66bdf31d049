#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// The key/value settings store, backed by SQLite in DATA/save.db, table
// kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL). Integers are stored as INTEGER, floats and
// doubles as REAL.
//
// Error policy: the store reports and recovers. Sets go to memory; `flush` writes every changed
// key in one transaction, so a crash or power cut at any instant leaves either the previous
// complete save or the new one. A file that cannot be opened or read as our store is moved aside
// next to itself with a timestamped name (never deleted), reported on standard error, and the
// game starts as for a new player. A missing key reads as 0.
class Store {
  public:
    using Value = std::variant<std::int64_t, double>;

    // An empty store kept in memory only (flush writes nothing): for tests and for a data folder
    // that cannot be written.
    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (or creates) dataDir/save.db, creating dataDir if needed. Returns false when no file
    // could be used at all; the store then works in memory and says so on standard error.
    bool open(const std::string& dataDir);
    const std::string& path() const { return path_; }
    // The name the unreadable file was moved to at open, or "" when none was.
    const std::string& movedAside() const { return movedAside_; }

    std::int64_t getInteger(const std::string& key) const;
    float getFloat(const std::string& key) const;
    double getDouble(const std::string& key) const;
    bool has(const std::string& key) const;

    void setInteger(const std::string& key, std::int64_t value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);

    // Writes every key changed since the last flush in one transaction. False (and a message on
    // standard error) when the write failed; the values stay pending for the next flush.
    bool flush();
    std::size_t pendingCount() const { return dirty_.size(); }

    // Everything the store holds now, flushed or not.
    const std::map<std::string, Value>& values() const { return values_; }

  private:
    // How an attempt to use a file went.
    enum class OpenOutcome {
        ok,
        notOurs,  // not a readable store of our schema: to be moved aside
        failed,   // could not be used for another reason (locked, no permission): left untouched
    };
    OpenOutcome openFile(const std::string& file, std::string& why);
    OpenOutcome readAll(std::string& why);
    void closeDb();
    bool moveAside();

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string movedAside_;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
};

}  // namespace engine
