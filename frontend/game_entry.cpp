// Starting the game, the game's part of the dump, and the saved game's export and import.

#include "frontend/game_entry.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <system_error>

#include <SDL.h>

#include "app/game_app.hpp"
#include "app/save_backups.hpp"
#include "app/save_transfer.hpp"
#include "app/state_dump.hpp"
#include "battle/battle_entry.hpp"
#include "bridge/desktop_host.hpp"
#include "bridge/host.hpp"
#include "engine/store_rewrite.hpp"
#include "scenes/load_splash.hpp"

namespace {

// Both live for the whole process, as the game expects of its application object and host.
std::unique_ptr<Host> host;
std::unique_ptr<GameApp> app;

}  // namespace

void launchGame(engine::Engine& engine, const Options& options) {
    if (options.headless) {
        host = std::make_unique<RecordingHost>();
    } else {
        host = std::make_unique<DesktopHost>();
    }
    Host::setCurrent(host.get());

    // The engine has already logged the box (all a headless run needs). In a window, a box titled
    // "command" is the host's business and any other is shown to the player.
    if (!options.headless) {
        engine.setMessageBoxHandler([](const std::string& text, const std::string& title) {
            if (title == "command") {
                Host::current()->command(text);
                return;
            }
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
        });
    }

    // A second launch in one process (a benchmark's repetitions) ends the first application before
    // the next begins: each application hands the current one back to the one before it.
    app.reset();
    app = std::make_unique<GameApp>();
    app->configure({options.seed, options.settingsFile, LoadSplash::createScene});
    engine.director().setApplicationDelegate(app.get());
    app->applicationDidFinishLaunching();
}

nlohmann::json dumpGameState() {
    if (!app) return nullptr;
    return dumpState(*app);
}

std::optional<nlohmann::json> dumpBattle() {
    if (!engine::Engine::exists()) return std::nullopt;
    return battle_entry::dump(engine::Engine::current().director().runningScene());
}

namespace {

constexpr int kFailed = 1;

bool readWhole(const std::string& file, std::string& text) {
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Through a temporary name beside the file, so that a failed write leaves no half document.
bool writeWhole(const std::string& file, const std::string& text, std::string& why) {
    if (file == "-") {
        std::cout << text;
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    const std::string part = file + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            why = "cannot write ";
            why += part;
            std::error_code ec;
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) {
        why = ec.message();
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace

int exportSavedGame(const Options& options, std::int64_t now) {
    std::error_code ec;
    engine::Store store;
    if (!std::filesystem::is_regular_file(options.dataDir + "/save.db", ec) || !store.open(options.dataDir)) {
        std::cerr << "quorvane: no saved game could be read from " << options.dataDir
                  << "; nothing exported\n";
        return kFailed;
    }
    std::string why;
    if (!writeWhole(options.exportFile, save_transfer::exportDocument(store, now), why)) {
        std::cerr << "quorvane: cannot export to " << options.exportFile << " (" << why << ")\n";
        return kFailed;
    }
    return 0;
}

int importSavedGame(const Options& options, std::int64_t now) {
    const std::string& file = options.importFile;
    std::string text;
    if (!readWhole(file, text)) {
        std::cerr << "quorvane: cannot read " << file << "; the saved game is unchanged\n";
        return kFailed;
    }
    const save_transfer::Checked checked = save_transfer::checkDocument(text);
    if (!checked.error.empty()) {
        std::cerr << "quorvane: " << file << " is refused: " << checked.error
                  << "; the saved game is unchanged\n";
        return kFailed;
    }
    engine::Store store;
    if (!store.open(options.dataDir)) {
        std::cerr << "quorvane: the store in " << options.dataDir
                  << " cannot be used; the import is not made\n";
        return kFailed;
    }
    const std::optional<std::string> backup = save_backups::backUpNow(store, now);
    if (!backup) {
        std::cerr << "quorvane: the current saved game cannot be kept as a backup, so " << file
                  << " is not imported; the saved game is unchanged\n";
        return kFailed;
    }
    std::string why;
    if (!engine::rewriteStoreFile(store.path(), checked.values, why)) {
        std::cerr << "quorvane: writing " << file << " into " << store.path() << " failed (" << why
                  << "); the saved game is unchanged\n";
        return kFailed;
    }
    std::cout << "quorvane: imported " << checked.values.size() << " keys from " << file;
    if (!backup->empty()) std::cout << "; the previous saved game is kept as " << *backup;
    std::cout << '\n';
    return 0;
}
