#pragma once
// Writing a canvas to a PNG file.

#include <string>

#include "canvas.hpp"

namespace assetgen {

// Call once before writing from several threads: loads the PNG library.
bool startPngWriting();

// Writes the canvas as an RGBA PNG; returns an error text, empty on success.
std::string savePng(const Canvas& canvas, const std::string& path);

}  // namespace assetgen
