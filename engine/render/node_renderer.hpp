#pragma once
// The renderer of the node tree for one SDL renderer, window or memory surface alike.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/affine.hpp"
#include "engine/render/exact_blend.hpp"
#include "engine/render/label_textures.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/render/turned_cells.hpp"
#include "engine/render/turned_copies.hpp"

namespace engine {
class Assets;
class Director;
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace engine::render {

// Draws the node tree with one SDL_Renderer: the window's or a software one on a memory surface,
// so a screenshot is the very picture a player sees.
//
// Per node: children of negative z before the node's own picture, the others after, in the
// order the node keeps them; a hidden node hides its subtree; a parent's position, rotation and
// scale carry to its children; opacity, tint, blending and filtering are each node's own (they do
// not cascade).
class NodeRenderer {
  public:
    NodeRenderer(SDL_Renderer* renderer, Assets& assets);
    NodeRenderer(const NodeRenderer&) = delete;
    NodeRenderer& operator=(const NodeRenderer&) = delete;

    // Clears the output to black, draws the director's scene into the letterboxed design area and
    // the fade's black veil over it. Does not present.
    void drawFrame(const Director& director);
    // The size the output has now, in pixels.
    Size outputSize() const;

    // Draws one tree (and its root) into the design area of the letterbox, clipped to it.
    void drawTree(const Node& root, const Letterbox& box);
    // A black veil of darkness 0..1 over the design area.
    void drawVeil(const Letterbox& box, float darkness);

    // For a software renderer drawing into a surface of `outputFormat`: turned pictures that stand
    // still are prepared once and copied, mirrored, stretched or quarter-turned copies are
    // prepared once per shape in `copyFormat` (TurnedCopies), and only the inked part of a label
    // is copied. Without this call SDL makes them again at every draw.
    void prepareTurnedPictures(std::uint32_t outputFormat, std::uint32_t copyFormat);
    // For a software renderer drawing into the ARGB8888 surface `output` (after
    // prepareTurnedPictures): unturned copies at their own size, and prepared turned pictures, are
    // blended into it here with SDL's own arithmetic, faster than SDL's blitters (exactBlend); the
    // pictures keep their pixels for it. Everything else SDL still draws.
    void blendInto(SDL_Surface* output);

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    TextureCache& textures() { return textures_; }
    LabelTextures& labels() { return labels_; }
    std::size_t turnedPrepared() const { return turned_ ? turned_->prepared() : 0; }
    std::uint64_t turnedPreparations() const { return turned_ ? turned_->preparations() : 0; }
    std::size_t copiesPrepared() const { return copies_ ? copies_->prepared() : 0; }

  private:
    void visit(const Node& node, const Affine& parentToPixels);
    void drawOwnPicture(const Node& node, const Affine& toPixels);
    void drawSprite(const Sprite& sprite, const Affine& toPixels);
    void drawLabel(const Label& label, const Affine& toPixels);

    // One textured rectangle of a node: the picture cut-out `src` spread over the rectangle `area`
    // of the node's content space.
    struct Quad {
        SDL_Texture* texture = nullptr;
        const std::string* picture = nullptr;  // the picture the texture shows, if it is one
        const SDL_Rect* ink = nullptr;         // within the cut-out: all else of it is fully transparent
        const SDL_Surface* pixels = nullptr;   // the texture's own pixels, when kept
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
        float x = 0, y = 0, w = 0, h = 0;
        bool flipX = false, flipY = false;
    };
    void drawQuad(const Quad& quad, const Node& node, const Affine& toPixels, std::uint8_t r, std::uint8_t g,
                  std::uint8_t b);
    // Copies the `src` cut-out of the quad's picture unstretched to `at` straight into the output,
    // when the copy is one exactBlend makes as SDL does; false when SDL must draw it.
    bool blendHere(const Quad& quad, const SDL_Rect& src, const SDL_Rect& at, SDL_BlendMode blend, Tint tint);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    LabelTextures labels_;
    std::unique_ptr<TurnedCells> turned_;
    std::unique_ptr<TurnedCopies> copies_;
    SDL_Rect clip_{};
    SDL_Surface* output_ = nullptr;  // the software renderer's output, when copies are blended here
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace engine::render
