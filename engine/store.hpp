#pragma once
// The key/value store of the saved game, backed by SQLite.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_context;
struct sqlite3_value;

namespace engine {

// The key/value settings store, backed by SQLite in DATA/save.db, table
// kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL). Integers are stored as INTEGER, floats and
// doubles as REAL.
//
// Error policy: the store reports and recovers. Sets go to memory; `flush` writes every changed
// key in one transaction, so a crash or power cut at any instant leaves either the previous
// complete save or the new one, and a save is on the disk once flush has returned. A file that
// cannot be opened or read as our store is moved aside next to itself with a timestamped name
// (never deleted), reported on standard error, and the newest backup that passes an integrity
// check takes its place (store_backup.hpp); only with no such backup does the game start as for a
// new player. A damaged key index is rebuilt in place. A file that reads but could never be saved
// to (a read-only header, a hand-made schema) is moved aside the same way and every value read
// from it goes into a new store, so the player keeps the progress. A missing key reads as 0.
//
// Saves go through SQLite's write-ahead log: save.db-wal beside the file, with its index
// save.db-shm. The log is part of the store: it is folded into save.db when it passes about a
// thousand pages and when the last connection closes (a killed game leaves it, and the next open
// reads it), and it moves with the file when that is moved aside. save.db copied without it may
// lack the saves since the last fold; the game's own copies (backups, export, the copy kept before
// a new game) read through SQLite and hold them.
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
    std::size_t pendingCount() const { return pending_.size(); }

    // Copies the file as it stands on disk beside itself ("save.db.<label>-<time>") before something
    // overwrites what it holds. The copy's name; "" for a store that has no file (nothing on disk
    // to lose); nothing when the copy could not be made (with a message on standard error).
    std::optional<std::string> copyAside(const std::string& label);

    // Everything the store holds now, flushed or not.
    const std::map<std::string, Value>& values() const { return values_; }

  private:
    // The keys set since the values were read, by name, each viewed in values_ (whose entries never
    // move): a set finds its key here instead of in the ordered map. `pending` marks a key changed
    // since the last flush, `written` one the flush under way has written.
    struct Entry {
        Value* value;
        bool pending = false;
        bool written = false;
        // The entry set right after this one the last time: the game sets its keys in the same
        // order at every save, so most sets find their key here without hashing it.
        std::pair<const std::string_view, Entry>* next = nullptr;
    };
    using Index = std::unordered_map<std::string_view, Entry>;

    // How an attempt to use a file went.
    enum class OpenOutcome {
        ok,
        notOurs,     // not a readable store of our schema: to be moved aside
        unsaveable,  // readable, but no save could ever be written to it: values carried to a new file
        failed,      // could not be used for another reason (locked, no permission): left untouched
    };
    OpenOutcome openFile(const std::string& file, std::string& why);
    // Reads a copy of a file's bytes in memory, leaving the file itself alone.
    OpenOutcome openImage(const std::string& bytes, std::string& why);
    OpenOutcome readAll(std::string& why);
    OpenOutcome checkIntegrity(std::string& why);
    OpenOutcome checkSchema(std::string& why);
    OpenOutcome proveWritable(std::string& why);
    OpenOutcome readRows(std::string& why);
    // Moves the file aside and writes what was read of it into a new store at the same place.
    bool carryIntoNewFile(const std::string& why);
    void closeDb();
    void leaveFileAsItIs();
    // Before the first save of a connection: saves go to the write-ahead log.
    int useWriteAheadLog();
    // The statements and the SQL function a save uses, kept for the connection's life.
    int prepareSaving();
    void finalizeSaving();
    static int run(sqlite3_stmt* statement);
    int writeOneByOne(bool onlyUnwritten);
    static void pendingValue(sqlite3_context* context, int argc, sqlite3_value** argv);
    Index::value_type* entryOfRow(std::string_view key);
    Index::value_type*& nextRowSlot();
    void set(const std::string& key, const Value& value);
    void markPending(Index::value_type& entry);
    void clearPending();
    // Empties the values and everything that points into them.
    void forgetValues();
    std::string freeNameBeside(const std::string& label) const;
    bool moveAside();

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string movedAside_;
    std::map<std::string, Value> values_;
    Index index_;
    std::vector<Index::value_type*> pending_;  // the entries marked pending
    Index::value_type* lastSet_ = nullptr;     // the entry of the last set
    // The entry of each row in the order the last pass over the table met them (null for a row
    // whose key has none), and the row the pass under way has reached: the table's order changes
    // only when another connection rewrites it, so a pass finds most keys here without hashing.
    std::vector<Index::value_type*> rowOrder_;
    std::size_t rowAt_ = 0;                 // never past the end of rowOrder_
    sqlite3* savingPreparedFor_ = nullptr;  // the connection the statements below belong to
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* updateChanged_ = nullptr;
    sqlite3_stmt* updateEveryRow_ = nullptr;
    sqlite3_stmt* upsertOne_ = nullptr;
};

}  // namespace engine
