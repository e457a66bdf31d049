// Writing a canvas to a PNG file with SDL_image.

#include "png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace assetgen {

bool startPngWriting() {
    return (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
}

std::string savePng(const Canvas& canvas, const std::string& path) {
    // SDL only reads the pixels, but its interface takes them non-const.
    void* pixels = const_cast<Rgba*>(canvas.pixels().data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, canvas.width(), canvas.height(), 32,
                                                              canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return "cannot wrap " + path + ": " + SDL_GetError();
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok ? "" : "cannot write " + path + ": " + IMG_GetError();
}

}  // namespace assetgen
