// The window loop: opening the window, real time, mouse and lifecycle events, drawing each frame.

#include "frontend/window_loop.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/backends/sdl_audio.hpp"
#include "engine/engine.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/node_renderer.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/render/text_raster.hpp"

namespace {

constexpr int kDefaultWidth = 450;
constexpr int kDefaultHeight = 800;
// On a display smaller than the default window, the window takes this share of it (room for the
// title bar and panels).
constexpr float kSmallDisplayShare = 0.9f;
constexpr double kDefaultFrameSeconds = 1.0 / 60.0;
// A longer real step (a stall, a dragged window) is cut to this, so the game never leaps.
constexpr double kMaxStepSeconds = 0.1;
// While in the background the game is paused; the loop only listens for the way back.
constexpr Uint32 kBackgroundWaitMs = 50;
// Frames this much faster than the frame interval mean the promised vsync does not wait.
constexpr double kVsyncTooFastShare = 0.5;
constexpr int kVsyncTooFastFrames = 10;

SDL_Point initialWindowSize() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {kDefaultWidth, kDefaultHeight};
    if (usable.w >= kDefaultWidth && usable.h >= kDefaultHeight) return {kDefaultWidth, kDefaultHeight};
    const float share = kSmallDisplayShare * std::min(static_cast<float>(usable.w) / kDefaultWidth,
                                                      static_cast<float>(usable.h) / kDefaultHeight);
    return {std::max(1, static_cast<int>(kDefaultWidth * share)),
            std::max(1, static_cast<int>(kDefaultHeight * share))};
}

// The window, its renderer and the drawer bound to it, released in the right order.
//
// With no renderer but SDL's software one, frames are drawn into a frame of our own, the one
// headless captures draw into, and copied to the window's surface: SDL's software renderer blends
// every tinted, faded or added picture through its general per-pixel blitter, several times
// slower than the frame's own blending (the same pixels).
struct WindowParts {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::render::NodeRenderer> drawer;
    std::unique_ptr<engine::render::OffscreenTarget> frame;
    bool vsync = false;

    engine::render::NodeRenderer& drawing() const { return frame ? frame->drawer() : *drawer; }
    SDL_Renderer* drawingRenderer() const { return frame ? frame->renderer() : renderer; }

    ~WindowParts() {
        frame.reset();
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

bool isSdlSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
           SDL_strcmp(info.name, "software") == 0;
}

// The frame of our own at the window surface's size (made again when the window was resized).
// False when there is no window surface or no frame of that size.
bool fitOwnFrame(engine::Engine& eng, WindowParts& parts) {
    SDL_Surface* screen = SDL_GetWindowSurface(parts.window);
    if (!screen) return false;
    const SDL_Surface* current = parts.frame ? parts.frame->surface() : nullptr;
    if (current && current->w == screen->w && current->h == screen->h) return true;
    parts.frame.reset();
    auto made = std::make_unique<engine::render::OffscreenTarget>(
        engine::Size{static_cast<float>(screen->w), static_cast<float>(screen->h)}, eng.assets());
    if (!made->ok()) return false;
    parts.frame = std::move(made);
    return true;
}

bool openWindow(engine::Engine& eng, WindowParts& parts) {
    const SDL_Point size = initialWindowSize();
    parts.window = SDL_CreateWindow("Quorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                    size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!parts.window) {
        std::fprintf(stderr, "window: cannot open (%s)\n", SDL_GetError());
        return false;
    }
    parts.renderer =
        SDL_CreateRenderer(parts.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!parts.renderer) parts.renderer = SDL_CreateRenderer(parts.window, -1, SDL_RENDERER_SOFTWARE);
    if (parts.renderer && isSdlSoftwareRenderer(parts.renderer)) {
        // The window's surface and a renderer on it cannot both be used: the renderer goes, and
        // comes back only if the window has no surface to copy frames to.
        SDL_DestroyRenderer(parts.renderer);
        parts.renderer = nullptr;
        if (fitOwnFrame(eng, parts)) return true;
        std::fprintf(stderr, "window: frames drawn by SDL's software renderer (%s)\n", SDL_GetError());
        parts.renderer = SDL_CreateRenderer(parts.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!parts.renderer) {
        std::fprintf(stderr, "window: no renderer (%s)\n", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(parts.renderer, &info) == 0)
        parts.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    parts.drawer = std::make_unique<engine::render::NodeRenderer>(parts.renderer, eng.assets());
    return true;
}

// Draws the director's frame and hands it to the window; afterDraw sees it before it is shown.
void drawAndShow(engine::Engine& eng, WindowParts& parts, long frame, const WindowLoopHooks& hooks) {
    // A window resized since the last frame gets a frame of its new size; should that fail, the
    // last one is drawn and copied as far as it reaches.
    if (parts.frame) fitOwnFrame(eng, parts);
    parts.drawing().drawFrame(eng.director());
    if (hooks.afterDraw) hooks.afterDraw(frame, parts.window, parts.drawingRenderer());
    if (!parts.frame) {
        SDL_RenderPresent(parts.renderer);
        return;
    }
    SDL_RenderFlush(parts.frame->renderer());
    SDL_Surface* screen = SDL_GetWindowSurface(parts.window);
    if (screen && SDL_BlitSurface(parts.frame->surface(), nullptr, screen, nullptr) == 0)
        SDL_UpdateWindowSurface(parts.window);
}

// The left mouse button as the game's one finger, and the window's lifecycle as the game's.
class WindowInput {
  public:
    WindowInput(engine::Director& director, WindowParts& parts, const WindowLoopHooks& hooks)
        : director_(director), parts_(parts), hooks_(hooks) {}

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                closing_ = true;
                break;
            case SDL_WINDOWEVENT:
                handleWindow(event.window.event);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                toBackground();
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                toForeground();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) press(event.button.x, event.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (fingerDown_ && (event.motion.state & SDL_BUTTON_LMASK))
                    touch(engine::InputEvent::Kind::touchMoved, event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                    touch(engine::InputEvent::Kind::touchEnded, event.button.x, event.button.y);
                    fingerDown_ = false;
                }
                break;
            default:
                break;
        }
    }

    bool closing() const { return closing_; }
    bool inBackground() const { return background_; }
    void toBackground() {
        if (background_) return;
        liftFinger();
        background_ = true;
        push(engine::InputEvent::Kind::background, {});
    }

  private:
    // Only a minimise sends the game away: X11 also reports the window hidden while it first
    // maps. Any sign of the window being back brings it back, so it cannot stay paused.
    void handleWindow(Uint8 what) {
        switch (what) {
            case SDL_WINDOWEVENT_CLOSE:
                closing_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                toBackground();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                toForeground();
                break;
            default:
                break;
        }
    }

    void toForeground() {
        if (!background_) return;
        background_ = false;
        push(engine::InputEvent::Kind::foreground, {});
    }

    // A press in the black bars is no touch of the game.
    void press(int x, int y) {
        if (fingerDown_ || background_) return;
        const engine::Vec2 p = toDesign(x, y);
        if (!letterbox().containsDesign(p)) return;
        fingerDown_ = true;
        last_ = p;
        push(engine::InputEvent::Kind::touchBegan, p);
    }

    // Moves and the release stay inside the design area even when the pointer leaves it.
    void touch(engine::InputEvent::Kind kind, int x, int y) {
        last_ = letterbox().clampToDesign(toDesign(x, y));
        push(kind, last_);
    }

    void liftFinger() {
        if (!fingerDown_) return;
        fingerDown_ = false;
        push(engine::InputEvent::Kind::touchEnded, last_);
    }

    engine::render::Letterbox letterbox() const {
        return engine::render::Letterbox(director_.designSize(), parts_.drawing().outputSize());
    }

    // Window coordinates to design units; on a high-density display the window's points are not
    // the renderer's pixels.
    engine::Vec2 toDesign(int x, int y) const {
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(parts_.window, &windowW, &windowH);
        const engine::Size out = parts_.drawing().outputSize();
        const float sx = windowW > 0 ? out.width / static_cast<float>(windowW) : 1.0f;
        const float sy = windowH > 0 ? out.height / static_cast<float>(windowH) : 1.0f;
        return letterbox().toDesign({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
    }

    void push(engine::InputEvent::Kind kind, engine::Vec2 at) {
        engine::InputEvent event;
        event.kind = kind;
        event.touch.id = 0;
        event.touch.location = at;
        if (hooks_.eventSent) hooks_.eventSent(event);
        director_.pushEvent(event);
    }

    engine::Director& director_;
    WindowParts& parts_;
    const WindowLoopHooks& hooks_;
    bool closing_ = false;
    bool background_ = false;
    bool fingerDown_ = false;
    engine::Vec2 last_;
};

// Real elapsed time per frame, cut to kMaxStepSeconds; keeps 60 frames a second with a timer when
// vsync does not pace the loop.
class FramePacer {
  public:
    FramePacer(double interval, bool vsync)
        : frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
          interval_(interval > 0 && interval <= 1 ? interval : kDefaultFrameSeconds),
          vsync_(vsync),
          last_(SDL_GetPerformanceCounter()),
          deadline_(last_) {}

    double nextStep() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - last_) / frequency_;
        last_ = now;
        return std::clamp(dt, 0.0, kMaxStepSeconds);
    }

    // Called after a frame was shown.
    void waitForNextFrame() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const auto intervalTicks = static_cast<Uint64>(interval_ * frequency_);
        if (vsync_) {
            const double took = static_cast<double>(now - deadline_) / frequency_;
            fastFrames_ = took < interval_ * kVsyncTooFastShare ? fastFrames_ + 1 : 0;
            if (fastFrames_ >= kVsyncTooFastFrames) vsync_ = false;
            deadline_ = now;
            return;
        }
        deadline_ += intervalTicks;
        if (now < deadline_) {
            SDL_Delay(static_cast<Uint32>(static_cast<double>(deadline_ - now) * 1000.0 / frequency_));
        } else if (now - deadline_ > intervalTicks) {
            deadline_ = now;  // far behind: start again rather than race to catch up
        }
    }

  private:
    double frequency_;
    double interval_;
    bool vsync_;
    Uint64 last_;
    Uint64 deadline_;
    int fastFrames_ = 0;
};

}  // namespace

int runWindowed(engine::Engine& eng) {
    WindowLoopHooks hooks;
    hooks.openSound = true;
    return runWindowed(eng, hooks);
}

// Error policy: without a window or renderer the loop reports it and returns 1 at once; the game's
// saved data is untouched.
int runWindowed(engine::Engine& eng, const WindowLoopHooks& hooks) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window: no video (%s)\n", SDL_GetError());
        return 1;
    }
    if (!hooks.keepClock && !dynamic_cast<engine::SystemClock*>(&eng.clock()))
        eng.setClock(std::make_unique<engine::SystemClock>());
    engine::render::installLabelMeasurer();
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    int status = 0;
    {
        WindowParts parts;
        if (!openWindow(eng, parts)) {
            status = 1;
        } else {
            engine::Director& director = eng.director();
            WindowInput input(director, parts, hooks);
            FramePacer pacer(director.animationInterval(), parts.vsync);
            auto runFrame = [&] {
                const double dt = pacer.nextStep();
                if (hooks.frameStarting) hooks.frameStarting(dt);
                director.frame(dt);
            };
            long frame = 0;
            for (;;) {
                SDL_Event event;
                while (SDL_PollEvent(&event)) input.handle(event);
                if (input.closing() || director.quitRequested()) break;
                runFrame();
                drawAndShow(eng, parts, frame, hooks);
                engine::fulfilCaptures(eng);
                if (frame == 0 && hooks.openSound) {
                    if (auto backend = engine::openSdlAudio()) eng.audio().setBackend(std::move(backend));
                }
                ++frame;
                if (input.inBackground()) {
                    SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
                } else {
                    pacer.waitForNextFrame();
                }
            }
            // One last frame hands the game its background event, so it saves before we go.
            input.toBackground();
            runFrame();
            engine::fulfilCaptures(eng);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return status;
}
