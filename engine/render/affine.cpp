// Rotations that keep quarter turns exact, and the map from a node to its parent.

#include "engine/render/affine.hpp"

#include <cmath>
#include <numbers>

#include "engine/node.hpp"

namespace engine::render {

// Builds the matrices that place a node in its parent: nodeToParent chains translation, rotation
// and scaling, taking the rotation from clockwise, which reads quarter turns from tables and
// computes other angles with cos and sin.
Affine Affine::clockwise(float degrees) {
    // Exact quarter turns keep pixel-aligned pictures pixel-aligned.
    const double turns = degrees / 90.0;
    if (turns == std::floor(turns)) {
        static constexpr float kCos[4] = {1, 0, -1, 0};
        static constexpr float kSin[4] = {0, 1, 0, -1};
        // The remainder keeps the sign of turns, so -90 degrees gives -1; adding 4 and reducing
        // again makes it index 3, inside the tables.
        const int q = static_cast<int>(((static_cast<long long>(turns) % 4) + 4) % 4);
        return {kCos[q], -kSin[q], kSin[q], kCos[q], 0, 0};
    }
    const double r = degrees * std::numbers::pi / 180.0;
    const auto cs = static_cast<float>(std::cos(r));
    const auto sn = static_cast<float>(std::sin(r));
    return {cs, -sn, sn, cs, 0, 0};
}

Affine nodeToParent(const Node& node) {
    const Size size = node.contentSize();
    const Vec2 anchor = node.anchor();
    const Vec2 pos = node.position();
    Affine m = Affine::translation(pos.x, pos.y);
    // Each factor multiplied on the right acts on a point before those already in m, so scale must
    // follow rotation here.
    if (node.rotation() != 0) m = m * Affine::clockwise(node.rotation());
    if (node.scaleX() != 1 || node.scaleY() != 1) m = m * Affine::scaling(node.scaleX(), node.scaleY());
    // Acts first, moving the anchor to the origin so that scale and rotation pivot on it: anchor
    // (0.5, 0.5) of a 100 by 40 box shifts by (-50, -20).
    return m * Affine::translation(-anchor.x * size.width, -anchor.y * size.height);
}

}  // namespace engine::render
