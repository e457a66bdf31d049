// The offscreen target, and writing a drawn frame or a screen capture to a PNG or JPEG file.

#include "engine/render/offscreen.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/engine.hpp"
#include "engine/render/native_format.hpp"

namespace engine::render {

namespace {

// Larger frames than this are a corrupt setting, not a screen.
constexpr int kMaxFramePixels = 16384;
constexpr int kJpegQuality = 90;

bool endsWithNoCase(const std::string& s, const std::string& tail) {
    if (s.size() < tail.size()) return false;
    return std::equal(tail.rbegin(), tail.rend(), s.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

OffscreenTarget::OffscreenTarget(Size pixels, Assets& assets) {
    const double w = std::round(pixels.width);
    const double h = std::round(pixels.height);
    if (!(w >= 1 && h >= 1 && w <= kMaxFramePixels && h <= kMaxFramePixels)) {
        std::fprintf(stderr, "render: frame size %g x %g cannot be drawn\n", pixels.width, pixels.height);
        return;
    }
    // The software renderer's own format: blits into it take SDL's fast paths, where any other
    // target format sends every tinted or faded picture through its slow per-pixel converter.
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, kSoftwareFormat);
    if (!surface_) {
        std::fprintf(stderr, "render: no surface of %g x %g (%s)\n", w, h, SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        std::fprintf(stderr, "render: no software renderer (%s)\n", SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<NodeRenderer>(renderer_, assets);
    // Copies SDL mirrors, stretches or quarter-turns are kept in RGBA32, the layout this surface
    // had before it took the software renderer's own: SDL blends them as it blended them then.
    drawer_->prepareTurnedPictures(kSoftwareFormat, SDL_PIXELFORMAT_RGBA32);
    // Its plain copies are blended here, to the pixels SDL's blitters give, faster.
    drawer_->blendInto(surface_);
}

OffscreenTarget::~OffscreenTarget() {
    drawer_.reset();  // its textures go before their renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::draw(const Director& director) {
    if (!drawer_) return;
    drawer_->drawFrame(director);
    SDL_RenderFlush(renderer_);
}

bool writePicture(SDL_Surface* surface, const std::string& path) {
    if (!surface) return false;
    static const bool imageReady = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)imageReady;
    const bool jpeg = endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg");
    const int result =
        jpeg ? IMG_SaveJPG(surface, path.c_str(), kJpegQuality) : IMG_SavePNG(surface, path.c_str());
    if (result != 0) {
        std::fprintf(stderr, "render: cannot write '%s' (%s)\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

bool renderToFile(Engine& eng, const std::string& path) {
    OffscreenTarget target(eng.director().frameSize(), eng.assets());
    if (!target.ok()) {
        std::fprintf(stderr, "render: '%s' not written\n", path.c_str());
        return false;
    }
    target.draw(eng.director());
    return writePicture(target.surface(), path);
}

void fulfilCaptures(Engine& eng, const CaptureWriter& write) {
    if (!eng.screenCapture().hasPending()) return;
    std::vector<ScreenCapture::Request> requests = eng.screenCapture().takePending();
    std::vector<std::pair<bool, std::string>> outcomes;
    outcomes.reserve(requests.size());
    for (const ScreenCapture::Request& request : requests) {
        std::filesystem::path full = request.fileName;
        if (!eng.dataDir().empty()) {
            std::error_code ec;
            std::filesystem::create_directories(eng.dataDir(), ec);
            full = std::filesystem::path(eng.dataDir()) / request.fileName;
        }
        const std::string path = full.string();
        const bool ok = !request.fileName.empty() && (write ? write(path) : renderToFile(eng, path));
        if (!ok) std::fprintf(stderr, "capture: '%s' failed\n", path.c_str());
        outcomes.emplace_back(ok, path);
    }
    // Call-backs last: one may ask for another capture, which waits for the next frame.
    for (std::size_t i = 0; i < requests.size(); ++i)
        if (requests[i].done) requests[i].done(outcomes[i].first, outcomes[i].second);
}

}  // namespace engine::render
