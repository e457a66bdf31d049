// A run recorded in the window (real frame steps, the system's clock, clicks, a minimise and a
// restore, closing it) played back headless ends with the very store the window saved.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/engine.hpp"
#include "engine/render/text_raster.hpp"
#include "engine/store.hpp"
#include "frontend/game_entry.hpp"
#include "frontend/options.hpp"
#include "frontend/replay_run.hpp"
#include "frontend/window_loop.hpp"
#include "support/returning_player.hpp"
#include "support/run_quorvane.hpp"
#include "support/scratch_dir.hpp"
#include "support/store_contents.hpp"
#include "support/virtual_display.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace window_replay_test {

void push(SDL_Window* window, Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (type == SDL_WINDOWEVENT) {
        e.window.windowID = SDL_GetWindowID(window);
        e.window.event = windowEvent;
    } else {
        // The middle of the window: open ground on the field.
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = w / 2;
        e.button.y = h / 2;
    }
    SDL_PushEvent(&e);
}

TEST(WindowReplay, AWindowRunReplaysHeadlessToTheSameStore) {
    if (!support::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    support::VirtualDisplay x;
    ASSERT_TRUE(x.start()) << "Xvfb did not come up";
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "disabled:", 1);

    support::ScratchDir window, replayed, files;
    {
        engine::Store store;
        ASSERT_TRUE(store.open(window.path()));
        support::writeReturningPlayer(store, 2, std::time(nullptr));
        ASSERT_TRUE(store.flush());
    }
    const std::string file = files.file("window.replay");
    const char* argv[] = {"quorvane",         "--data",   window.path().c_str(), "--assets",
                          QUORVANE_ASSET_DIR, "--record", file.c_str()};
    OptionsResult parsed = parseOptions(7, argv);
    ASSERT_EQ(parsed.error, "");
    Options& options = parsed.options;

    // frontend/main.cpp's window set-up for a recorded run.
    engine::Engine eng;
    eng.assets().setRoot(options.assetsDir);
    eng.setDataDir(options.dataDir);
    auto store = std::make_unique<engine::Store>();
    store->open(options.dataDir);
    eng.setStore(std::move(store));
    auto clock = std::make_unique<FrameHeldClock>();
    FrameHeldClock& held = *clock;
    eng.setClock(std::move(clock));
    eng.setRecording(false);
    engine::render::installLabelMeasurer();
    auto recorder = startRecording(eng, options);
    ASSERT_NE(recorder, nullptr);
    launchGame(eng, options);

    WindowLoopHooks hooks = recorder->windowHooks(held);
    long lastFrame = 0;
    hooks.afterDraw = [&](long frame, SDL_Window* w, SDL_Renderer*) {
        lastFrame = frame;
        // In the battle (a returning player is there within a few seconds): taps, away, back, taps.
        if (frame == 250 || frame == 256 || frame == 300) {
            push(w, SDL_MOUSEBUTTONDOWN);
            push(w, SDL_MOUSEBUTTONUP);
        }
        if (frame == 270) push(w, SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
        if (frame == 280) push(w, SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
        if (frame == 320) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    ASSERT_EQ(runWindowed(eng, hooks), 0);
    recorder->finish();
    SDL_Quit();
    ASSERT_GE(lastFrame, 320);

    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    for (const char* record : {" touch began 0 ", " touch ended 0 ", " queue background\n",
                               " queue foreground\n", " frame ", " end\n"})
        EXPECT_NE(text.str().find(record), std::string::npos) << record;

    const auto played = support::runQuorvane({"--replay", file, "--data", replayed.path()}, "");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::string saved = support::storeContents(window.path());
    // The clicks recruited: the battle saved more companions on the field than the one it began with.
    const auto most = saved.find("key_max_battle_cnt=i");
    ASSERT_NE(most, std::string::npos);
    EXPECT_GT(std::stoi(saved.substr(most + 20)), 1);
    EXPECT_EQ(support::storeContents(replayed.path()), saved);
}

}  // namespace window_replay_test
}  // namespace
