#pragma once
// Backup copies of the store's file in a folder of their own: made, listed, checked and rotated.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::store_backup {

// The folder beside the store's file that holds its backups.
constexpr const char* kFolder = "backups";

// One backup in the folder, named "save-<sequence>-<madeAt>.db": the sequence orders them (a clock
// set back cannot make an old copy look new), madeAt is the epoch second on the game's clock.
struct Backup {
    std::string path;
    std::uint64_t sequence = 0;
    std::int64_t madeAt = 0;
};

// The folder of backups for the store file `storeFile`.
std::string folderFor(const std::string& storeFile);

// The backups in `folder`, newest first. Files of any other name are not ours and are left out.
std::vector<Backup> list(const std::string& folder);

// Copies the database `storeFile` (its last commit, read through SQLite) into `folder` as its
// newest backup, made at `now`, then keeps only the newest `keep` (at least the new one): the first
// beyond them becomes the folder's spare file, which is no backup, and the next backup is written
// over it in place. The commit copied passes `PRAGMA integrity_check` in the same read transaction;
// the copy is one file in the rollback journal's mode, written with one write and one sync under a
// temporary name (the spare's) and only then renamed, so neither a backup cut short nor a copy of a
// damaged file ever counts as one. Nothing on failure, with the reason in `why`; the store itself
// is only read.
std::optional<Backup> make(const std::string& storeFile, const std::string& folder, std::int64_t now,
                           std::size_t keep, std::string& why);

// True when `file` opens as a database and `PRAGMA integrity_check` finds nothing; else the first
// problem in `why`.
bool passesIntegrityCheck(const std::string& file, std::string& why);

// Writes the whole database `from` into `to` (created or overwritten) with the online backup API.
bool copyDatabase(const std::string& from, const std::string& to, std::string& why);

}  // namespace engine::store_backup
