#pragma once
// The game state record as JSON for the headless dump.

#include <nlohmann/json.hpp>

class GameApp;

// Every field of the game state record keyed by its own name (arrays as arrays), plus goald_cnt;
// 64-bit numbers as JSON integers in full.
nlohmann::json dumpState(const GameApp& app);
