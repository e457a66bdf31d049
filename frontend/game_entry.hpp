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

// ---- the saved game outside the game: export and import ----
// Both open the store of options.dataDir themselves, take the epoch second `now`, and return the
// exit status: 0, or 1 with a line on standard error. "-" as the file is standard output or input.

// Writes the saved game to options.exportFile (whole or not at all). A data folder without a
// store is left as it is: there is nothing to export.
int exportSavedGame(const Options& options, std::int64_t now);

// Replaces the saved game with options.importFile's once every key of it checks out, keeping the
// current store as a backup first; a refused file changes nothing.
int importSavedGame(const Options& options, std::int64_t now);
