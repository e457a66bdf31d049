#pragma once
// Blending a copy onto a software renderer's surface with SDL's own arithmetic, faster than SDL's
// blitters: copies blended by alpha, tinted, faded or not, and added copies.

#include <SDL_pixels.h>
#include <SDL_rect.h>

struct SDL_Surface;

namespace engine::render {

// A tint (colour modulation) and opacity (alpha modulation) of one copy.
struct Tint {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool neutral() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// How a copy meets the output: SDL_BLENDMODE_BLEND or SDL_BLENDMODE_ADD.
enum class Blending { alpha, add };

// Blends the `from` part of `source` onto `target` with its top-left pixel at (x, y), clipped to
// `clip` and to both surfaces, as SDL_BlitSurface does for an ARGB8888 picture onto an ARGB8888
// surface: the same pixels, faster, skipping fully transparent runs. Only for copies
// exactBlendApplies accepts.
void exactBlend(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& target, int x, int y,
                const SDL_Rect& clip, Tint tint, Blending blending);

// True when exactBlend may stand in for SDL here: both surfaces ARGB8888, and the SDL in use found
// to give exactBlend's very pixels for such a copy (checked once against SDL's own blitters over
// every alpha and a spread of colours: an untinted, opaque copy blended by alpha goes through
// another of them, with other rounding, than tinted, faded or added ones).
bool exactBlendApplies(const SDL_Surface& source, const SDL_Surface& target, Tint tint, Blending blending);

// The check itself, made again at each call, of every way rows are blended on this processor:
// tests use it to see that the two agree.
bool exactBlendMatchesSdl();

}  // namespace engine::render
