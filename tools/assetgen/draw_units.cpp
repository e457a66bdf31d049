// The companions' pictures: sheets, bestiary portraits and special-move banners.

#include "figures.hpp"
#include "styles.hpp"

namespace assetgen {

namespace {

int number(const ManifestEntry& e, std::size_t i, int fallback) {
    return i < e.numbers.size() ? e.numbers[i] : fallback;
}

}  // namespace

// unit_K_V_S: 3 columns x 4 rows of 64 x 64 cells, each the pose sheetPose gives.
void drawUnitSheet(Canvas& c, const ManifestEntry& e) {
    const int classNo = number(e, 0, 1), variant = number(e, 1, 0), sheet = number(e, 2, 1);
    for (int row = 0; row * kFigureCell < c.height(); ++row)
        for (int col = 0; col * kFigureCell < c.width(); ++col) {
            c.setClip(col * kFigureCell, row * kFigureCell, kFigureCell, kFigureCell);
            c.draw(drawFigure(classNo, variant, sheetPose(sheet, col, row % 4)), col * kFigureCell + 32,
                   row * kFigureCell + 32);
        }
    c.clearClip();
}

// zukan_u_K_V: the resting figure, large, standing on the bottom edge (the game anchors it there).
void drawUnitPortrait(Canvas& c, const ManifestEntry& e) {
    const int classNo = number(e, 0, 1), variant = number(e, 1, 0);
    const double scale = c.width() / static_cast<double>(kFigureCell);
    c.glow(c.width() / 2.0, c.height() * 0.55, c.width() * 0.5, withAlpha(classColour(classNo), 90));
    Pose rest;
    rest.facing = 0;
    c.draw(drawFigure(classNo, variant, rest), c.width() / 2.0,
           c.height() - kFigureCell * scale / 2 + 4 * scale, scale);
}

// cutin_u_K_V: a banner in the class colour with speed lines and the chanting figure.
void drawUnitCutin(Canvas& c, const ManifestEntry& e) {
    const int classNo = number(e, 0, 1), variant = number(e, 1, 0);
    const Rgba base = classColour(classNo);
    const double w = c.width(), h = c.height();
    c.gradientRect(0, 0, w, h, shade(base, 1.2), shade(base, 0.45));
    Rng rng(hashName(e.name));
    for (int i = 0; i < 28; ++i) {
        const double y = rng.unit() * h, x = rng.unit() * w, len = 60 + rng.unit() * 160;
        c.line(x, y, x + len, y, 1 + rng.below(3), rgb(255, 255, 255, 60 + rng.below(80)));
    }
    c.fillRect(0, 0, w, 6, rgb(255, 255, 255));
    c.fillRect(0, h - 6, w, 6, rgb(255, 255, 255));
    c.fillRect(0, 6, w, 3, rgb(20, 20, 30));
    c.fillRect(0, h - 9, w, 3, rgb(20, 20, 30));
    Pose pose = sheetPose(3, 2, 3);
    pose.facing = 0;
    const double scale = (h - 18) / 40.0;  // the upper body fills the strip
    c.setClip(0, 9, static_cast<int>(w), static_cast<int>(h - 18));
    c.glow(w * 0.7, h * 0.5, h * 0.8, rgb(255, 255, 255, 120));
    c.draw(drawFigure(classNo, variant, pose), w * 0.7, h * 0.5 + 12 * scale, scale);
    c.clearClip();
}

// lv_bg_K: a bordered plate in the class colour with the class's figure at its left end.
void drawUnitPlate(Canvas& c, const ManifestEntry& e) {
    const int classNo = number(e, 0, 1);
    const Rgba base = classColour(classNo);
    const double w = c.width(), h = c.height();
    c.roundRect(0, 0, w, h, 14, rgb(25, 20, 35));
    c.roundRect(3, 3, w - 6, h - 6, 12, shade(base, 0.9));
    c.gradientRect(8, 8, w - 16, h / 2 - 8, withAlpha(rgb(255, 255, 255), 70),
                   withAlpha(rgb(255, 255, 255), 0));
    c.frameRect(6, 6, w - 12, h - 12, 10, 3, rgb(250, 225, 140));
    const double scale = (h - 16) / kFigureCell;
    c.setClip(8, 8, static_cast<int>(w - 16), static_cast<int>(h - 16));
    c.draw(drawFigure(classNo, 0, Pose{}), 16 + kFigureCell * scale / 2, h / 2 + 2, scale);
    Pose swing = sheetPose(3, 2, 0);
    c.draw(drawFigure(classNo, 1, swing), w - 16 - kFigureCell * scale / 2, h / 2 + 2, scale, 0, true);
    c.clearClip();
}

}  // namespace assetgen
