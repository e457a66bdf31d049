#pragma once
// Captions drawn into pictures with the game's own pixel font (GNU Unifont).

#include <string>

#include "canvas.hpp"

namespace assetgen {

// Loads the font; false (with the reason on standard error) when there is none. Call once before
// drawing from several threads.
bool startTextDrawing();

struct TextStyle {
    int scale = 2;  // Unifont is a 16-pixel font; each of its pixels drawn scale x scale
    Rgba colour = {255, 255, 255, 255};
    Rgba outline = {20, 16, 30, 255};
    int outlineWidth = 2;  // pixels of outline around every glyph pixel, 0 for none
};

// Width in pixels of the UTF-8 text as drawText draws it (outline included).
int textWidth(const std::string& utf8, const TextStyle& style);

// Draws the UTF-8 text with its centre at (cx, cy); returns false if the font is not loaded.
bool drawText(Canvas& c, const std::string& utf8, double cx, double cy, const TextStyle& style);

}  // namespace assetgen
