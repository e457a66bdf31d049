#pragma once
// Running the game in a window, and the hooks a test may watch it through.

#include <functional>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {
class Engine;
struct InputEvent;
}  // namespace engine

// What a test may watch of the window while it runs.
struct WindowLoopHooks {
    // After each frame is drawn, before it is shown: the frame's index (from 0), the window and
    // its renderer (whose pixels can still be read back).
    std::function<void(long frame, SDL_Window* window, SDL_Renderer* renderer)> afterDraw;
    // Each event as it is handed to the game, and each frame's step just before the frame runs:
    // what a recording of the run needs.
    std::function<void(const engine::InputEvent& event)> eventSent;
    std::function<void(double dt)> frameStarting;
    // Keep the engine's clock instead of putting in the system clock (a recording holds it still
    // through each frame).
    bool keepClock = false;
    // Open the sound device once the first frame is shown (probing for one can take a tenth of a
    // second, which the player would otherwise stare at a blank window for).
    bool openSound = false;
};

// Runs the game in a resizable window until it is closed; returns the exit status. The caller has
// set up the engine (asset root, store, data folder) and launched the game. Left mouse button =
// the one finger; minimise and restore = background and foreground; closing the window delivers
// background in one last frame (the game saves) and returns 0. The first form opens the sound
// device after the first frame; the game plays silently if there is none.
int runWindowed(engine::Engine& eng);
int runWindowed(engine::Engine& eng, const WindowLoopHooks& hooks);
