// Choosing a renderer's own texture format and making textures in it.

#include "engine/render/native_format.hpp"

#include <SDL.h>

#include <cstddef>

namespace engine::render {

// Settles on one 32-bit alpha format for a renderer, then brings surfaces into it, either as a
// texture or as a separate pixel copy. The first fitting format in the renderer's own list wins,
// and a failed query ends in the software format. The input surface stays the caller's throughout.
Uint32 nativeTextureFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return kSoftwareFormat;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        const Uint32 format = info.texture_formats[i];
        if (SDL_BYTESPERPIXEL(format) == 4 && SDL_ISPIXELFORMAT_ALPHA(format)) return format;
    }
    return kSoftwareFormat;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface, Uint32 format) {
    if (!surface) return nullptr;
    SDL_Surface* converted =
        surface->format->format == format ? surface : SDL_ConvertSurfaceFormat(surface, format, 0);
    if (!converted) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, converted->w, converted->h);
    // A texture whose upload failed has no usable pixels, so it is destroyed and the caller gets
    // null.
    if (texture && SDL_UpdateTexture(texture, nullptr, converted->pixels, converted->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    // Frees only a surface converted here; with matching formats both pointers name the caller's
    // own.
    if (converted != surface) SDL_FreeSurface(converted);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Surface* texturePixels(SDL_Surface* surface, Uint32 format) {
    if (!surface) return nullptr;
    if (surface->format->format != format || SDL_BYTESPERPIXEL(format) != 4)
        return SDL_ConvertSurfaceFormat(surface, format, 0);
    // The very bytes the texture was given: a conversion would also apply a colour key.
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, format);
    if (!copy) return nullptr;
    const int row = surface->w * SDL_BYTESPERPIXEL(format);
    // Row by row, since either surface may pad its rows: a width of 3 copies 12 bytes, but the
    // next row starts a whole pitch further on.
    for (int y = 0; y < surface->h; ++y)
        SDL_memcpy(
            static_cast<Uint8*>(copy->pixels) + static_cast<std::ptrdiff_t>(y) * copy->pitch,
            static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
            static_cast<std::size_t>(row));
    return copy;
}

}  // namespace engine::render
