#pragma once
// Pictures drawn turned at an angle that is no quarter turn, prepared once and reused while they
// stand still.

#include <SDL_render.h>

#include <array>
#include <cstdint>
#include <unordered_map>

namespace engine::render {

// The two textured triangles of a turned picture, drawn by the renderer itself once into two
// textures of their own and then copied while nothing about them changes. The copies are the
// very pixels the triangles give: each half is the renderer's own drawing of that triangle,
// shifted by whole pixels, and is blended onto the output as SDL blends a triangle's pixels.
//
// Only added pictures (the effects) are prepared: SDL blends a triangle's pixels with the same
// arithmetic as a copy only when adding; alpha blending of a copy rounds the output's alpha
// differently, so blended pictures are drawn as triangles each time. A picture is prepared on the
// second frame in a row it is drawn in the same shape (to the whole pixel, as SDL places
// triangles; a shape moved by whole pixels is the same), so one that turns or grows every frame
// costs a look-up and is drawn directly.
class TurnedCells {
  public:
    // For a software renderer drawing into a surface of `outputFormat`, whose triangles it draws
    // through a scratch picture of that format (or ARGB8888 when it has no alpha).
    TurnedCells(SDL_Renderer* renderer, Uint32 outputFormat);
    ~TurnedCells();
    TurnedCells(const TurnedCells&) = delete;
    TurnedCells& operator=(const TurnedCells&) = delete;

    // Draws the quad (corners top-left, top-right, bottom-left, bottom-right; one colour) as the
    // two triangles 0-1-2 and 2-1-3, from the prepared halves when it can. `clip` is the output's
    // clip rectangle, restored after a preparation.
    void draw(SDL_Texture* texture, const std::array<SDL_Vertex, 4>& corners, SDL_BlendMode blend,
              const SDL_Rect& clip);
    // Drops the halves not drawn in the frame that ends. Call once a frame.
    void endFrame();
    // For a renderer drawing into `output`: prepared pictures keep their pixels and are added onto
    // it here, as SDL would add them (exactBlend).
    void blendInto(SDL_Surface* output) { output_ = output; }

    std::size_t prepared() const;
    std::uint64_t preparations() const { return preparations_; }

  private:
    struct Key {
        SDL_Texture* texture = nullptr;
        // The bits of x, y, u, v of each corner, x and y relative to the whole-pixel origin: two
        // drawings are the same only to the bit.
        std::array<std::uint32_t, 16> corners{};
        std::array<std::uint8_t, 4> colour{};
        int blend = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Half {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // the texture's pixels, when kept
        SDL_Rect at{};                  // where it lands on the output
    };
    struct Entry {
        std::array<Half, 2> halves{};
        bool ready = false;  // prepared; else seen once
        std::uint64_t lastFrame = 0;
    };

    bool prepare(const Key& key, Entry& entry, const std::array<SDL_Vertex, 4>& corners,
                 const SDL_Rect& clip);
    void mergeHalves(Entry& entry);
    static void release(Entry& entry);

    SDL_Renderer* renderer_;
    Uint32 format_;
    SDL_Surface* output_ = nullptr;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t frame_ = 1;
    std::uint64_t preparations_ = 0;
};

}  // namespace engine::render
