// Starting the game with its host and application object, and the game's part of the dump.

#include "frontend/game_entry.hpp"

#include <memory>

#include <SDL.h>

#include "app/game_app.hpp"
#include "app/state_dump.hpp"
#include "battle/battle_entry.hpp"
#include "bridge/desktop_host.hpp"
#include "bridge/host.hpp"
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
