#pragma once
// The command line of quorvane and its usage text.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/geometry.hpp"

// The command line of quorvane. Parsing only reads its arguments and the environment; it never
// touches the disk.
struct Options {
    bool headless = false;
    bool help = false;
    std::string dataDir;       // the writable folder: save store and screen captures
    std::string assetsDir;     // pictures, sounds, fonts
    std::string settingsFile;  // deployment settings
    std::optional<std::int64_t> seed;
    // Headless only.
    std::optional<std::int64_t> clockStart;  // epoch second the virtual clock starts at
    engine::Size frame{640, 1136};           // device frame in pixels
    std::string scriptFile;                  // empty: standard input

    // ---- the saved game and the program itself: these run without the game and exit ----
    bool version = false;    // print the version
    std::string exportFile;  // write the saved game to this file
    std::string importFile;  // replace the saved game with this file's

    // Replays.
    std::string recordFile;  // write the run (window or headless) to this replay file
    std::string replayFile;  // play this replay file headless, instead of a script
};

struct OptionsResult {
    Options options;
    std::string error;  // empty when the command line was good
};

// Reads argv; defaults fill what is not given (data: $XDG_DATA_HOME/quorvane, else
// ~/.local/share/quorvane; assets: `defaultAssetsDir`, or when it is empty the pack the build
// produced; settings: settings.ini in the assets folder).
OptionsResult parseOptions(int argc, const char* const* argv, const std::string& defaultAssetsDir = "");

// The help text, one option a line.
std::string usageText();
