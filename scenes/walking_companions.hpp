#pragma once
// The five companions walking on the spot over the loading text of the splash and the transition scene.

#include <array>

#include "engine/node.hpp"
#include "engine/sprite.hpp"

namespace walking_companions {

inline constexpr int kCount = 5;

// Five companions of random classes and variants (two draws each, in order), side by side above
// the screen's middle at z-order 3, each walking on the spot for ever.
std::array<engine::SpritePtr, kCount> add(engine::Node& layer);

}  // namespace walking_companions
