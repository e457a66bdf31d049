// The backgrounds: the battle field and the opening and ending landscapes.

#include <cmath>

#include "figures.hpp"
#include "glyphs.hpp"
#include "styles.hpp"

namespace assetgen {

namespace {

// Peaks rise at random up to height above baseY, one every twelfth of the width. The shape is
// filled down to the bottom edge of the canvas, so the ground must be painted afterwards.
void mountains(Canvas& c, double baseY, double height, Rgba colour, std::uint32_t seed) {
    Rng rng(seed);
    std::vector<Point> ridge{{0, double(c.height())}, {0, baseY}};
    for (double x = 0; x <= c.width(); x += c.width() / 12.0)
        ridge.push_back({x, baseY - rng.unit() * height});
    ridge.push_back({double(c.width()), baseY});
    ridge.push_back({double(c.width()), double(c.height())});
    c.fillPolygon(ridge, colour);
}

// x is the middle and groundY the foot. The tallest roof ends 165 * s above the ground, so s = 1
// needs that much room.
void castle(Canvas& c, double x, double groundY, double s, Rgba colour) {
    c.fillRect(x - 40 * s, groundY - 60 * s, 80 * s, 60 * s, colour);
    // tx is the left edge of a tower 15 wide: -40 and 25 line both towers up with the ends of the
    // wall, which spans -40 to 40. The roofs overhang by 3 on each side.
    for (double tx : {-40.0, 25.0}) {
        c.fillRect(x + tx * s, groundY - 100 * s, 15 * s, 100 * s, colour);
        c.fillPolygon({{x + (tx - 3) * s, groundY - 100 * s},
                       {x + (tx + 7.5) * s, groundY - 125 * s},
                       {x + (tx + 18) * s, groundY - 100 * s}},
                      colour);
    }
    c.fillRect(x - 10 * s, groundY - 130 * s, 20 * s, 130 * s, colour);
    c.fillPolygon({{x - 14 * s, groundY - 130 * s}, {x, groundY - 165 * s}, {x + 14 * s, groundY - 130 * s}},
                  colour);
    // Windows start at -25, -5 and 15. They come last because the middle one lies on the keep, and
    // they share the castle's alpha so it fades as a whole.
    for (int i = 0; i < 3; ++i)
        c.fillRect(x - 25 * s + i * 20 * s, groundY - 45 * s, 6 * s, 10 * s, rgb(255, 210, 90, colour.a));
}

void stars(Canvas& c, double bottom, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < 90; ++i) {
        const double x = rng.unit() * c.width(), y = rng.unit() * bottom;
        c.fillRect(x, y, 2, 2, rgb(255, 255, 230, 120 + rng.below(135)));
    }
}

}  // namespace

// The battle field: a strip of sky and the demon lord's castle at the top, then open ground.
void drawField(Canvas& c, const ManifestEntry& e) {
    // Painted from back to front: the ground must follow the mountains, whose fill would otherwise
    // cover the whole field below the horizon.
    const double w = c.width(), h = c.height(), horizon = h * 0.2;
    c.gradientRect(0, 0, w, horizon, rgb(60, 80, 150), rgb(170, 190, 230));
    mountains(c, horizon, h * 0.08, rgb(90, 110, 140), hashName(e.name));
    castle(c, w * 0.2, horizon, h / 960.0, rgb(50, 40, 70));
    c.gradientRect(0, horizon, w, h - horizon, rgb(110, 160, 80), rgb(70, 120, 50));
    // The road widens from a tenth of the width at the horizon to six tenths at the bottom, which
    // gives the depth.
    c.fillPolygon({{w * 0.45, horizon}, {w * 0.55, horizon}, {w * 0.9, h}, {w * 0.3, h}}, rgb(170, 150, 100));
    Rng rng(hashName(e.name) + 1);
    for (int i = 0; i < 160; ++i) {
        // Blades rise up to 8 pixels from y, so starting 10 below the horizon keeps their tips off
        // the sky.
        const double x = rng.unit() * w, y = horizon + 10 + rng.unit() * (h - horizon - 10);
        const Rgba blade = rgb(60 + rng.below(40), 110 + rng.below(60), 40);
        c.line(x, y, x - 3, y - 8, 2, blade);
        c.line(x + 3, y, x + 5, y - 7, 2, blade);
    }
}

// Opening (mood=night: stars, a burning town and the castle) and ending (mood=dawn: sunrise over
// the freed land and the twelve companions).
void drawLandscape(Canvas& c, const ManifestEntry& e) {
    const double w = c.width(), h = c.height();
    // Any mood other than dawn draws the night.
    const bool dawn = e.arg("mood") == "dawn";
    if (dawn) {
        c.gradientRect(0, 0, w, h * 0.6, rgb(80, 120, 220), rgb(255, 190, 120));
        c.glow(w * 0.5, h * 0.55, w * 0.6, rgb(255, 240, 180, 255));
        c.fillCircle(w * 0.5, h * 0.55, w * 0.12, rgb(255, 250, 210));
    } else {
        c.gradientRect(0, 0, w, h * 0.7, rgb(10, 10, 40), rgb(70, 30, 80));
        stars(c, h * 0.6, hashName(e.name));
        c.fillCircle(w * 0.8, h * 0.18, h * 0.07, rgb(250, 245, 210));
        // A second disc in the colour of the upper sky, shifted right and up, cuts the moon to a
        // crescent.
        c.fillCircle(w * 0.82, h * 0.17, h * 0.06, rgb(10, 10, 40));
    }
    mountains(c, h * 0.62, h * 0.12, dawn ? rgb(90, 120, 150) : rgb(40, 30, 60), hashName(e.name) + 2);
    castle(c, w * (dawn ? 0.75 : 0.3), h * 0.62, h / 600.0, dawn ? rgb(220, 220, 235) : rgb(20, 10, 30));
    c.gradientRect(0, h * 0.62, w, h * 0.38, dawn ? rgb(110, 170, 80) : rgb(30, 40, 30),
                   dawn ? rgb(60, 120, 50) : rgb(15, 20, 15));
    if (!dawn) {
        Rng rng(hashName(e.name) + 3);
        for (int i = 0; i < 6; ++i) {
            // The burning houses keep to the right half, clear of the night castle at 0.3 of the
            // width.
            const double x = w * (0.5 + rng.unit() * 0.45), y = h * 0.66 + rng.unit() * h * 0.05;
            c.fillRect(x - 12, y - 14, 24, 14, rgb(30, 20, 20));
            c.glow(x, y - 20, 28, rgb(255, 120, 30, 200));
        }
        return;
    }
    // The whole company, two rows of six.
    for (int cls = 1; cls <= kClassCount; ++cls) {
        // Class 7 starts the second row at column 0 and class 12 ends it at column 5. A thirteenth
        // would open a third row at 0.98 of the height, almost off the picture.
        const int row = (cls - 1) / 6, col = (cls - 1) % 6;
        const double scale = w / 640.0 * 1.6;
        Pose cheer = sheetPose(2, 0, 0);
        cheer.facing = 0;
        c.draw(drawFigure(cls, cls % 2, cheer), w * (0.1 + col * 0.16), h * (0.78 + row * 0.1), scale);
    }
}

}  // namespace assetgen
