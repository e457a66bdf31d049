#pragma once

// Drawing rules for pictures, looked up by the STYLE word of a manifest line. A rule draws into a
// canvas of the size the manifest gives and takes the rest from the line's numbers and arguments.

#include <string>

#include "canvas.hpp"
#include "manifest.hpp"

namespace assetgen {

using PictureStyle = void (*)(Canvas&, const ManifestEntry&);

// Null for a style nobody draws.
PictureStyle findPictureStyle(const std::string& style);

// Companions (draw_units.cpp)
void drawUnitSheet(Canvas&, const ManifestEntry&);
void drawUnitPortrait(Canvas&, const ManifestEntry&);
void drawUnitCutin(Canvas&, const ManifestEntry&);
void drawUnitPlate(Canvas&, const ManifestEntry&);
// Monsters and demon lords (draw_monsters.cpp, draw_maou.cpp)
void drawMonster(Canvas&, const ManifestEntry&);
void drawMaou(Canvas&, const ManifestEntry&);
// Effect strips (draw_effects.cpp)
void drawEffect(Canvas&, const ManifestEntry&);
void drawBow(Canvas&, const ManifestEntry&);
void drawArrow(Canvas&, const ManifestEntry&);
// Screens and plates (draw_ui.cpp)
void drawWhite(Canvas&, const ManifestEntry&);
void drawPlate(Canvas&, const ManifestEntry&);
void drawFrame(Canvas&, const ManifestEntry&);
void drawButton(Canvas&, const ManifestEntry&);
void drawRoundButton(Canvas&, const ManifestEntry&);
void drawCoin(Canvas&, const ManifestEntry&);
void drawNextArrow(Canvas&, const ManifestEntry&);
void drawChests(Canvas&, const ManifestEntry&);
void drawEmblem(Canvas&, const ManifestEntry&);
void drawRipple(Canvas&, const ManifestEntry&);
void drawBadge(Canvas&, const ManifestEntry&);
// Whole pictures (draw_field.cpp, draw_howto.cpp, draw_story.cpp)
void drawField(Canvas&, const ManifestEntry&);
void drawLandscape(Canvas&, const ManifestEntry&);
void drawHowto(Canvas&, const ManifestEntry&);
// Icon sheets (draw_icons.cpp)
void drawIconSheet(Canvas&, const ManifestEntry&);

}  // namespace assetgen
