#pragma once
// The pixel format each renderer draws from and into without converting.

#include <SDL_pixels.h>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::render {

// What the software renderer blends fastest: SDL's optimised blitters are written for it, and a
// surface of any other 32-bit layout falls back to a per-pixel converter once tinted or faded.
inline constexpr Uint32 kSoftwareFormat = SDL_PIXELFORMAT_ARGB8888;

// The renderer's preferred texture format with an alpha channel; the software format when it
// names none.
Uint32 nativeTextureFormat(SDL_Renderer* renderer);

// A texture of `surface` in `format`, blending by alpha; null (with SDL's error) when it cannot be
// made. The surface is left as it is.
SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface, Uint32 format);

// The pixels makeTexture gives a texture of `surface` in `format`, as a surface of their own; null
// when they cannot be made. The caller frees it.
SDL_Surface* texturePixels(SDL_Surface* surface, Uint32 format);

}  // namespace engine::render
