#pragma once
// The program's one seam into the game: how it starts and what the dump reads of it.

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "frontend/options.hpp"

// The one seam between the program and the game: how it starts, and what the dump reads of it.

// Starts the game on the engine's director (its first scene runs from the next frame).
void launchGame(engine::Engine& engine, const Options& options);

// The game state record for the dump; null while there is none.
nlohmann::json dumpGameState();

// The battle scene's fields for the dump, only while the battle scene runs.
std::optional<nlohmann::json> dumpBattle();
