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
#include "frontend/options.hpp"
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

int runHeadless(engine::Engine& eng, const Options& options) {
    HeadlessRunner runner(eng, std::cout, std::cerr, GameDumpHooks{dumpGameState, dumpBattle});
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
    const OptionsResult parsed = parseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "quorvane: " << parsed.error << '\n' << usageText();
        return kBadUsage;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    std::ios::sync_with_stdio(false);

    const std::int64_t clockStart = options.clockStart ? *options.clockStart : std::time(nullptr);
    auto eng = std::make_unique<engine::Engine>(clockStart);
    eng->assets().setRoot(options.assetsDir);
    eng->setDataDir(options.dataDir);
    auto store = std::make_unique<engine::Store>();
    store->open(options.dataDir);  // on failure it says so and keeps the game in memory
    eng->setStore(std::move(store));
    if (options.headless) {
        eng->setClock(std::make_unique<engine::VirtualClock>(clockStart));
        eng->director().setFrameSize(options.frame);
    } else {
        eng->setClock(std::make_unique<engine::SystemClock>());
        eng->setRecording(false);  // nothing dumps in the window; the window opens the sound device
    }
    // Labels measure with the real font in both modes, so layout and hit boxes agree.
    engine::render::installLabelMeasurer();
    launchGame(*eng, options);

    if (options.headless) endNow(runHeadless(*eng, options));
    const int status = runWindowed(*eng);
    eng.reset();
    return status;
}
