// Parsing the command line into Options.

#include "frontend/options.hpp"

#include "engine/clock.hpp"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#ifndef QUORVANE_DEFAULT_ASSETS
// Used when --assets is not given and the caller has no installed pack to offer. A build may
// define its own path; this one is relative, so it counts from the working folder.
#define QUORVANE_DEFAULT_ASSETS "assets"
#endif

namespace {

// The whole text must be the number. from_chars skips no blanks and takes no plus sign, and the
// end test refuses a tail: "12x" stops at the x, short of the end. A number too large for 64 bits
// comes back as an error, not wrapped.
bool parseInt64(std::string_view text, std::int64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// "WxH" with two positive whole numbers.
bool parseFrame(std::string_view text, engine::Size& out) {
    // Splits at the first x, so "640x960x2" leaves "960x2" as the height, which parseInt64
    // refuses. A capital X does not count as the separator.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    std::int64_t w = 0, h = 0;
    if (!parseInt64(text.substr(0, x), w) || !parseInt64(text.substr(x + 1), h)) return false;
    constexpr std::int64_t kLargest = 16384;  // beyond any screen; keeps the offscreen surface sane
    if (w <= 0 || h <= 0 || w > kLargest || h > kLargest) return false;
    // A float holds whole numbers of this size exactly, so the frame is not rounded.
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// Goes by the environment alone and creates nothing. With XDG_DATA_HOME=/srv/d the answer is
// /srv/d/quorvane; with it unset or relative and HOME=/home/u it is /home/u/.local/share/quorvane.
// With neither usable, it is a folder under the working folder.
std::string defaultDataDir() {
    // XDG asks that a relative XDG_DATA_HOME be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/quorvane";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/quorvane";
    return "quorvane-data";
}

// --record FILE and --replay FILE; false when the argument is neither. A replay is a headless run
// whose seed, clock, frame and store come from the file.
bool parseReplayOption(std::string_view arg, const char* value, Options& o, std::string& error) {
    // The result says whether the argument was one of these two, not whether it was good: a
    // missing file name also returns true, with the error filled in, and the caller has to look at
    // both.
    if (arg != "--record" && arg != "--replay") return false;
    if (value == nullptr || *value == '\0') {
        error = std::string(arg) + " needs a file";
        return true;
    }
    (arg == "--record" ? o.recordFile : o.replayFile) = value;
    // A replay counts as headless without --headless, so the window checks in parseOptions let it
    // through and main takes the headless path.
    if (arg == "--replay") o.headless = true;
    return true;
}

// Names one conflicting option, the first in this order: with both --seed and --script given, the
// message blames --script. The frame needs its own flag because its field has a default; the clock
// is an optional and speaks for itself.
std::string replayConflict(const Options& o, bool seedGiven, bool frameGiven) {
    if (o.replayFile.empty()) return "";
    const char* other = !o.recordFile.empty()   ? "--record"
                        : !o.scriptFile.empty() ? "--script"
                        : seedGiven             ? "--seed"
                        : o.clockStart          ? "--clock"
                        : frameGiven            ? "--frame"
                                                : nullptr;
    if (other == nullptr) return "";
    return std::string("--replay takes its seed, clock, frame and inputs from the file; it cannot go with ") +
           other;
}

}  // namespace

// main prints this for --help, and also after the message of a bad command line. The defaults
// quoted here are typed by hand, so a change to Options::frame or defaultDataDir has to be
// repeated here.
std::string usageText() {
    return "usage: quorvane [--headless] [--data DIR] [--seed N] [--settings FILE] [--assets DIR]\n"
           "                [--clock T] [--frame WxH] [--script FILE] [--export FILE | --import FILE]\n"
           "                [--record FILE] [--replay FILE] [--version] [--help]\n"
           "  --headless       no window and no sound: run the commands of a script (standard input)\n"
           "  --data DIR       save store and screen captures (default $XDG_DATA_HOME/quorvane,\n"
           "                   else ~/.local/share/quorvane)\n"
           "  --seed N         seed the random generator with N instead of the clock\n"
           "  --settings FILE  deployment settings (default settings.ini in the assets folder)\n"
           "  --assets DIR     pictures, sounds and fonts (default: the pack the build produced)\n"
           "  --clock T        headless: the virtual clock starts at epoch second T (default: now)\n"
           "  --frame WxH      headless: device frame in pixels (default 640x1136)\n"
           "  --script FILE    headless: read the commands from FILE instead of standard input\n"
           "  --export FILE    write the saved game to FILE as JSON, and exit\n"
           "  --import FILE    replace the saved game with FILE's (the current one is kept as a\n"
           "                   backup), and exit\n"
           "  --version        print the version, and exit\n"
           "  --record FILE    write the run (window or headless) to the replay FILE\n"
           "  --replay FILE    play the replay FILE headless (its seed, clock, store and inputs)\n"
           "                   into an empty --data folder\n"
           "  --help           show this text\n";
}

// Works in two passes: the loop takes the words from left to right, then the checks and defaults
// that need the whole command line follow, so the order of the options does not matter. The first
// error returns at once, with the options only partly filled. An option given twice keeps its last
// value.
OptionsResult parseOptions(int argc, const char* const* argv, const std::string& defaultAssetsDir) {
    OptionsResult r;
    Options& o = r.options;
    // "--frame 640x1136" equals the default, so the value alone could not show that the option was
    // given.
    bool frameGiven = false;
    bool settingsGiven = false;
    bool dataGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        // Parsing goes on after this, so "--help --bogus" still ends in an error about the second
        // word.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--version") {
            o.version = true;
            continue;
        }
        // Has to come before the takesValue test, which does not know these two and would call
        // them unknown. The value is passed as null when the option is the last word; on success
        // the extra step skips the value.
        if (parseReplayOption(arg, i + 1 < argc ? argv[i + 1] : nullptr, o, r.error)) {
            if (!r.error.empty()) return r;
            ++i;
            continue;
        }
        const bool takesValue = arg == "--data" || arg == "--seed" || arg == "--settings" ||
                                arg == "--assets" || arg == "--clock" || arg == "--frame" ||
                                arg == "--script" || arg == "--export" || arg == "--import";
        if (!takesValue) {
            r.error = "unknown option: " + std::string(arg);
            return r;
        }
        if (i + 1 >= argc) {
            r.error = std::string(arg) + " needs a value";
            return r;
        }
        // The next word is taken as the value whatever it looks like, which is what lets "--seed
        // -5" work.
        const std::string_view value = argv[++i];
        // Refusing an empty value lets an empty field mean "not given" further down, as for the
        // export, import, script and replay files.
        if (value.empty()) {
            r.error = std::string(arg) + " needs a value";
            return r;
        }
        if (arg == "--data") {
            o.dataDir = value;
            dataGiven = true;
        } else if (arg == "--assets") {
            o.assetsDir = value;
        } else if (arg == "--settings") {
            o.settingsFile = value;
            settingsGiven = true;
        } else if (arg == "--script") {
            o.scriptFile = value;
        } else if (arg == "--export") {
            o.exportFile = value;
        } else if (arg == "--import") {
            o.importFile = value;
        } else if (arg == "--seed") {
            std::int64_t n = 0;
            if (!parseInt64(value, n)) {
                r.error = "--seed needs a whole number, not " + std::string(value);
                return r;
            }
            o.seed = n;
        } else if (arg == "--clock") {
            std::int64_t t = 0;
            if (!parseInt64(value, t) || !engine::Clock::inRange(t)) {
                r.error = "--clock needs an epoch second (a whole number from 0 to " +
                          std::to_string(engine::Clock::kLatest) + "), not " + std::string(value);
                return r;
            }
            o.clockStart = t;
        } else if (arg == "--frame") {
            if (!parseFrame(value, o.frame)) {
                r.error = "--frame needs WIDTHxHEIGHT in pixels, such as 640x960, not " + std::string(value);
                return r;
            }
            frameGiven = true;
        }
    }
    if (!o.exportFile.empty() && !o.importFile.empty()) {
        r.error = "--export and --import go one at a time";
        return r;
    }
    // An export or an import runs no window either; its clock stamps the document and the backup.
    const bool noWindow = o.headless || !o.exportFile.empty() || !o.importFile.empty();
    // --help is let off, so it shows its text beside any of these. --seed is not in the list
    // because it applies to a window run as well. "--clock 5" alone is refused, while "--clock 5
    // --export F" passes.
    if (!noWindow && !o.help) {
        const char* only = o.clockStart            ? "--clock"
                           : frameGiven            ? "--frame"
                           : !o.scriptFile.empty() ? "--script"
                                                   : nullptr;
        if (only != nullptr) {
            r.error = std::string(only) + " is for headless runs only (add --headless)";
            return r;
        }
    }
    if (std::string conflict = replayConflict(o, o.seed.has_value(), frameGiven); !conflict.empty()) {
        r.error = conflict;
        return r;
    }
    if (!dataGiven) o.dataDir = defaultDataDir();
    // The assets folder must be settled before the next step, which derives the settings path from
    // it: "--assets pack" gives pack/settings.ini unless --settings names another file.
    if (o.assetsDir.empty())
        o.assetsDir = defaultAssetsDir.empty() ? QUORVANE_DEFAULT_ASSETS : defaultAssetsDir;
    if (!settingsGiven) o.settingsFile = o.assetsDir + "/settings.ini";
    return r;
}
