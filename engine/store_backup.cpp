// Backup copies of the store's file: a snapshot read through SQLite, the folder's names and rotation.

#include "engine/store_backup.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/sqlite_statement.hpp"

namespace engine::store_backup {

namespace {

namespace fs = std::filesystem;
using sqlite::message;
using sqlite::Statement;

constexpr std::string_view kPrefix = "save-";
constexpr std::string_view kSuffix = ".db";
constexpr std::string_view kUnfinished = ".part";
// The oldest backup, once a newer one counts, is kept under this name for the next backup to write
// over in place: a write into blocks the file already has syncs faster than one that grows a new
// file, and nothing is created or freed. Not a backup by its name, so nothing restores it, and a
// write into it cut short costs only it.
constexpr std::string_view kSpare = "spare.part";
// Six digits keep a listing of the folder in order for a million backups.
constexpr int kSequenceDigits = 6;

// A connection closed on every path out.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

bool parseNumber(std::string_view text, auto& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "save-<sequence>-<madeAt>.db", both whole numbers; anything else is not ours.
std::optional<Backup> parseName(const fs::path& path) {
    const std::string name = path.filename().string();
    std::string_view rest = name;
    if (!rest.starts_with(kPrefix) || !rest.ends_with(kSuffix)) return std::nullopt;
    rest.remove_prefix(kPrefix.size());
    rest.remove_suffix(kSuffix.size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    Backup backup;
    if (!parseNumber(rest.substr(0, dash), backup.sequence) ||
        !parseNumber(rest.substr(dash + 1), backup.madeAt))
        return std::nullopt;
    backup.path = path.string();
    return backup;
}

std::string nameOf(std::uint64_t sequence, std::int64_t madeAt) {
    std::string digits = std::to_string(sequence);
    if (digits.size() < kSequenceDigits) digits.insert(0, kSequenceDigits - digits.size(), '0');
    std::string name(kPrefix);
    name += digits;
    name += '-';
    name += std::to_string(madeAt);
    name += kSuffix;
    return name;
}

// The header bytes that say which journal a database file uses: 1 for the rollback journal.
constexpr std::size_t kWriteVersionAt = 18;
constexpr std::size_t kReadVersionAt = 19;
constexpr unsigned char kRollbackJournal = 1;

// `PRAGMA integrity_check` on an open database: true when it finds nothing, else the first problem.
bool passesIntegrityCheck(sqlite3* db, std::string& why) {
    Statement check(db, "PRAGMA integrity_check");
    if (check.prepared() != SQLITE_OK) {
        why = message(db, check.prepared());
        return false;
    }
    int step;
    while ((step = sqlite3_step(check.get())) == SQLITE_ROW) {
        if (const std::string line = check.text(0); line != "ok") {
            why = line;
            return false;
        }
    }
    if (step != SQLITE_DONE) {
        why = message(db, step);
        return false;
    }
    return true;
}

// The whole database `storeFile` as it stands at its last commit, the write-ahead log included,
// checked and read in one read transaction: no save can land between the check and the copy, or
// halfway through the copy.
bool snapshotOf(const std::string& storeFile, std::string& bytes, std::string& why) {
    Connection source;
    int rc = sqlite3_open_v2(storeFile.c_str(), &source.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(source.db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        why = message(source.db, rc);
        return false;
    }
    if (!passesIntegrityCheck(source.db, why)) return false;
    sqlite3_int64 size = 0;
    unsigned char* image = sqlite3_serialize(source.db, "main", &size, 0);
    if (image == nullptr || size <= static_cast<sqlite3_int64>(kReadVersionAt)) {
        sqlite3_free(image);
        why = "the store could not be read whole";
        return false;
    }
    bytes.assign(reinterpret_cast<const char*>(image), static_cast<std::size_t>(size));
    sqlite3_free(image);
    // A copy in the rollback journal's mode is one self-contained file, as a backup must be; the
    // store's own file may be in the write-ahead log's.
    bytes[kWriteVersionAt] = static_cast<char>(kRollbackJournal);
    bytes[kReadVersionAt] = static_cast<char>(kRollbackJournal);
    return true;
}

// `bytes` into the file `path` (created, or written over in place and cut to their size), synced
// before this returns. Only the data and the size need the sync: the file's name counts once a
// rename after this gives it one.
bool writeSynced(const std::string& path, const std::string& bytes, std::string& why) {
    // Never through a link: what it points to is not ours to write over.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    errno = 0;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    struct stat written {};
    const bool whole =
        done == bytes.size() && ::fstat(fd, &written) == 0 &&
        (written.st_size == static_cast<off_t>(done) || ::ftruncate(fd, static_cast<off_t>(done)) == 0);
    const bool ok = whole && ::fdatasync(fd) == 0;
    if (!ok) why = std::strerror(errno != 0 ? errno : EIO);
    ::close(fd);
    return ok;
}

// Copies left by a backup that was cut short.
void removeUnfinished(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(kPrefix) && name.find(kUnfinished) != std::string::npos)
            fs::remove(entry.path(), ec);
    }
}

}  // namespace

std::string folderFor(const std::string& storeFile) {
    return (fs::path(storeFile).parent_path() / kFolder).string();
}

std::vector<Backup> list(const std::string& folder) {
    std::vector<Backup> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        if (auto backup = parseName(entry.path())) found.push_back(std::move(*backup));
    }
    std::sort(found.begin(), found.end(),
              [](const Backup& a, const Backup& b) { return a.sequence > b.sequence; });
    return found;
}

bool copyDatabase(const std::string& from, const std::string& to, std::string& why) {
    Connection source, target;
    int rc = sqlite3_open_v2(from.c_str(), &source.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        why = message(source.db, rc);
        return false;
    }
    rc = sqlite3_open_v2(to.c_str(), &target.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = message(target.db, rc);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(target.db, "main", source.db, "main");
    if (backup == nullptr) {
        why = message(target.db, sqlite3_errcode(target.db));
        return false;
    }
    // All pages in one step: the store is small, and a single step cannot see it change halfway.
    rc = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE || finished != SQLITE_OK) {
        why = message(target.db, rc != SQLITE_DONE ? rc : finished);
        return false;
    }
    // The copy takes the store's write-ahead log mode with its first page; back in the rollback
    // journal it is one self-contained file again, which can be copied or moved on its own.
    rc = sqlite3_exec(target.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        why = message(target.db, rc);
        return false;
    }
    return true;
}

bool passesIntegrityCheck(const std::string& file, std::string& why) {
    Connection connection;
    const int rc = sqlite3_open_v2(file.c_str(), &connection.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        why = message(connection.db, rc);
        return false;
    }
    return passesIntegrityCheck(connection.db, why);
}

std::optional<Backup> make(const std::string& storeFile, const std::string& folder, std::int64_t now,
                           std::size_t keep, std::string& why) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        why = ec.message();
        return std::nullopt;
    }
    removeUnfinished(folder);
    std::vector<Backup> existing = list(folder);
    Backup made;
    made.sequence = existing.empty() ? 1 : existing.front().sequence + 1;
    made.madeAt = now;
    made.path = (fs::path(folder) / nameOf(made.sequence, now)).string();
    const std::string spare = (fs::path(folder) / kSpare).string();
    // Checked before it counts: a copy that is not sound must never push a sound one out.
    std::string bytes;
    if (!snapshotOf(storeFile, bytes, why)) return std::nullopt;
    // A spare that cannot be written over is let go, and the copy goes into a new file.
    std::string written = spare;
    if (!writeSynced(written, bytes, why)) {
        fs::remove(written, ec);
        written = made.path;
        written += kUnfinished;
        if (!writeSynced(written, bytes, why)) {
            fs::remove(written, ec);
            return std::nullopt;
        }
    }
    fs::rename(written, made.path, ec);
    if (ec) {
        why = ec.message();
        fs::remove(written, ec);
        return std::nullopt;
    }
    existing.insert(existing.begin(), made);
    // Only now that the new one counts: the first beyond the newest `keep` becomes the spare, any
    // other goes.
    const std::size_t kept = std::max<std::size_t>(keep, 1);
    for (std::size_t i = kept; i < existing.size(); ++i) {
        if (i == kept && (fs::rename(existing[i].path, spare, ec), !ec)) continue;
        fs::remove(existing[i].path, ec);
    }
    return made;
}

}  // namespace engine::store_backup
