#pragma once
// Measuring and rendering a text to a picture in a given font, size and outline.

#include <cstdint>
#include <string>

#include "engine/geometry.hpp"

struct SDL_Surface;

namespace engine::render {

// How a text is laid out: lines split at line feeds (a carriage return before one is dropped),
// left aligned, one line skip apart; an outline of width w grows the picture by w on every side.
struct TextStyle {
    std::string fontPath;
    float pointSize = 12;
    int outlineWidth = 0;
};

// SDL_PIXELFORMAT_RGBA32 on this machine's byte order: the layout text pictures had first.
extern const std::uint32_t kTextFormat;

// The fonts-unifont pixel font, used when a named font cannot be opened.
extern const char* const kStandInFontPath;

// Size of the picture `rasterizeText` would make, in pixels. Needs no window.
Size measureText(const std::string& text, const TextStyle& style);

// White glyphs on transparent white pixels, in `format` (32 bits with alpha), to be tinted when
// drawn: the fill, or with `outlinePass` the outline glyphs. The fill sits centred in the outline
// picture, both of the measured size. Null for an empty text or when no font can be opened. The
// caller frees it.
SDL_Surface* rasterizeText(const std::string& text, const TextStyle& style, bool outlinePass,
                           std::uint32_t format = kTextFormat);

// Makes every Label measure itself with the real font of the current engine's asset pack.
void installLabelMeasurer();

}  // namespace engine::render
