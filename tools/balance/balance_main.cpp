// balance: plays the main mode headless by a named strategy (taps a second, what to buy) for a
// span of game time, from the first battle of a new player, and writes the course as CSV: coins,
// levels, the demon lord and its HP over time, a row at each demon lord's fall. The speed goes to
// standard error. Runs of several strategies or seeds go side by side as separate processes.

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "engine/engine.hpp"
#include "engine/render/text_raster.hpp"
#include "engine/store.hpp"
#include "frontend/game_entry.hpp"
#include "frontend/headless_runner.hpp"
#include "frontend/options.hpp"
#include "support/returning_player.hpp"
#include "support/scratch_dir.hpp"
#include "tools/balance/course_csv.hpp"
#include "tools/balance/menu_player.hpp"
#include "tools/balance/strategy.hpp"

namespace fs = std::filesystem;

namespace {

// Plays one simulated run from the command line to the final CSV row. The arguments are checked
// first, then a new player's save is written into a data folder, and the engine is built on that
// folder with a virtual clock. A loop then looks at the battle, records falls and samples, clears
// whatever stands in the way, shops and taps, and runs frames until the next of these is due. Time
// is counted in frames since the battle began, and the same MenuPlayer carries out the taps and
// writes them to the script.
constexpr int kBadUsage = 2;
// The save, the engine, its virtual clock and the --clock option all take this one value, so the
// player's record and the run start at the same moment whatever the real time is.
constexpr std::int64_t kClockStart = 1'700'000'000;
// Intervals in the main loop are whole frames, so seconds are multiplied by this on the way in and
// divided by it for the CSV.
constexpr int kFps = HeadlessRunner::kFramesPerSecond;
// How often the player looks at the shop, and the most it buys in one visit.
constexpr std::uint64_t kShopEveryFrames = 5 * kFps;
constexpr int kMostBuysAVisit = 200;
// The longest stretch played without looking at the field, so a fall is dated within a second.
constexpr std::uint64_t kLongestStretch = kFps;
// The way into the battle from the launch.
constexpr const char* kToBattle = "until-scene BattleScene 60";

// strategyGiven is kept apart because strategy has a default value, yet the option must be present
// on the command line.
struct Arguments {
    balance::Strategy strategy = balance::Strategy::cheapest;
    bool strategyGiven = false;
    double taps = 5;
    double hours = 1;
    double sampleSeconds = 60;
    std::int64_t seed = 1;
    std::string outFile;
    std::string scriptFile;
    std::string dataDir;
    std::string assetsDir;
};

const char* const kUsage =
    "usage: balance --strategy cheapest|production|skills [--taps T] [--hours H] [--sample S]\n"
    "               [--seed N] [--out FILE] [--script FILE] [--data DIR] [--assets DIR]\n"
    "  --strategy NAME  what to buy: the cheapest level first, production levels first (and what\n"
    "                   opens the next class), or skills first\n"
    "  --taps T         recruiting taps a second on the field (default 5; 0: none)\n"
    "  --hours H        game hours to play (default 1; fractions allowed)\n"
    "  --sample S       a CSV row every S game seconds (default 60)\n"
    "  --seed N         the game's random seed (default 1)\n"
    "  --out FILE       the CSV (default: standard output)\n"
    "  --script FILE    also write the commands played, with a dump at each row: quorvane --headless\n"
    "                   --script FILE plays the same run\n"
    "  --data DIR       the data folder, which must hold no save (default: a new folder, removed)\n"
    "  --assets DIR     the asset pack (default: the pack the build drew)\n";

// The whole text has to be a finite number within the closed range: for "5x" strtod stops at the x
// and the text is refused. out is written even when the result is false, so it counts only on
// success.
bool number(const std::string& text, double& out, double low, double high) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(out) && out >= low && out <= high;
}

// Apart from help, options come in pairs of name and value. An unknown name, an empty value or a
// value out of range gives nullopt, which main answers with the usage text and kBadUsage.
std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        // Help was dealt with above because it takes no value; any other word at the end of the
        // line lacks one.
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        double n = 0;
        bool good = !value.empty();
        if (arg == "--strategy") {
            const auto s = balance::strategyNamed(value);
            good = s.has_value();
            if (s) a.strategy = *s;
            a.strategyGiven = true;
        } else if (arg == "--taps") {
            // The upper limit is one tap a frame, the closest spacing the main loop's whole-frame
            // gap can express.
            good = number(value, a.taps, 0, kFps);
        } else if (arg == "--hours") {
            // The range test lets 0 through, so the second test is what refuses a run of no
            // length.
            good = number(value, a.hours, 0, 1e5) && a.hours > 0;
        } else if (arg == "--sample") {
            good = number(value, a.sampleSeconds, 1.0 / kFps, 1e9);
        } else if (arg == "--seed") {
            // The seed passes through a double, and the limits lie inside 2^53 (about 9.007e15),
            // up to which a double holds whole numbers exactly. A seed such as 1.5 fails the floor
            // test.
            good = number(value, n, -9e15, 9e15) && n == std::floor(n);
            a.seed = static_cast<std::int64_t>(n);
        } else if (arg == "--out") {
            a.outFile = value;
        } else if (arg == "--script") {
            a.scriptFile = value;
        } else if (arg == "--data") {
            a.dataDir = value;
        } else if (arg == "--assets") {
            a.assetsDir = value;
        } else {
            good = false;
        }
        if (!good) return std::nullopt;
    }
    if (!a.strategyGiven) return std::nullopt;
    return a;
}

// The first battle of a new player past the introduction: class 0 at level 1, no coins.
bool writeFirstBattleStore(const std::string& dataDir) {
    // A run has to begin from the new player written below, so a folder with a save is turned down
    // before anything in it is touched.
    if (fs::exists(fs::path(dataDir) / "save.db")) {
        std::cerr << "balance: " << dataDir << " already holds a save; give --data a new folder\n";
        return false;
    }
    // This store is local and is destroyed on return, before main opens the same folder again for
    // the engine.
    engine::Store store;
    if (!store.open(dataDir)) return false;
    support::writeReturningPlayer(store, 1, kClockStart);
    return store.flush();
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = parseArguments(argc, argv);
    if (!parsed) {
        std::cerr << kUsage;
        return kBadUsage;
    }
    const Arguments& args = *parsed;
    const bool ownScratch = args.dataDir.empty();
    const std::string dataDir = ownScratch ? support::makeScratchFolder("quorvane-balance") : args.dataDir;
    if (dataDir.empty() || !writeFirstBattleStore(dataDir)) return kBadUsage;
    // Stays empty for a folder named with --data, so the calls that end the run pass on a path for
    // removal only when the folder was made here.
    const std::string removeAtEnd = ownScratch ? dataDir : "";

    std::ofstream csvFile, scriptFile;
    if (!args.outFile.empty()) {
        csvFile.open(args.outFile);
        if (!csvFile) {
            std::cerr << "balance: cannot write " << args.outFile << '\n';
            support::endRunNow(kBadUsage, removeAtEnd);
        }
    }
    if (!args.scriptFile.empty()) {
        scriptFile.open(args.scriptFile);
        if (!scriptFile) {
            std::cerr << "balance: cannot write " << args.scriptFile << '\n';
            support::endRunNow(kBadUsage, removeAtEnd);
        }
    }
    // The streams are declared in main because this reference and the script pointer are used
    // until the run ends. A null script means no commands are recorded.
    std::ostream& csv = args.outFile.empty() ? std::cout : csvFile;
    std::ostream* script = args.scriptFile.empty() ? nullptr : &scriptFile;

    // The options as quorvane reads them for the same headless run.
    std::vector<std::string> words = {"quorvane", "--headless",
                                      "--data",   dataDir,
                                      "--seed",   std::to_string(args.seed),
                                      "--clock",  std::to_string(kClockStart)};
    if (!args.assetsDir.empty()) {
        words.emplace_back("--assets");
        words.push_back(args.assetsDir);
    }
    // These pointers reach into the strings of words, so words must not grow or change after this
    // point; the --assets pair is therefore added first.
    std::vector<const char*> argvWords;
    argvWords.reserve(words.size());
    for (const auto& w : words) argvWords.push_back(w.c_str());
    const OptionsResult options = parseOptions(static_cast<int>(argvWords.size()), argvWords.data());
    if (!options.error.empty()) {
        std::cerr << "balance: " << options.error << '\n';
        support::endRunNow(kBadUsage, removeAtEnd);
    }
    const Options& o = options.options;

    // frontend/main.cpp's headless set-up, with the records only a dump reads turned off.
    auto eng = std::make_unique<engine::Engine>(kClockStart);
    eng->assets().setRoot(o.assetsDir);
    eng->setDataDir(o.dataDir);
    auto store = std::make_unique<engine::Store>();
    store->open(o.dataDir);
    // The engine owns the store from here on, and the local pointer is empty.
    eng->setStore(std::move(store));
    eng->setClock(std::make_unique<engine::VirtualClock>(kClockStart));
    eng->director().setFrameSize(o.frame);
    eng->setRecording(false);
    engine::render::installLabelMeasurer();
    launchGame(*eng, o);

    // The runner's own output is caught in memory so that it cannot mix with CSV rows on standard
    // output. Its errors are shown if the battle does not begin.
    std::ostringstream runnerOut, runnerErr;
    HeadlessRunner runner(*eng, runnerOut, runnerErr, GameDumpHooks{dumpGameState, dumpBattle});
    balance::MenuPlayer player(*eng, runner, script);
    if (auto status = runner.runLine(kToBattle, 1); status && *status != 0) {
        std::cerr << "balance: the battle never began: " << runnerErr.str();
        support::endRunNow(1, removeAtEnd);
    }
    // This line went straight to the runner rather than through the player, so it is copied to the
    // script by hand; a replay needs it before the first tap.
    if (script) *script << kToBattle << '\n';

    const auto started = std::chrono::steady_clock::now();
    // Frames spent getting into the battle are left out, which makes played() zero at the first
    // look at the field.
    const std::uint64_t start = runner.framesRun();
    // Half an hour, for example, is 0.5 * 3600 = 1800 seconds, so 1800 * kFps frames.
    const auto total = static_cast<std::uint64_t>(std::llround(args.hours * 3600 * kFps));
    const auto sampleEvery = std::max<std::uint64_t>(1, std::llround(args.sampleSeconds * kFps));
    // For a positive rate the gap is rounded to whole frames and is at least one, so the rate
    // played can differ a little from the one asked for.
    const std::uint64_t tapEvery =
        args.taps > 0 ? std::max<std::uint64_t>(1, std::llround(kFps / args.taps)) : total + 1;
    auto played = [&] { return runner.framesRun() - start; };

    balance::CourseRow row;
    std::vector<double> fallSeconds;
    bool defeatShown = false;
    std::uint64_t nextSample = 0, nextShop = 0, nextTap = 0;
    // Writes one CSV row and one dump mark together, so the dumps of a replayed script line up
    // with the rows in order. With no battle on screen the units are given as 0.
    auto sample = [&] {
        row.seconds = static_cast<double>(played()) / kFps;
        const BattleScene* s = player.battle();
        row.units = s ? s->units.battleCnt : 0;
        balance::writeCourseRow(csv, row, GameApp::instance());
        player.markDump();
    };
    balance::writeCourseHeader(csv);

    // Each pass fetches the battle afresh, because running frames can end the scene. Branches that
    // have run frames use continue, so that no later step works with the old pointer.
    while (played() < total) {
        BattleScene* s = player.battle();
        // A fall is dated on the first look that finds the defeat under way.
        const bool defeat = s != nullptr && s->taosuFlag != 0;
        if (defeat && !defeatShown) {
            ++row.defeats;
            fallSeconds.push_back(static_cast<double>(played()) / kFps);
            sample();
        }
        // The mark survives the gap between battles and clears when a battle without a defeat is
        // seen. Without it, one fall would be counted again on each pass while the sequence plays.
        defeatShown = defeat || (s == nullptr && defeatShown);
        if (played() >= nextSample) {
            sample();
            // The step is added to the planned time, not to the present one, so late rows do not
            // shift the schedule: with 60-second samples, a row taken at 61 s is still followed by
            // one due at 120 s. Rows for falls leave the schedule alone.
            nextSample += sampleEvery;
        }
        if (s == nullptr) {
            // Between battles (the fade, the transition scene), or the ending picture, left by a tap.
            const auto& running = eng->director().runningScene();
            // There may be no running scene, so the pointer is tested before its name is read.
            if (running && running->name() == "EdScene" && !eng->director().inTransition()) {
                player.tapField();
            }
            player.frames(balance::MenuPlayer::kMenuTapFrames);
            continue;
        }
        // This comes before shopping and tapping because an open message or button would be in
        // their way. True means a tap was made and frames have passed, so the pass starts over.
        if (player.clearInterruption()) continue;
        if (played() >= nextShop) {
            for (int n = 0; n < kMostBuysAVisit; ++n) {
                // The choice is made again after each purchase, since that purchase has changed
                // the levels and coins it depends on.
                const auto purchase = balance::nextPurchase(args.strategy, GameApp::instance());
                // A purchase that fails ends the visit and adds nothing to spent, so the loop does
                // not keep trying the same row.
                if (!purchase || !player.buy(*purchase)) break;
                row.spent += purchase->price;
            }
            player.backToField();
            // Counted from the end of the visit, so the frames spent in menus do not shorten the
            // wait for the next one.
            nextShop = played() + kShopEveryFrames;
            continue;
        }
        // While modalKbn is not 0 the tap is held back, and nextTap stays in the past until the
        // field is free.
        if (played() >= nextTap && s->modalKbn == 0) {
            player.tapField();
            nextTap = played() + tapEvery;
        }
        const std::uint64_t until =
            std::min({nextTap, nextShop, nextSample, total, played() + kLongestStretch});
        // A held-back tap can leave until at or behind played(). The unsigned subtraction would
        // then wrap to a huge count, so one frame is run instead and the loop still moves on.
        player.frames(until > played() ? until - played() : 1);
    }
    // Closes the course with the state at the end. A shop visit can carry play beyond total, as
    // the limit is tested at the top of the loop, and the row gives the time really reached.
    sample();

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The process ends without running destructors: the files are flushed here.
    csv.flush();
    if (script) script->flush();
    // Tested after the flush, because buffered output may fail only when it is written out.
    if ((!args.outFile.empty() && !csvFile) || (script && !*script)) {
        std::cerr << "balance: the CSV or the script could not be written in full\n";
        support::endRunNow(1, removeAtEnd);
    }
    // The speed is the hours asked for over the real time taken: 1 game hour in 4 s is reported as
    // 0.25 game hours a second.
    std::fprintf(
        stderr, "balance: %s, %.3g taps/s, seed %lld: %.3f game hours in %.2f s (%.2f game hours a second)\n",
        balance::strategyName(args.strategy), args.taps, static_cast<long long>(args.seed), args.hours, wall,
        wall > 0 ? args.hours / wall : 0.0);
    for (std::size_t k = 0; k < fallSeconds.size(); ++k)
        std::fprintf(stderr, "balance:   demon lord %zu beaten at %.1f game minutes\n", k + 1,
                     fallSeconds[k] / 60);
    support::endRunNow(0, removeAtEnd);
}
