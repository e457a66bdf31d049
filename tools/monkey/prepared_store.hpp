#pragma once

// The stores an episode starts from: a new player's, or a returning player's with several classes
// unlocked and plenty of coins, drawn from the monkey's generator.

#include <cstdint>
#include <string>

#include "tools/monkey/monkey_random.hpp"

namespace monkey {

enum class Player { returning, newcomer };

// Writes the store into dataDir (created if needed); the game's clock starts at `clock`. Returns a
// one-line description of what it wrote, or "" (and a message on standard error) when the store
// could not be written.
std::string prepareStore(const std::string& dataDir, Player player, std::int64_t clock, MonkeyRandom& random);

}  // namespace monkey
