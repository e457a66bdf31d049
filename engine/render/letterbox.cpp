// Fitting the design area into an output of another shape.

#include "engine/render/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace engine::render {

// Fits the design area into the output with the smaller of the two axis ratios, then converts
// points both ways through that scale and the centred viewport. Design y grows upward and pixel y
// downward, so both conversions flip it. An empty design or output leaves the scale at 0.
Letterbox::Letterbox(Size design, Size outputPixels) : design_(design) {
    if (design.width <= 0 || design.height <= 0 || outputPixels.width <= 0 || outputPixels.height <= 0)
        return;
    scale_ = std::min(outputPixels.width / design.width, outputPixels.height / design.height);
    const float w = design.width * scale_;
    const float h = design.height * scale_;
    viewport_ = {(outputPixels.width - w) / 2, (outputPixels.height - h) / 2, w, h};
}

// Rounds the edges, not the size: x 10.4 with width 100.4 ends at 110.8, giving 10 to 111, so 101
// pixels.
SDL_Rect Letterbox::viewportPixels() const {
    const int x0 = static_cast<int>(std::lround(viewport_.x));
    const int y0 = static_cast<int>(std::lround(viewport_.y));
    const int x1 = static_cast<int>(std::lround(viewport_.x + viewport_.w));
    const int y1 = static_cast<int>(std::lround(viewport_.y + viewport_.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

Affine Letterbox::designToPixels() const {
    return {scale_, 0, 0, -scale_, viewport_.x, viewport_.y + design_.height * scale_};
}

Vec2 Letterbox::toDesign(Vec2 pixels) const {
    // A zero scale has no inverse, so this avoids dividing by it.
    if (scale_ <= 0) return {};
    return {(pixels.x - viewport_.x) / scale_, design_.height - (pixels.y - viewport_.y) / scale_};
}

bool Letterbox::containsDesign(Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= design_.width && p.y <= design_.height;
}

Vec2 Letterbox::clampToDesign(Vec2 p) const {
    return {std::clamp(p.x, 0.0f, design_.width), std::clamp(p.y, 0.0f, design_.height)};
}

}  // namespace engine::render
