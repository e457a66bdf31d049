// Making and keeping the textures of pictures for one renderer.

#include "engine/render/texture_cache.hpp"

#include <SDL.h>

#include <cstdio>

#include "engine/assets.hpp"
#include "engine/render/native_format.hpp"

namespace engine::render {

// Turns named pictures into SDL textures once per renderer and hands out the stored handles on
// later requests. Plain pictures and their mirrored twins sit in separate maps, both filled on
// first use, and a twin is built only after the plain texture exists. Everything handed out stays
// owned by the cache and is valid until it is cleared or destroyed.
TextureCache::TextureCache(SDL_Renderer* renderer, Assets& assets)
    : renderer_(renderer), assets_(assets), format_(nativeTextureFormat(renderer)) {}

// Must run while the renderer still lives: SDL_DestroyRenderer frees its textures itself, which
// would leave the handles here dangling.
TextureCache::~TextureCache() {
    clear();
}

SDL_Texture* TextureCache::get(const std::string& picture, const SDL_Surface** pixels) {
    auto it = textures_.find(picture);
    if (it == textures_.end()) {
        SDL_Surface* surface = assets_.picture(picture);
        Picture made;
        made.texture = makeTexture(renderer_, surface, format_);
        if (!made.texture)
            std::fprintf(stderr, "render: no texture for '%s' (%s)\n", picture.c_str(), SDL_GetError());
        else if (keepPixels_)
            made.pixels = texturePixels(surface, format_);
        // A failure is remembered too, so it is reported once and not retried every frame.
        it = textures_.emplace(picture, made).first;
    }
    // Null when keepPixels_ was off as the entry was made; a later call adds no pixels to a stored
    // entry.
    if (pixels) *pixels = it->second.pixels;
    return it->second.texture;
}

SDL_Texture* TextureCache::mirrored(const std::string& picture, bool acrossX, bool acrossY,
                                    const SDL_Surface** pixels) {
    // One bit per axis: across x gives 1, across y 2, both 3, so the twins take slots 0, 1 and 2.
    const int which = (acrossX ? 1 : 0) | (acrossY ? 2 : 0);
    if (which == 0) return get(picture, pixels);
    Twins& twins = mirrored_[picture];
    const auto index = static_cast<std::size_t>(which - 1);
    SDL_Texture*& texture = twins.textures[index];
    if (pixels) *pixels = twins.pixels[index];
    if (twins.tried[index]) return texture;
    // Set before the work, so that a failure at any step below is remembered and later calls
    // return the null texture at once.
    twins.tried[index] = true;
    if (!get(picture)) return nullptr;
    SDL_Surface* source = assets_.picture(picture);
    SDL_Surface* native = source ? SDL_ConvertSurfaceFormat(source, format_, 0) : nullptr;
    if (!native) return nullptr;
    SDL_Surface* flipped = SDL_CreateRGBSurfaceWithFormat(0, native->w, native->h, 32, format_);
    if (flipped) {
        // Whole 32-bit pixels moved, never blended: the twin holds exactly the picture's pixels.
        for (int y = 0; y < native->h; ++y) {
            const auto* from = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(native->pixels) + static_cast<std::ptrdiff_t>(y) * native->pitch);
            const int row = acrossY ? native->h - 1 - y : y;
            auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(flipped->pixels) +
                                                 static_cast<std::ptrdiff_t>(row) * flipped->pitch);
            // In a picture 4 pixels wide, mirroring across x sends column 0 to 3 and column 1 to
            // 2.
            for (int x = 0; x < native->w; ++x) to[acrossX ? native->w - 1 - x : x] = from[x];
        }
        texture = makeTexture(renderer_, flipped, format_);
        if (texture && keepPixels_)
            twins.pixels[index] = flipped;  // in the texture's format already
        else
            SDL_FreeSurface(flipped);
        // Set again because the value stored at the top predates the twin.
        if (pixels) *pixels = twins.pixels[index];
    }
    SDL_FreeSurface(native);
    return texture;
}

// Also forgets remembered failures, so the next request for such a picture tries again.
void TextureCache::clear() {
    for (auto& [name, made] : textures_) {
        if (made.texture) SDL_DestroyTexture(made.texture);
        if (made.pixels) SDL_FreeSurface(made.pixels);
    }
    textures_.clear();
    for (auto& [name, twins] : mirrored_) {
        for (SDL_Texture* texture : twins.textures)
            if (texture) SDL_DestroyTexture(texture);
        for (SDL_Surface* kept : twins.pixels)
            if (kept) SDL_FreeSurface(kept);
    }
    mirrored_.clear();
}

}  // namespace engine::render
