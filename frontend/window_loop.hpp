#pragma once
// Running the game in a window, and the hooks a test may watch it through.

#include <functional>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {
class Engine;
}

// What a test may watch of the window while it runs.
struct WindowLoopHooks {
    // After each frame is drawn, before it is shown: the frame's index (from 0), the window and
    // its renderer (whose pixels can still be read back).
    std::function<void(long frame, SDL_Window* window, SDL_Renderer* renderer)> afterDraw;
};

// Runs the game in a resizable window until it is closed; returns the exit status. The caller has
// set up the engine (asset root, store, data folder) and launched the game. Left mouse button =
// the one finger; minimise and restore = background and foreground; closing the window delivers
// background in one last frame (the game saves) and returns 0.
int runWindowed(engine::Engine& eng);
int runWindowed(engine::Engine& eng, const WindowLoopHooks& hooks);
