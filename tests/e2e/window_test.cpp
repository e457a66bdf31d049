// The game's window under a virtual X display: it shows the scene letterboxed, answers a mouse
// click as a touch at the design point under the pointer, turns minimise and restore into the
// lifecycle events, and closing it hands the game its background event before returning.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/sprite.hpp"
#include "frontend/window_loop.hpp"
#include "support/virtual_display.hpp"

namespace {

namespace fs = std::filesystem;

using support::onPath;
using support::VirtualDisplay;

struct Seen {
    std::vector<engine::InputEvent::Kind> touches;
    std::vector<engine::Vec2> at;
    int background = 0;
    int foreground = 0;
};

class ProbeLayer : public engine::Layer, public engine::TouchListener {
  public:
    explicit ProbeLayer(Seen& seen) : seen_(seen) {}
    bool onTouchBegan(const engine::Touch& t) override {
        return note(engine::InputEvent::Kind::touchBegan, t);
    }
    void onTouchMoved(const engine::Touch& t) override { note(engine::InputEvent::Kind::touchMoved, t); }
    void onTouchEnded(const engine::Touch& t) override { note(engine::InputEvent::Kind::touchEnded, t); }

  private:
    bool note(engine::InputEvent::Kind kind, const engine::Touch& t) {
        seen_.touches.push_back(kind);
        seen_.at.push_back(t.location);
        return true;
    }
    Seen& seen_;
};

class ProbeApp : public engine::ApplicationDelegate {
  public:
    explicit ProbeApp(Seen& seen) : seen_(seen) {}
    void applicationDidFinishLaunching() override {}
    void applicationDidEnterBackground() override { ++seen_.background; }
    void applicationWillEnterForeground() override { ++seen_.foreground; }

  private:
    Seen& seen_;
};

// The pixels of the renderer's output, RGBA.
struct Readback {
    int w = 0, h = 0;
    std::vector<Uint8> pixels;
    const Uint8* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

// The pixels of the window's own surface, RGBA: where frames drawn without a GPU renderer go.
Readback readWindowSurface(SDL_Window* window) {
    Readback out;
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (!screen) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(screen, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    out.w = rgba->w;
    out.h = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        out.pixels.insert(out.pixels.end(), row, row + static_cast<std::ptrdiff_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

Readback readBack(SDL_Renderer* renderer) {
    Readback out;
    SDL_GetRendererOutputSize(renderer, &out.w, &out.h);
    out.pixels.resize(static_cast<std::size_t>(out.w) * out.h * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), out.w * 4);
    return out;
}

bool isMarker(const Uint8* p) {
    return p[0] < 60 && p[1] > 150 && p[2] < 60;
}

// Bounds of the green marker in a picture.
SDL_Rect markerBounds(const Readback& r) {
    int x0 = r.w, y0 = r.h, x1 = -1, y1 = -1;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            if (isMarker(r.at(x, y)))
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void pushMouse(SDL_Window* window, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void pushWindowEvent(SDL_Window* window, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = what;
    SDL_PushEvent(&e);
}

TEST(Window, ShowsTheSceneAnswersAClickAsATouchAndSavesOnClose) {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay x;
    ASSERT_TRUE(x.start()) << "Xvfb did not come up";
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL's own software renderer and no desktop bus: a virtual display has neither a GL driver
    // nor a session bus worth depending on (both leave allocations the leak checker reports).
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "disabled:", 1);

    const fs::path dir = fs::temp_directory_path() / ("window_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets");
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 80, 80, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 220, 0, 255));
    ASSERT_EQ(IMG_SavePNG(green, (dir / "assets" / "marker.png").string().c_str()), 0);
    SDL_FreeSurface(green);

    Seen seen;
    ProbeApp app(seen);
    engine::Engine eng;
    eng.assets().setRoot((dir / "assets").string());
    eng.setDataDir((dir / "data").string());
    // A 640 x 960 design area in the taller window leaves bars above and below.
    eng.director().setDesignResolution({640, 960});
    eng.director().setFrameSize({640, 960});
    eng.director().setApplicationDelegate(&app);
    engine::ScenePtr scene = engine::Scene::create("WindowTest");
    auto probe = std::make_shared<ProbeLayer>(seen);
    scene->addChild(probe);
    scene->setTouchListener(probe);
    const engine::Vec2 markerAt{200, 700};
    engine::SpritePtr marker = engine::Sprite::create("marker.png");
    marker->setPosition(markerAt);
    probe->addChild(marker);
    eng.director().runWithScene(scene);

    Readback shown, onWindow;
    SDL_Rect markerOnScreen{};
    bool captured = false;
    std::string capturePath;
    int windowW = 0, windowH = 0;
    WindowLoopHooks hooks;
    hooks.afterDraw = [&](long frame, SDL_Window* window, SDL_Renderer* renderer) {
        if (frame == 2) {
            // Click in the middle of the marker as the window shows it.
            shown = readBack(renderer);
            markerOnScreen = markerBounds(shown);
            SDL_GetWindowSize(window, &windowW, &windowH);
            const int cx = (markerOnScreen.x + markerOnScreen.w / 2) * windowW / shown.w;
            const int cy = (markerOnScreen.y + markerOnScreen.h / 2) * windowH / shown.h;
            pushMouse(window, SDL_MOUSEBUTTONDOWN, cx, cy);
            pushMouse(window, SDL_MOUSEBUTTONUP, cx, cy);
            eng.screenCapture().capture("window_shot.png", [&](bool ok, const std::string& path) {
                captured = ok;
                capturePath = path;
            });
        }
        // The frame before was copied to the window's surface as it was drawn (SDL's software
        // renderer is what a virtual display has, so frames are drawn into the game's own).
        if (frame == 3) onWindow = readWindowSurface(window);
        if (frame == 5) pushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
        if (frame == 8) pushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
        if (frame == 11 || frame > 600) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    EXPECT_EQ(runWindowed(eng, hooks), 0);

    // What the window showed: the marker, with black bars above and below the design area.
    ASSERT_GT(markerOnScreen.w, 0) << "the window showed no marker";
    EXPECT_EQ(windowW, 450);
    EXPECT_EQ(windowH, 800);
    const Uint8* topBar = shown.at(shown.w / 2, 2);
    EXPECT_EQ(topBar[0] + topBar[1] + topBar[2], 0);
    const double scale = static_cast<double>(shown.w) / 640;
    EXPECT_NEAR(markerOnScreen.w, 80 * scale, 2);

    ASSERT_EQ(onWindow.w, shown.w);
    ASSERT_EQ(onWindow.h, shown.h);
    EXPECT_TRUE(onWindow.pixels == shown.pixels) << "the window does not show the frame drawn";

    // The click reached the scene as one touch at the marker's design position.
    ASSERT_EQ(seen.touches.size(), 2u);
    EXPECT_EQ(seen.touches[0], engine::InputEvent::Kind::touchBegan);
    EXPECT_EQ(seen.touches[1], engine::InputEvent::Kind::touchEnded);
    EXPECT_NEAR(seen.at[0].x, markerAt.x, 2);
    EXPECT_NEAR(seen.at[0].y, markerAt.y, 2);

    // Minimise, restore, then close: background, foreground, background.
    EXPECT_EQ(seen.background, 2);
    EXPECT_EQ(seen.foreground, 1);

    // The capture asked for in the window was written and is not blank.
    EXPECT_TRUE(captured);
    EXPECT_EQ(capturePath, (dir / "data" / "window_shot.png").string());
    SDL_Surface* shot = IMG_Load(capturePath.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    Readback file{rgba->w, rgba->h, {}};
    file.pixels.assign(static_cast<Uint8*>(rgba->pixels),
                       static_cast<Uint8*>(rgba->pixels) + rgba->h * rgba->pitch);
    EXPECT_EQ(file.w, 640);
    EXPECT_GT(markerBounds(file).w, 70);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    fs::remove_all(dir);
    SDL_Quit();  // the test owns SDL's process-wide state
}

}  // namespace
