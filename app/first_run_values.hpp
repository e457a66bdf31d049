#pragma once

// A new player's store, and the test that tells a returning player's store from it.

#include <cstdint>
#include <string>

#include "engine/store.hpp"

namespace first_run {

// Writes the first-run value of every key the record table gives one; `now` for the time stamps.
void write(engine::Store& store, std::int64_t now);

// The first key whose stored value shows play beyond a new player's start (a level, coins, a
// trophy, a count above its first-run value, damage to the first demon lord), or "" when none
// does. Time stamps and volumes are not progress.
std::string progressKey(const engine::Store& store);

}  // namespace first_run
