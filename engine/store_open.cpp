// Opening the store's file: the checks on it, the repairs, and a backup restored when it is corrupt.

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

#include "engine/sqlite_statement.hpp"
#include "engine/store.hpp"
#include "engine/store_backup.hpp"

namespace engine {

using sqlite::message;
using sqlite::Statement;

namespace {

constexpr const char* kFileName = "save.db";
constexpr const char* kSchema = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kKeyIndex = "sqlite_autoindex_kv_1";
// Files SQLite may keep beside the store; they belong to it and travel with it when it is moved.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};
// How many unreadable keys the report names before it only counts.
constexpr std::size_t kNamedKeys = 5;

// The file header's fields that make SQLite refuse a file whose pages are intact: the read and
// write format versions (1 or 2) and the schema format number (1 to 4).
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kWriteVersionAt = 18;
constexpr std::size_t kReadVersionAt = 19;
constexpr std::size_t kSchemaFormatAt = 44;  // 4 bytes, big-endian
constexpr unsigned char kLegacyVersion = 1;
constexpr unsigned char kLatestSchemaFormat = 4;

bool isNotOurs(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Failures that come from the machine, not the file: the file is left as it is.
bool isEnvironment(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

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

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void removeWithCompanions(const std::string& base) {
    std::error_code ec;
    std::filesystem::remove(base, ec);
    for (const char* suffix : kCompanionSuffixes) std::filesystem::remove(base + suffix, ec);
}

// True when the header says the file needs a newer SQLite although nothing else may be wrong.
bool headerRefusesUse(const std::string& bytes) {
    if (bytes.size() < kHeaderSize || bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0)
        return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const std::uint32_t schemaFormat =
        (std::uint32_t{byte(kSchemaFormatAt)} << 24) | (std::uint32_t{byte(kSchemaFormatAt + 1)} << 16) |
        (std::uint32_t{byte(kSchemaFormatAt + 2)} << 8) | byte(kSchemaFormatAt + 3);
    return byte(kWriteVersionAt) > 2 || byte(kReadVersionAt) > 2 || schemaFormat > kLatestSchemaFormat;
}

void repairHeader(std::string& bytes) {
    bytes[kWriteVersionAt] = static_cast<char>(kLegacyVersion);
    bytes[kReadVersionAt] = static_cast<char>(kLegacyVersion);
    for (std::size_t i = 0; i < 3; ++i) bytes[kSchemaFormatAt + i] = '\0';
    bytes[kSchemaFormatAt + 3] = static_cast<char>(kLatestSchemaFormat);
}

std::string namedKeys(const std::vector<std::string>& keys) {
    std::string out;
    for (std::size_t i = 0; i < keys.size() && i < kNamedKeys; ++i) out += (i > 0 ? ", " : "") + keys[i];
    if (keys.size() > kNamedKeys) out += ", ...";
    return out;
}

// A backup that passes the integrity check, written to `target` under a temporary name first so
// that a restore cut short leaves no half store behind. Quiet: the open reports the outcome in one line.
bool restoreBackup(const std::string& backup, const std::string& target) {
    std::string why;
    if (!store_backup::passesIntegrityCheck(backup, why)) return false;
    const std::string copying = target + ".restoring";
    std::error_code ec;
    if (!store_backup::copyDatabase(backup, copying, why)) {
        removeWithCompanions(copying);
        return false;
    }
    std::filesystem::rename(copying, target, ec);
    if (ec) {
        removeWithCompanions(copying);
        return false;
    }
    return true;
}

}  // namespace

bool Store::open(const std::string& dataDir) {
    closeDb();
    forgetValues();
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
    if (outcome == OpenOutcome::notOurs || outcome == OpenOutcome::failed) {
        // A header that only a newer SQLite would accept: the pages may be whole, so read them
        // from a copy in memory with the header brought back to what this SQLite knows.
        std::string bytes = readFile(path_);
        if (headerRefusesUse(bytes)) {
            leaveFileAsItIs();
            forgetValues();
            repairHeader(bytes);
            std::string imageWhy;
            const OpenOutcome image = openImage(bytes, imageWhy);
            if (image == OpenOutcome::ok || image == OpenOutcome::unsaveable) {
                outcome = OpenOutcome::unsaveable;
                why = "a file header this program cannot write to";
            } else {
                forgetValues();
            }
        }
    }
    if (outcome == OpenOutcome::unsaveable) return carryIntoNewFile(why);
    if (outcome == OpenOutcome::notOurs) {
        leaveFileAsItIs();
        forgetValues();
        if (!moveAside()) {
            std::cerr
                << "store: " << path_ << " is not a readable store (" << why
                << ") and cannot be moved aside; it is left as it is and progress is kept in memory only\n";
            return false;
        }
        const std::vector<store_backup::Backup> backups = store_backup::list(store_backup::folderFor(path_));
        std::size_t passedOver = 0;
        for (const auto& backup : backups) {
            std::string restoredWhy;
            if (restoreBackup(backup.path, path_) && openFile(path_, restoredWhy) == OpenOutcome::ok &&
                !values_.empty()) {
                std::cerr << "store: " << path_ << " is not a readable store (" << why << "); moved it to "
                          << movedAside_ << " and restored the backup " << backup.path;
                if (passedOver > 0) std::cerr << " (passed over " << passedOver << " newer unusable ones)";
                std::cerr << '\n';
                return true;
            }
            ++passedOver;
            // Our own copy of a backup that turned out unusable: nothing of the player's is in it.
            closeDb();
            forgetValues();
            removeWithCompanions(path_);
        }
        std::cerr << "store: " << path_ << " is not a readable store (" << why << "); moved it to "
                  << movedAside_;
        if (!backups.empty()) std::cerr << ", found no sound one among its " << backups.size() << " backups,";
        std::cerr << " and starting a new game\n";
        outcome = openFile(path_, why);
    }
    if (outcome != OpenOutcome::ok) {
        leaveFileAsItIs();
        forgetValues();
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
    // Full syncs, whichever journal the file has (a hot rollback journal or a log left by a kill is
    // played back at the first read): a commit is on the disk when it returns. The file keeps its
    // journal until the first save, so a file that turns out not to be ours is moved aside as it
    // was; the saves then switch it to the write-ahead log (Store::useWriteAheadLog).
    const int prc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (prc != SQLITE_OK) {
        why = message(db_, prc);
        return isNotOurs(prc) ? OpenOutcome::notOurs : OpenOutcome::failed;
    }
    return readAll(why);
}

// Closes the connection leaving the file and the files beside it exactly as they are: a
// write-ahead log is not folded into a file that is about to be moved aside or left alone.
void Store::leaveFileAsItIs() {
    if (db_ != nullptr) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    closeDb();
}

Store::OpenOutcome Store::openImage(const std::string& bytes, std::string& why) {
    closeDb();
    int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        why = message(db_, rc);
        return OpenOutcome::failed;
    }
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (image == nullptr) return OpenOutcome::failed;
    // A database image: bytes, not a string, so no terminator belongs after them.
    std::memcpy(image, bytes.data(), bytes.size());  // NOLINT(bugprone-not-null-terminated-result)
    rc = sqlite3_deserialize(db_, "main", image, static_cast<sqlite3_int64>(bytes.size()),
                             static_cast<sqlite3_int64>(bytes.size()),
                             SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (rc != SQLITE_OK) {
        why = message(db_, rc);
        return OpenOutcome::failed;
    }
    const OpenOutcome outcome = readAll(why);
    closeDb();
    return outcome;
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
            if (list.text(0) == "kv") hasKv = true;
        }
        if (rc != SQLITE_DONE) return fail(rc);
    }

    if (!hasKv) {
        if (tables > 0) {
            why = "a database without the kv table";
            return OpenOutcome::notOurs;
        }
        const int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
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
            const std::string column = info.text(1);
            if (column == "key" && sqlite3_column_int(info.get(), 5) == 1) keyIsPrimary = true;
            if (column == "value") hasValue = true;
        }
        if (rc != SQLITE_DONE) return fail(rc);
        if (columns != 2 || !keyIsPrimary || !hasValue) {
            why = "a kv table of another shape";
            return OpenOutcome::notOurs;
        }
    }

    if (const OpenOutcome integrity = checkIntegrity(why); integrity != OpenOutcome::ok) return integrity;
    if (const OpenOutcome rows = readRows(why); rows != OpenOutcome::ok) return rows;
    if (const OpenOutcome schema = checkSchema(why); schema != OpenOutcome::ok) return schema;
    return proveWritable(why);
}

// The full check, not the quick one: only it compares the key index with the rows, and a damaged
// index that goes unnoticed breaks the table at the next saves. Where the index alone is damaged
// it is rebuilt from the rows, which repairs the file completely.
Store::OpenOutcome Store::checkIntegrity(std::string& why) {
    auto problems = [&](std::vector<std::string>& out) -> int {
        out.clear();
        Statement check(db_, "PRAGMA integrity_check");
        if (check.prepared() != SQLITE_OK) return check.prepared();
        int rc;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
            if (const std::string line = check.text(0); line != "ok") out.push_back(line);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };
    std::vector<std::string> found;
    if (const int rc = problems(found); rc != SQLITE_OK) {
        why = message(db_, rc);
        return isNotOurs(rc) ? OpenOutcome::notOurs : OpenOutcome::failed;
    }
    if (found.empty()) return OpenOutcome::ok;
    const std::string first = oneLine(found.front());
    bool onlyTheIndex = true;
    for (const auto& line : found)
        if (line.find(kKeyIndex) == std::string::npos) onlyTheIndex = false;
    if (!onlyTheIndex) {
        why = "damaged: " + first;
        return OpenOutcome::notOurs;
    }

    // Saves made through a broken index may have left a key twice; the later row is the newer.
    // The rows are read around the index, the table emptied whole (which clears the index without
    // looking entries up in it) and filled again, so the index is rebuilt from the rows alone.
    const char* kRebuild =
        "BEGIN IMMEDIATE;"
        "CREATE TEMP TABLE kept AS SELECT key, value FROM kv NOT INDEXED"
        "  WHERE rowid IN (SELECT max(rowid) FROM kv NOT INDEXED GROUP BY key);"
        "DELETE FROM kv;"
        "INSERT INTO kv(key, value) SELECT key, value FROM kept;"
        "DROP TABLE kept;"
        "COMMIT";
    const int rc = sqlite3_exec(db_, kRebuild, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        why = "damaged: " + first + "; rebuilding the key index failed: " + message(db_, rc);
        return isEnvironment(rc) ? OpenOutcome::failed : OpenOutcome::notOurs;
    }
    if (problems(found) != SQLITE_OK || !found.empty()) {
        why = "damaged: " + first + "; still damaged after rebuilding the key index";
        return OpenOutcome::notOurs;
    }
    std::cerr << "store: the key index of " << path_ << " was damaged (" << first << "); rebuilt it\n";
    return OpenOutcome::ok;
}

Store::OpenOutcome Store::readRows(std::string& why) {
    Statement rows(db_, "SELECT key, value FROM kv");
    if (rows.prepared() != SQLITE_OK) {
        why = message(db_, rows.prepared());
        return isNotOurs(rows.prepared()) ? OpenOutcome::notOurs : OpenOutcome::failed;
    }
    std::vector<std::string> skipped;
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        if (keyText == nullptr) {
            skipped.emplace_back("(no key)");
            continue;
        }
        // The key's every byte: a hand-made "key_goald\0x" must not stand in for key_goald.
        const std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 0)));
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
                    skipped.emplace_back(key);
                break;
            }
            default:
                skipped.emplace_back(key);
        }
    }
    if (rc != SQLITE_DONE) {
        forgetValues();
        why = message(db_, rc);
        return isNotOurs(rc) ? OpenOutcome::notOurs : OpenOutcome::failed;
    }
    if (!skipped.empty())
        std::cerr << "store: " << skipped.size() << " entries of " << path_ << " are not numbers ("
                  << oneLine(namedKeys(skipped)) << "); they read as 0 and stay in the file until set\n";
    return OpenOutcome::ok;
}

// Triggers, CHECKs and extra indexes can refuse a save that the shape of the table allows, and
// only for some values, so a write probe alone cannot rule them out: anything but our own schema
// is carried into a new store.
Store::OpenOutcome Store::checkSchema(std::string& why) {
    Statement list(db_,
                   "SELECT type, name, sql FROM sqlite_master WHERE type IN ('table', 'index', 'trigger')");
    if (list.prepared() != SQLITE_OK) {
        why = message(db_, list.prepared());
        return OpenOutcome::failed;
    }
    int rc;
    while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
        const std::string type = list.text(0), name = list.text(1), sql = list.text(2);
        const bool ours =
            (type == "table" && (name != "kv" || sql == kSchema)) || (type == "index" && name == kKeyIndex);
        if (!ours) {
            why = "a hand-made schema: " + type + " " + oneLine(name);
            return OpenOutcome::unsaveable;
        }
    }
    if (rc != SQLITE_DONE) {
        why = message(db_, rc);
        return OpenOutcome::failed;
    }
    return OpenOutcome::ok;
}

// A save inside a transaction that is rolled back: the file is left exactly as it was.
Store::OpenOutcome Store::proveWritable(std::string& why) {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        Statement probe(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES('store write probe', ?1)");
        rc = probe.prepared();
        for (const Value& value : {Value{std::int64_t{1}}, Value{0.5}}) {
            if (rc != SQLITE_OK) break;
            if (const auto* i = std::get_if<std::int64_t>(&value))
                sqlite3_bind_int64(probe.get(), 1, *i);
            else
                sqlite3_bind_double(probe.get(), 1, std::get<double>(value));
            rc = sqlite3_step(probe.get());
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
            sqlite3_reset(probe.get());
        }
    }
    const std::string failure = rc != SQLITE_OK ? message(db_, rc) : "";
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return OpenOutcome::ok;

    // No permission to write the file or its folder, or no space: moving the file would not help
    // and may not be possible; the saves will say so each time they fail.
    const std::string folder = std::filesystem::path(path_).parent_path().string();
    const bool denied = (rc & 0xff) == SQLITE_READONLY &&
                        (::access(path_.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0);
    if (denied || isEnvironment(rc)) {
        std::cerr << "store: " << path_ << " cannot be written (" << failure
                  << "); this run's progress will not be saved\n";
        return OpenOutcome::ok;
    }
    why = "saving to it fails: " + failure;
    return OpenOutcome::unsaveable;
}

bool Store::carryIntoNewFile(const std::string& why) {
    leaveFileAsItIs();
    const std::map<std::string, Value> carried = values_;
    forgetValues();
    if (!moveAside()) {
        // Nothing is lost: the file stays, and this run plays on what was read of it.
        values_ = carried;
        std::cerr << "store: " << path_ << " cannot be saved to (" << why
                  << ") and cannot be moved aside; progress is kept in memory only\n";
        return false;
    }
    std::string reason;
    if (openFile(path_, reason) != OpenOutcome::ok) {
        closeDb();
        values_ = carried;
        std::cerr << "store: " << path_ << " cannot be saved to (" << why << "); moved it to " << movedAside_
                  << ", but a new store cannot be made (" << reason << "); progress is kept in memory only\n";
        return false;
    }
    values_ = carried;
    for (auto& [key, value] : values_) markPending(*index_.emplace(key, Entry{&value}).first);
    std::cerr << "store: " << path_ << " cannot be saved to (" << why << "); moved it to " << movedAside_
              << " and carried its " << carried.size() << " values into a new store\n";
    flush();  // a failure says so itself and leaves every value pending for the next save
    return true;
}

// A name beside the store that nothing uses yet.
std::string Store::freeNameBeside(const std::string& label) const {
    const std::string base = path_ + "." + label + "-" + timestamp();
    std::string target = base;
    for (int n = 1; anyExists(target); ++n) target = base + "-" + std::to_string(n);
    return target;
}

std::optional<std::string> Store::copyAside(const std::string& label) {
    if (db_ == nullptr) return std::string();
    const std::string target = freeNameBeside(label);
    // The name is bound, never spliced into the statement.
    Statement copy(db_, "VACUUM INTO ?1");
    int rc = copy.prepared();
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(copy.get(), 1, target.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(copy.get());
    }
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        std::cerr << "store: cannot copy " << path_ << " to " << target << " (" << message(db_, rc) << ")\n";
        return std::nullopt;
    }
    return target;
}

bool Store::moveAside() {
    const std::string target = freeNameBeside("corrupt");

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

}  // namespace engine
