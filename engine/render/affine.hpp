#pragma once
// 2D affine maps and the map from a node to the scene.

#include "engine/geometry.hpp"

namespace engine {
class Node;
}

namespace engine::render {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `inner`: (this * inner)(p) = this(inner(p)).
    constexpr Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise on screen, in a space whose y axis points up.
    static Affine clockwise(float degrees);
};

// Maps a node's content space (origin at the bottom left of its content box, y up) into its
// parent's: position, then rotation, then scale, with the anchor point at the position.
Affine nodeToParent(const Node& node);

}  // namespace engine::render
