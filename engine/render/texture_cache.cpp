// Making and keeping the textures of pictures for one renderer.

#include "engine/render/texture_cache.hpp"

#include <SDL.h>

#include <cstdio>

#include "engine/assets.hpp"

namespace engine::render {

TextureCache::~TextureCache() {
    clear();
}

SDL_Texture* TextureCache::get(const std::string& picture) {
    if (auto it = textures_.find(picture); it != textures_.end()) return it->second;
    SDL_Surface* surface = assets_.picture(picture);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "render: no texture for '%s' (%s)\n", picture.c_str(), SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // A failure is remembered too, so it is reported once and not retried every frame.
    textures_.emplace(picture, texture);
    return texture;
}

void TextureCache::clear() {
    for (auto& [name, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
    textures_.clear();
}

}  // namespace engine::render
