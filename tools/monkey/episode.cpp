// An episode: quorvane's headless set-up (frontend/main.cpp, in its order), then bursts of events
// through the HeadlessRunner, each burst ended by a `dump` that is parsed and checked. Every line is
// written to the episode's script before it runs, so that the script replays the episode with
// `quorvane --headless --script` even when the game dies on the line.

#include "tools/monkey/episode.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/engine.hpp"
#include "engine/render/text_raster.hpp"
#include "frontend/game_entry.hpp"
#include "frontend/headless_runner.hpp"
#include "frontend/options.hpp"
#include "tools/monkey/event_maker.hpp"
#include "tools/monkey/invariants.hpp"
#include "tools/monkey/text.hpp"

namespace monkey {

namespace {

// The episode's script, line by line, each on disk before it runs.
class ScriptFile {
  public:
    // Mode "w" empties a script left over from before. A failed open leaves file_ null, and
    // write() doesn't test for that, so ok() has to be checked before the first write.
    explicit ScriptFile(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}
    ~ScriptFile() {
        if (file_) std::fclose(file_);
    }
    // The destructor closes file_, so a copy would close the same handle twice.
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    bool ok() const { return file_ != nullptr; }
    // Writes the line and returns its line number in the file.
    int write(const std::string& line) {
        std::fputs(line.c_str(), file_);
        std::fputc('\n', file_);
        // Without the flush the line could still sit in the C library's buffer when the game dies,
        // and the script would lack the very line that killed it.
        std::fflush(file_);
        return ++lines_;
    }

  private:
    std::FILE* file_;
    int lines_ = 0;
};

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
}

std::uint64_t nanosSince(std::chrono::steady_clock::time_point start) {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
            .count());
}

void raiseTo(std::atomic<std::int64_t>& most, std::int64_t v) {
    if (v > most.load()) most.store(v);
}

// A missing field or one that is not an array counts as 0, which never raises a maximum that
// starts at 0.
std::int64_t sizeOf(const nlohmann::json& object, const char* field) {
    const auto it = object.find(field);
    return it != object.end() && it->is_array() ? static_cast<std::int64_t>(it->size()) : 0;
}

// How far the game got: what the watcher prints after the episode.
void noteProgress(const nlohmann::json& dump, EpisodeProgress& progress) {
    const auto battle = dump.find("battle");
    // A dump without a battle object adds nothing to any of the counters, the coin cap included.
    if (battle == dump.end() || !battle->is_object()) return;
    progress.battleDumps.fetch_add(1);
    if (const auto n = battle->find("battleCnt"); n != battle->end() && n->is_number_integer())
        raiseTo(progress.mostUnits, n->get<std::int64_t>());
    raiseTo(progress.mostMonsters, sizeOf(*battle, "enemies"));
    raiseTo(progress.mostEffects, sizeOf(*battle, "effects"));
    const auto state = dump.find("state");
    if (state == dump.end() || !state->is_object()) return;
    if (const auto m = state->find("first_mess_kbn"); m != state->end() && *m == 0)
        progress.introDone.fetch_add(1);
    if (const auto g = state->find("goald"); g != state->end() && *g == InvariantLimits::kCoinCap)
        progress.atCoinCap.fetch_add(1);
}

}  // namespace

std::vector<std::string> quorvaneArguments(const EpisodePlan& plan, const std::string& dataDir) {
    std::vector<std::string> args = {"--headless",
                                     "--data",
                                     dataDir,
                                     "--seed",
                                     std::to_string(plan.gameSeed),
                                     "--clock",
                                     std::to_string(plan.clockStart),
                                     "--frame",
                                     plan.frame};
    // With no folder in the plan the flag is left out altogether, so that option parsing applies
    // its own default.
    if (!plan.assetsDir.empty()) {
        args.push_back("--assets");
        args.push_back(plan.assetsDir);
    }
    return args;
}

int runEpisode(const EpisodePlan& plan, EpisodeProgress& progress) {
    // The options exactly as quorvane would read them from the replay's command line, so that
    // every default (settings file, assets) is the one the replay gets.
    std::vector<std::string> words = quorvaneArguments(plan, plan.dataDir);
    // parseOptions gets an argv as main would, with the program name in front.
    words.insert(words.begin(), "quorvane");
    std::vector<const char*> argv;
    // The pointers reach into the strings of `words`, so `words` must stay unchanged for as long
    // as argv is used.
    for (const auto& w : words) argv.push_back(w.c_str());
    const OptionsResult parsed = parseOptions(static_cast<int>(argv.size()), argv.data());
    if (!parsed.error.empty()) {
        writeText(plan.reportPath, text("the episode's quorvane options are refused: ", parsed.error, "\n"));
        return kSetUpFailed;
    }
    const Options& options = parsed.options;

    ScriptFile script(plan.scriptPath);
    if (!script.ok()) {
        writeText(plan.reportPath, text("cannot write the script ", plan.scriptPath, "\n"));
        return kSetUpFailed;
    }
    std::ostringstream replay;
    for (const auto& w : quorvaneArguments(plan, "COPY_OF_THE_PREPARED_STORE")) replay << ' ' << w;
    // This line goes to the script only and never through the runner. The data folder is a
    // placeholder, since a replay needs its own copy of the store.
    script.write(text("# monkey episode ", plan.number, ", run-wide events from ", plan.firstEvent,
                      "; replay: quorvane", replay.str(), " --script THIS_FILE"));

    // frontend/main.cpp's headless set-up, step by step.
    const std::int64_t clockStart = *options.clockStart;
    // The engine and the virtual clock below start from the same second, the one the script header
    // gives as --clock.
    auto eng = std::make_unique<engine::Engine>(clockStart);
    eng->assets().setRoot(options.assetsDir);
    eng->setDataDir(options.dataDir);
    auto store = std::make_unique<engine::Store>();
    store->open(options.dataDir);
    eng->setStore(std::move(store));
    eng->setClock(std::make_unique<engine::VirtualClock>(clockStart));
    eng->director().setFrameSize(options.frame);
    engine::render::installLabelMeasurer();
    // Launched only once the assets, store, clock, frame size and label measurer are in place.
    launchGame(*eng, options);

    std::ostringstream out;
    std::ostringstream err;
    HeadlessRunner runner(*eng, out, err, GameDumpHooks{dumpGameState, dumpBattle});
    EventMaker maker(plan.monkeySeed);
    // Until the first dump there are no targets, so aimed taps fall back to random points within
    // and around this frame size.
    GameView view;
    view.width = options.frame.width;
    view.height = options.frame.height;

    // Runs one line; false when the episode is over (the game quit, or the runner refused it).
    int status = kEpisodeDone;
    // The caller picks the counter, so events and dumps are timed apart. An empty result means
    // carry on; 0 means the game quit, which ends the episode with status still kEpisodeDone; any
    // other value is a refusal.
    auto run = [&](const std::string& line, std::atomic<std::uint64_t>& nanos) {
        const int lineNumber = script.write(line);
        progress.scriptLine.store(static_cast<std::uint64_t>(lineNumber));
        const auto start = std::chrono::steady_clock::now();
        const auto result = runner.runLine(line, lineNumber);
        nanos.fetch_add(nanosSince(start));
        // Stored, not added: framesRun() is already a running total.
        progress.frames.store(runner.framesRun());
        if (!result) return true;
        if (*result == 0) {
            progress.gameQuit.store(true);
        } else {
            writeText(plan.reportPath, text("the runner refused the monkey's line ", lineNumber, " (status ",
                                            *result, "): ", err.str()));
            status = kScriptRefused;
        }
        return false;
    };

    std::ofstream allDumps;
    if (!plan.allDumpsPath.empty()) allDumps.open(plan.allDumpsPath);

    std::uint64_t done = 0;
    while (done < plan.events) {
        const int burst = maker.burstLength();
        // The plan's total cuts a burst short: with 100 events and bursts of 80 and 50, the second
        // stops after 20, and its dump is still taken and checked.
        for (int i = 0; i < burst && done < plan.events; ++i) {
            // The line before may have moved the clock, and the maker measures its clock jumps
            // from this value. The rest of the view stays as the last dump showed it.
            view.clockNow = eng->clock().now();
            const std::string line = maker.next(view);
            // Counted before it runs, so that after a crash the total includes the fatal event.
            progress.events.store(++done);
            if (!run(line, progress.eventNanos)) return status;
        }
        if (!run("dump", progress.dumpNanos)) return status;
        progress.dumps.fetch_add(1);
        const auto checkStart = std::chrono::steady_clock::now();
        const std::string line = out.str();
        // Emptied so that the next dump stands alone; two in one string would not parse as a
        // single JSON value.
        out.str("");
        if (allDumps.is_open()) allDumps << line;
        // Text that does not parse gives a discarded value instead of an exception, and goes on to
        // brokenInvariants like any other dump.
        const auto dump = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
        const auto broken = brokenInvariants(dump);
        // The episode stops at the first bad dump, with every broken rule on a line of its own in
        // the report and the raw dump saved beside it.
        if (!broken.empty()) {
            std::ostringstream report;
            for (const auto& b : broken) report << b << '\n';
            writeText(plan.reportPath, report.str());
            writeText(plan.dumpPath, line);
            return kInvariantBroken;
        }
        noteProgress(dump, progress);
        // Replaces the whole view, old targets included; clockNow is filled in again before the
        // next event.
        view = viewOfDump(dump);
        progress.checkNanos.fetch_add(nanosSince(checkStart));
    }
    return kEpisodeDone;
}

}  // namespace monkey
