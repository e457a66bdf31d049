// quorvane: the game in a window, or headless driven by a script (see --help).

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/engine.hpp"
#include "engine/render/text_raster.hpp"
#include "frontend/game_entry.hpp"
#include "frontend/headless_runner.hpp"
#include "frontend/install_paths.hpp"
#include "frontend/options.hpp"
#include "frontend/replay_run.hpp"
#include "frontend/window_loop.hpp"

namespace {

constexpr int kBadUsage = 2;

// Ends the process without running destructors: the way a headless run stops must not save
// anything the game did not save itself, exactly as if the process were killed.
[[noreturn]] void endNow(int status) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

int runHeadless(engine::Engine& eng, const Options& options, const std::optional<Replay>& replay,
                ReplayRecorder* recorder) {
    HeadlessRunner runner(eng, std::cout, std::cerr, GameDumpHooks{dumpGameState, dumpBattle});
    if (replay) return playReplay(*replay, runner, eng);
    runner.setRecorder(recorder);
    if (options.scriptFile.empty()) return runner.run(std::cin);
    std::error_code ec;
    if (std::filesystem::is_directory(options.scriptFile, ec)) {
        std::cerr << "quorvane: the script " << options.scriptFile << " is a folder, not a file\n";
        return kBadUsage;
    }
    std::ifstream script(options.scriptFile);
    if (!script) {
        std::cerr << "quorvane: cannot read the script " << options.scriptFile << '\n';
        return kBadUsage;
    }
    return runner.run(script);
}

}  // namespace

int main(int argc, char** argv) {
    const OptionsResult parsed = parseOptions(argc, argv, installedAssetsDir());
    if (!parsed.error.empty()) {
        std::cerr << "quorvane: " << parsed.error << '\n' << usageText();
        return kBadUsage;
    }
    Options options = parsed.options;
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    std::optional<Replay> replay;
    if (!options.replayFile.empty() && !(replay = loadReplay(options))) return kBadUsage;
    std::ios::sync_with_stdio(false);

    const std::int64_t clockStart = options.clockStart ? *options.clockStart : std::time(nullptr);
    // ---- the program itself and the saved game: no game runs ----
    if (options.version) {
        std::cout << "quorvane " << QUORVANE_VERSION << '\n';
        return 0;
    }
    if (!options.exportFile.empty()) return exportSavedGame(options, clockStart);
    if (!options.importFile.empty()) return importSavedGame(options, clockStart);

    auto eng = std::make_unique<engine::Engine>(clockStart);
    eng->assets().setRoot(options.assetsDir);
    eng->setDataDir(options.dataDir);
    auto store = std::make_unique<engine::Store>();
    store->open(options.dataDir);  // on failure it says so and keeps the game in memory
    eng->setStore(std::move(store));
    FrameHeldClock* heldClock = nullptr;
    if (options.headless) {
        eng->setClock(std::make_unique<engine::VirtualClock>(clockStart));
        eng->director().setFrameSize(options.frame);
        if (replay && !startReplay(*eng, replay->start)) return kBadUsage;
    } else if (!options.recordFile.empty()) {
        auto clock = std::make_unique<FrameHeldClock>();
        heldClock = clock.get();
        eng->setClock(std::move(clock));
    } else {
        eng->setClock(std::make_unique<engine::SystemClock>());
    }
    // Nothing dumps in the window; the window opens the sound device after its first frame.
    if (!options.headless) eng->setRecording(false);
    // Labels measure with the real font in both modes, so layout and hit boxes agree.
    engine::render::installLabelMeasurer();
    std::unique_ptr<ReplayRecorder> recorder;
    if (!options.recordFile.empty() && !(recorder = startRecording(*eng, options))) return kBadUsage;
    launchGame(*eng, options);

    if (options.headless) {
        const int status = runHeadless(*eng, options, replay, recorder.get());
        if (recorder) recorder->finish();
        endNow(status);
    }
    int status = 0;
    if (recorder) {
        WindowLoopHooks hooks = recorder->windowHooks(*heldClock);
        hooks.openSound = true;
        status = runWindowed(*eng, hooks);
    } else {
        status = runWindowed(*eng);
    }
    if (recorder) recorder->finish();
    eng.reset();
    return status;
}
