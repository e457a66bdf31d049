#pragma once
// The letterbox: the design area scaled whole and centred in an output of another shape.

#include <SDL_rect.h>

#include "engine/geometry.hpp"
#include "engine/render/affine.hpp"

namespace engine::render {

// The design area shown whole in an output of another shape: one uniform scale, centred, black
// bars on the two sides that are left over.
class Letterbox {
  public:
    Letterbox(Size design, Size outputPixels);

    float scale() const { return scale_; }
    Size design() const { return design_; }
    // Where the design area lands in the output, in pixels (top-left origin).
    SDL_FRect viewport() const { return viewport_; }
    // The viewport rounded to whole pixels, for clipping.
    SDL_Rect viewportPixels() const;

    // Design units (origin bottom left) to output pixels (origin top left).
    Affine designToPixels() const;
    Vec2 toPixels(Vec2 design) const { return designToPixels().apply(design); }
    // Output pixels to design units.
    Vec2 toDesign(Vec2 pixels) const;
    bool containsDesign(Vec2 p) const;
    Vec2 clampToDesign(Vec2 p) const;

  private:
    Size design_;
    float scale_ = 0;
    SDL_FRect viewport_{};
};

}  // namespace engine::render
