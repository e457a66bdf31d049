// The save's backups: when one is due, and keeping the newest few.

#include "app/save_backups.hpp"

#include <filesystem>
#include <iostream>

#include "engine/store.hpp"
#include "engine/store_backup.hpp"

namespace save_backups {

namespace {

// What this process knows of one backup folder, so that a save (once a second in battle) looks at
// the disk only when a backup is due. The folder is the truth: it is read again when the store moves.
struct Schedule {
    std::string folder;
    // The newest backup's time, or that of the last attempt that failed: a full disk is not tried
    // again at every save.
    std::optional<std::int64_t> lastTriedAt;
};

Schedule& scheduleFor(const std::string& folder) {
    static Schedule schedule;
    if (schedule.folder != folder) {
        schedule = Schedule{folder, std::nullopt};
        const auto backups = engine::store_backup::list(folder);
        if (!backups.empty()) schedule.lastTriedAt = backups.front().madeAt;
    }
    return schedule;
}

bool hasFile(const engine::Store& store) {
    std::error_code ec;
    return !store.path().empty() && std::filesystem::is_regular_file(store.path(), ec);
}

}  // namespace

std::optional<std::string> backUpNow(const engine::Store& store, std::int64_t now) {
    // An empty store (a data folder used for the first time) has nothing to keep.
    if (!hasFile(store) || store.values().empty()) return std::string();
    const std::string folder = engine::store_backup::folderFor(store.path());
    Schedule& schedule = scheduleFor(folder);
    std::string why;
    const auto made = engine::store_backup::make(store.path(), folder, now, kKept, why);
    schedule.lastTriedAt = now;
    if (!made) {
        std::cerr << "quorvane: cannot back up " << store.path() << " into " << folder << " (" << why
                  << "); the game itself is saved\n";
        return std::nullopt;
    }
    return made->path;
}

void afterSave(const engine::Store& store, std::int64_t now) {
    if (store.path().empty()) return;
    const Schedule& schedule = scheduleFor(engine::store_backup::folderFor(store.path()));
    const bool due = !schedule.lastTriedAt || now - *schedule.lastTriedAt >= kIntervalSeconds ||
                     now < *schedule.lastTriedAt;
    if (due) backUpNow(store, now);
}

}  // namespace save_backups
