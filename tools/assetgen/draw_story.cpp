// The story pictures: the title, the opening's night over the ladder of demon lords, and the
// ending's dawn with the last of them fallen.

#include <cmath>

#include "figures.hpp"
#include "glyphs.hpp"
#include "scenery.hpp"
#include "styles.hpp"
#include "text.hpp"

namespace assetgen {

namespace {

constexpr int kLordCount = 9;
constexpr double kPi = 3.14159265358979323846;

Canvas lordPicture(int n) {
    ManifestEntry e;
    e.name = "maou" + std::to_string(n) + ".png";
    e.numbers = {n};
    Canvas pic(240, 300);
    drawMaou(pic, e);
    return pic;
}

// The picture drained of colour and darkened: a fallen lord turned to stone.
Canvas petrified(const Canvas& src) {
    Canvas out(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const Rgba p = src.at(x, y);
            const int grey = (p.r * 3 + p.g * 5 + p.b * 2) / 10;
            out.blend(x, y, rgb(grey * 0.6 + 40, grey * 0.58 + 38, grey * 0.62 + 45, p.a));
        }
    return out;
}

void burningTown(Canvas& c, double x0, double x1, double groundY, std::uint32_t seed) {
    Rng rng(seed);
    for (double x = x0; x < x1; x += 26 + rng.unit() * 14) {
        const double hw = 10 + rng.unit() * 8, hh = 14 + rng.unit() * 16;
        c.glow(x, groundY - hh - 8, 34, rgb(255, 110, 30, 170));
        c.fillRect(x - hw, groundY - hh, hw * 2, hh, rgb(35, 20, 25));
        c.fillPolygon({{x - hw - 3, groundY - hh}, {x, groundY - hh - 12}, {x + hw + 3, groundY - hh}},
                      rgb(45, 25, 30));
        c.fillRect(x - 3, groundY - hh * 0.6, 6, 6, rgb(255, 190, 80));
        for (int k = 0; k < 3; ++k)
            c.fillEllipse(x + (rng.unit() - 0.5) * hw, groundY - hh - 8 - k * 6, 5 - k, 8 - k * 2,
                          rgb(255, 160 + 30 * k, 40, 230));
    }
}

// The opening: the night the demon lords came. On the right their mountain, each of the nine on a
// ledge of its own, the castle at the top; on the left a burning town and the princess's band
// looking up at them. The opening pans from the right half to the left under a dark veil, so
// everything that tells the story glows.
void drawOpening(Canvas& c, const ManifestEntry& e) {
    const double w = c.width(), h = c.height();
    const std::uint32_t seed = hashName(e.name);
    c.gradientRect(0, 0, w, h * 0.8, rgb(12, 10, 40), rgb(110, 35, 60));
    stars(c, h * 0.5, seed);
    c.glow(w * 0.16, h * 0.15, 70, rgb(255, 250, 210, 160));
    c.fillCircle(w * 0.16, h * 0.15, 24, rgb(255, 250, 220));
    clouds(c, h * 0.05, h * 0.3, rgb(60, 30, 70, 150), seed + 1, 6);
    mountains(c, h * 0.82, h * 0.12, rgb(45, 30, 60), seed + 2, 10);

    // The mountain of the demon lords and its ladder of ledges.
    const Point foot{w * 0.47, h * 0.93}, summit{w * 0.86, h * 0.3};
    c.fillPolygon({{foot.x - 30, h},
                   {summit.x - 50, summit.y + 10},
                   {summit.x + 10, summit.y - 6},
                   {w + 10, summit.y + 60},
                   {w + 10, h}},
                  rgb(55, 35, 60));
    c.fillPolygon({{summit.x + 10, summit.y - 6}, {w + 10, summit.y + 60}, {w + 10, h}, {summit.x + 40, h}},
                  rgb(40, 25, 45));
    c.glow(summit.x - 10, summit.y - 40, 110, rgb(255, 60, 80, 150));
    castle(c, summit.x - 10, summit.y + 4, 0.55,
           CastleLook{rgb(40, 30, 55), rgb(110, 30, 60), rgb(255, 120, 90)});
    for (int i = 0; i < kLordCount; ++i) {
        const double u = (i + 0.5) / kLordCount;
        const double x = foot.x + (summit.x - foot.x) * u + (i % 2 ? 46 : -20),
                     y = foot.y + (summit.y + 60 - foot.y) * u;
        c.fillEllipse(x, y + 2, 30, 7, rgb(80, 55, 75));
        c.fillRect(x - 30, y + 2, 60, 6, rgb(60, 40, 60));
        c.glow(x, y - 26, 40, rgb(255, 60, 90, 170));
        c.draw(lordPicture(i + 1), x, y - 30, 0.21);
    }
    // Lightning over the castle.
    Rng rng(seed + 3);
    Point p{summit.x + 40, 0};
    while (p.y < summit.y - 40) {
        const Point q{p.x + (rng.unit() - 0.6) * 24, p.y + 16};
        c.line(p.x, p.y, q.x, q.y, 5, rgb(200, 180, 255, 120));
        c.line(p.x, p.y, q.x, q.y, 2, rgb(255, 255, 255));
        p = q;
    }

    // The burning town and, on the hill before it, the princess and her first companions.
    burningTown(c, w * 0.05, w * 0.42, h * 0.84, seed + 4);
    c.fillPolygon({{0, h}, {0, h * 0.86}, {w * 0.2, h * 0.83}, {w * 0.45, h * 0.9}, {w * 0.5, h}},
                  rgb(30, 25, 35));
    const int band[] = {1, 2, 12, 4, 3};
    for (int i = 0; i < 5; ++i) {
        Pose stand;
        stand.facing = -1;
        c.draw(drawFigure(band[i], 0, stand), w * (0.1 + i * 0.065), h * 0.84 + (i % 2) * 6,
               band[i] == 12 ? 1.15 : 1.0, 0, true);
    }
    c.glow(w * 0.23, h * 0.8, 50, rgb(255, 240, 180, 90));
}

// The ending: dawn over the freed land. The castle lies in ruins, the last demon lord has fallen
// and turned to stone, and the whole company cheers.
void drawEnding(Canvas& c, const ManifestEntry& e) {
    const double w = c.width(), h = c.height(), horizon = h * 0.56;
    const std::uint32_t seed = hashName(e.name);
    c.gradientRect(0, 0, w, horizon * 0.5, rgb(70, 110, 210), rgb(150, 170, 230));
    c.gradientRect(0, horizon * 0.5, w, horizon * 0.5 + 1, rgb(150, 170, 230), rgb(255, 200, 140));
    // The sun rising behind the ruins, its rays across the sky.
    const Point sun{w * 0.56, horizon - 190};
    for (int i = 0; i < 12; ++i) {
        const double a = kPi + i * kPi / 12;
        c.fillPolygon({sun,
                       {sun.x + std::cos(a - 0.05) * h, sun.y + std::sin(a - 0.05) * h},
                       {sun.x + std::cos(a + 0.05) * h, sun.y + std::sin(a + 0.05) * h}},
                      rgb(255, 245, 200, 40));
    }
    c.glow(sun.x, sun.y, w * 0.5, rgb(255, 235, 170, 230));
    c.fillCircle(sun.x, sun.y, 46, rgb(255, 250, 215));
    clouds(c, h * 0.14, h * 0.32, rgb(255, 255, 255, 150), seed, 7);
    mountains(c, horizon, 80, rgb(130, 150, 190), seed + 1, 9);
    castle(c, w * 0.7, horizon + 8, 1.25,
           CastleLook{rgb(150, 145, 165), rgb(150, 120, 130), rgb(0, 0, 0), true});
    grassland(c, horizon, rgb(140, 180, 110), rgb(90, 160, 60), seed + 2);

    TextStyle title;
    title.scale = 3;
    title.colour = rgb(255, 240, 170);
    title.outline = rgb(90, 50, 30);
    title.outlineWidth = 3;
    drawText(c, "世界恢复了和平", w / 2, h * 0.14, title);

    // The last demon lord, fallen on its back and turned to stone, a last wisp of its power
    // leaving it.
    const Point fallen{w * 0.27, horizon + 70};
    c.fillEllipse(fallen.x, fallen.y + 40, 150, 26, rgb(60, 90, 45, 160));
    c.draw(petrified(lordPicture(kLordCount)), fallen.x, fallen.y, 0.95, -78);
    for (int i = 0; i < 4; ++i)
        c.glow(fallen.x + 40 - i * 18, fallen.y - 70 - i * 40, 26 - i * 4, rgb(120, 60, 150, 90));

    // The whole company, two rows of six, the princess in front.
    for (int cls = 1; cls <= kClassCount - 1; ++cls) {
        const int row = (cls - 1) / 6, col = (cls - 1) % 6;
        Pose cheer = sheetPose(2, 0, 0);
        cheer.facing = 0;
        cheer.armsUp = true;
        cheer.bob = (cls % 3) * 3;
        c.draw(drawFigure(cls, cls % 2, cheer), w * (0.1 + col * 0.16 + row * 0.05), h * (0.73 + row * 0.08),
               1.7);
    }
    Pose princess;
    princess.facing = 0;
    princess.armsUp = true;
    c.glow(w * 0.5, h * 0.86, 90, rgb(255, 250, 200, 140));
    c.draw(drawFigure(kClassCount, 0, princess), w * 0.5, h * 0.86, 2.2);
}

}  // namespace

// mood=night draws the opening, mood=dawn the ending.
void drawLandscape(Canvas& c, const ManifestEntry& e) {
    if (e.arg("mood") == "dawn")
        drawEnding(c, e);
    else
        drawOpening(c, e);
}

}  // namespace assetgen
