#pragma once
// Pieces of landscape the backgrounds share: skies, mountain ranges, clouds, the demon lord's
// castle and grassy ground.

#include <cstdint>

#include "canvas.hpp"

namespace assetgen {

// A range of peaks along baseY, up to `height` above it, filled down to the bottom of the canvas.
void mountains(Canvas& c, double baseY, double height, Rgba colour, std::uint32_t seed, int peaks = 12);

// Soft clouds: a band of puffs between top and bottom.
void clouds(Canvas& c, double top, double bottom, Rgba colour, std::uint32_t seed, int count);

void stars(Canvas& c, double bottom, std::uint32_t seed);

struct CastleLook {
    Rgba stone, roof, windows;
    bool ruined = false;  // broken towers, no lights
};

// The demon lord's castle standing on groundY, centred at x; s = 1 is about 200 x 170 pixels.
void castle(Canvas& c, double x, double groundY, double s, const CastleLook& look);

// Grass from `top` to the bottom of the canvas: darker and hazier towards the horizon, tufts and
// flowers that grow larger nearer the viewer.
void grassland(Canvas& c, double top, Rgba far, Rgba near, std::uint32_t seed);

}  // namespace assetgen
