#pragma once
// A software renderer drawing into a memory surface, with no window and no video driver.

#include <functional>
#include <memory>
#include <string>

#include "engine/geometry.hpp"
#include "engine/render/node_renderer.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {
class Engine;
}

namespace engine::render {

// A software renderer drawing into an ARGB8888 memory surface, with no window and no video driver:
// the window's drawing path, with plain copies blended into the surface to the very pixels SDL's
// software renderer gives (NodeRenderer::blendInto).
class OffscreenTarget {
  public:
    OffscreenTarget(Size pixels, Assets& assets);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when the surface or renderer could not be made (the reason went to standard error).
    bool ok() const { return drawer_ != nullptr; }
    // Draws the director's frame into the surface.
    void draw(const Director& director);
    SDL_Surface* surface() const { return surface_; }
    SDL_Renderer* renderer() const { return renderer_; }
    NodeRenderer& drawer() { return *drawer_; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<NodeRenderer> drawer_;
};

// Writes a surface as PNG, or as JPEG when the path ends in ".jpg" or ".jpeg".
bool writePicture(SDL_Surface* surface, const std::string& path);

// Draws the current frame at the director's frame size and writes it to `path` (PNG, or JPEG for
// ".jpg"). False, with a line on standard error, when it cannot.
bool renderToFile(Engine& eng, const std::string& path);

// Writes one capture to the full path given; true when it succeeded.
using CaptureWriter = std::function<bool(const std::string& fullPath)>;

// Answers the screen captures the game asked for: each is written to dataDir/fileName (by
// `write`, or by renderToFile when none is given), then every call-back runs with its outcome and
// full path. Call it on the game thread after the frame is drawn.
void fulfilCaptures(Engine& eng, const CaptureWriter& write = {});

}  // namespace engine::render

namespace engine {
// The frontend names these from the engine namespace.
using render::fulfilCaptures;
using render::renderToFile;
}  // namespace engine
