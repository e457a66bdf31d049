#pragma once
// Pictures mirrored while stretched, or turned by quarter turns, prepared once per shape for the
// software renderer.

#include <SDL_render.h>

#include <cstdint>
#include <unordered_map>

namespace engine::render {

// SDL's software renderer draws a mirrored, stretched or quarter-turned copy by building a scratch
// picture for every draw (cut, stretch, turn), then blending that ARGB8888 scratch onto the
// output. Here the scratch is built once per shape into a texture of `scratchFormat` by SDL
// itself, and blended from there. When the output's format differs from ARGB8888, SDL blends the
// scratch through its general converter; giving the prepared copy the output's former format
// keeps that very arithmetic, so frames stay the same to the pixel whatever the output's layout.
//
// A shape is prepared the first time it is drawn (so every frame goes the same way) and dropped at
// the end of a frame that did not draw it.
class TurnedCopies {
  public:
    TurnedCopies(SDL_Renderer* renderer, Uint32 scratchFormat)
        : renderer_(renderer), format_(scratchFormat) {}
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // As SDL_RenderCopyExF with the texture's blending, colour and alpha as they are set, rotating
    // about the centre. `clip` is the output's clip rectangle, restored after a preparation.
    void draw(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle,
              SDL_RendererFlip flip, const SDL_Rect& clip);
    // Drops the shapes not drawn in the frame that ends. Call once a frame.
    void endFrame();

    std::size_t prepared() const;

  private:
    struct Key {
        SDL_Texture* texture = nullptr;
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
        float w = 0, h = 0;  // as given: SDL turns about their half
        double angle = 0;
        int flip = 0;
        int scaling = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        SDL_Texture* copy = nullptr;  // the scratch, with the shape's box `margin` pixels in
        int margin = 0;
        int side = 0;
        std::uint64_t lastFrame = 0;
    };

    bool prepare(const Key& key, Entry& entry, const SDL_Rect& clip);

    SDL_Renderer* renderer_;
    Uint32 format_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t frame_ = 1;
};

}  // namespace engine::render
