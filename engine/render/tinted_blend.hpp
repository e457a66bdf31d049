#pragma once
// Blending a tinted or faded picture onto a software renderer's surface with SDL's own arithmetic,
// without SDL's general per-pixel blitter.

#include <SDL_pixels.h>
#include <SDL_rect.h>

struct SDL_Surface;

namespace engine::render {

// A tint (colour modulation) and opacity (alpha modulation) of one copy.
struct Tint {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    // SDL blends an untinted, opaque copy with another blitter and other rounding.
    bool neutral() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// Blends the `from` part of `source` onto `target` with its top-left pixel at (x, y), clipped to
// `clip` and to both surfaces, as SDL_BlitSurface does for a tinted or faded ARGB8888 picture
// blended onto an ARGB8888 surface: the same pixels, without the cost of SDL's general blitter
// going over the fully transparent ones. Both surfaces must be ARGB8888 and the tint must not be
// neutral (tintedBlendApplies).
void tintedBlend(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& target, int x, int y,
                 const SDL_Rect& clip, Tint tint);

// True when tintedBlend may stand in for SDL here: both surfaces ARGB8888, a tint that is not
// neutral, and the SDL in use found to blend such copies to exactly tintedBlend's pixels (checked
// once against SDL's own blitter over every alpha and a spread of colours).
bool tintedBlendApplies(const SDL_Surface& source, const SDL_Surface& target, Tint tint);

// The check itself, made again at each call: tests use it to see that the two agree.
bool tintedBlendMatchesSdl();

}  // namespace engine::render
