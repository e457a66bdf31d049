#pragma once
// When the saved game is backed up: after a save, at most once per ten minutes on the game's clock.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Store;
}

namespace save_backups {

// A backup every ten minutes of the game's clock is at most ten minutes of play lost to a damaged
// store, for a copy that costs about a save; five of them reach back most of an hour.
constexpr std::int64_t kIntervalSeconds = 600;
constexpr std::size_t kKept = 5;

// After a save that succeeded: backs the store's file up when its newest backup was made at least
// kIntervalSeconds before `now` (or after it: the clock was set back), or when it has none. A store
// without a file has nothing to back up. A failed backup says so on standard error and is tried
// again an interval later; the save itself has already succeeded.
void afterSave(const engine::Store& store, std::int64_t now);

// Backs the store's file up now, whatever the interval: before something replaces what it holds.
// The backup's path, "" for a store without a file or without a value; nothing when it failed
// (with a message).
std::optional<std::string> backUpNow(const engine::Store& store, std::int64_t now);

}  // namespace save_backups
