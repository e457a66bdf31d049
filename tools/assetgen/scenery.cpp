// Skies, mountains, clouds, the castle and the grass of the backgrounds.

#include "scenery.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

// Paints layers of a landscape straight onto the caller's canvas, where y grows downward and later
// shapes cover earlier ones, so the far layers have to be drawn first. The scattered pieces take
// their places and sizes from a generator made afresh from the seed argument, so a layer's layout
// does not depend on what was drawn before it. The castle draws no random numbers: it is put
// together from rectangles and towers whose offsets grow with one scale.
void mountains(Canvas& c, double baseY, double height, Rgba colour, std::uint32_t seed, int peaks) {
    Rng rng(seed);
    std::vector<Point> ridge{{0, double(c.height())}, {0, baseY - rng.unit() * height * 0.5}};
    // The loop includes i == peaks, so 12 gives 13 summits, each followed by a notch 4.5% of the
    // width further right. The points run left to right while the spacing exceeds that, which
    // holds up to peaks = 21.
    for (int i = 0; i <= peaks; ++i) {
        const double x = c.width() * (i + 0.5) / (peaks + 1);
        ridge.push_back({x - c.width() * 0.02, baseY - height * (0.4 + 0.6 * rng.unit())});
        ridge.push_back({x + c.width() * 0.025, baseY - height * (0.1 + 0.3 * rng.unit())});
    }
    // Running down to the bottom right corner closes the outline along the canvas's lower edge.
    ridge.push_back({double(c.width()), baseY});
    ridge.push_back({double(c.width()), double(c.height())});
    c.fillPolygon(ridge, colour);
}

void clouds(Canvas& c, double top, double bottom, Rgba colour, std::uint32_t seed, int count) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.unit() * c.width(), y = top + rng.unit() * (bottom - top),
                     s = 18 + rng.unit() * 30;
        // Five puffs sit 0.8 s apart on an arch: the middle one is lifted by about 0.34 s, while
        // the last dips slightly below y.
        for (int k = 0; k < 5; ++k)
            c.fillEllipse(x + (k - 2) * s * 0.8, y - std::sin(k * 0.9) * s * 0.35, s, s * 0.55, colour);
    }
}

void stars(Canvas& c, double bottom, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < 110; ++i) {
        const double x = rng.unit() * c.width(), y = rng.unit() * bottom;
        c.fillRect(x, y, 2, 2, rgb(255, 255, 230, 110 + rng.below(145)));
        // Eight of the 110 stars (0, 15, ... 105) get a halo, centred on their 2 x 2 square.
        if (i % 15 == 0) c.glow(x + 1, y + 1, 7, rgb(255, 255, 220, 120));
    }
}

namespace {

void tower(Canvas& c, double x, double groundY, double w, double h, double s, const CastleLook& look,
           bool broken) {
    const double top = groundY - h;
    c.fillRect(x - w / 2, top, w, h, look.stone);
    c.fillRect(x + w * 0.15, top, w * 0.35, h, shade(look.stone, 0.78));
    if (broken) {
        // The jagged crown reaches 2 pixels into the body so that no seam shows. Its dip below top
        // falls on masonry already drawn. The early return leaves out battlements, roof, flag and
        // windows.
        c.fillPolygon({{x - w / 2, top},
                       {x - w * 0.1, top - w * 0.4},
                       {x + w * 0.2, top + w * 0.2},
                       {x + w / 2, top - w * 0.2},
                       {x + w / 2, top + 2},
                       {x - w / 2, top + 2}},
                      look.stone);
        return;
    }
    for (int k = 0; k < 3; ++k)
        c.fillRect(x - w / 2 - 2 * s + k * (w + 4 * s) / 3, top - 7 * s, (w + 4 * s) / 5, 8 * s, look.stone);
    c.fillPolygon({{x - w * 0.62, top - 6 * s}, {x, top - w * 1.5}, {x + w * 0.62, top - 6 * s}}, look.roof);
    // The dark side of the roof starts at the same 0.15 w as the shadow on the wall, so the light
    // falls alike on both.
    c.fillPolygon({{x, top - w * 1.5}, {x + w * 0.62, top - 6 * s}, {x + w * 0.15, top - 6 * s}},
                  shade(look.roof, 0.7));
    c.line(x, top - w * 1.5, x, top - w * 1.5 - 14 * s, 2 * s, rgb(40, 30, 40));
    c.fillPolygon(
        {{x, top - w * 1.5 - 14 * s}, {x + 12 * s, top - w * 1.5 - 10 * s}, {x, top - w * 1.5 - 6 * s}},
        rgb(190, 30, 40));
    for (int k = 0; k < 2; ++k) {
        const double wy = top + h * (0.25 + 0.3 * k);
        // The glow goes first and is centred on the 10 s high pane, which then stays sharp on top
        // of it.
        c.glow(x, wy + 5 * s, 9 * s, withAlpha(look.windows, 120));
        c.roundRect(x - 3 * s, wy, 6 * s, 10 * s, 3 * s, look.windows);
    }
}

}  // namespace

void castle(Canvas& c, double x, double groundY, double s, const CastleLook& look) {
    // The curtain wall with its battlements and the gate.
    const double wallTop = groundY - 50 * s;
    c.fillRect(x - 95 * s, wallTop, 190 * s, 50 * s, shade(look.stone, 0.9));
    for (int k = 0; k < 10; ++k)
        c.fillRect(x - 95 * s + k * 19 * s, wallTop - 8 * s, 11 * s, 9 * s, shade(look.stone, 0.9));
    c.fillRect(x - 95 * s, wallTop + 30 * s, 190 * s, 20 * s, shade(look.stone, 0.7));
    // The keep and four towers, the tallest in the middle.
    c.fillRect(x - 38 * s, groundY - 110 * s, 76 * s, 60 * s, look.stone);
    // The outer towers come first and the middle one last, so it overlaps its neighbours. The gate
    // follows because it stands in front of the middle tower.
    tower(c, x - 85 * s, groundY, 26 * s, 92 * s, s, look, look.ruined);
    tower(c, x + 85 * s, groundY, 26 * s, 86 * s, s, look, false);
    tower(c, x - 40 * s, groundY, 30 * s, 125 * s, s, look, false);
    tower(c, x + 40 * s, groundY, 30 * s, 118 * s, s, look, look.ruined);
    tower(c, x, groundY, 36 * s, 150 * s, s, look, look.ruined);
    c.roundRect(x - 16 * s, groundY - 34 * s, 32 * s, 34 * s, 14 * s, rgb(25, 15, 25));
    if (!look.ruined) c.glow(x, groundY - 14 * s, 30 * s, withAlpha(look.windows, 90));
}

void grassland(Canvas& c, double top, Rgba far, Rgba near, std::uint32_t seed) {
    const double h = c.height() - top;
    for (int y = static_cast<int>(top); y < c.height(); ++y) {
        // The exponent makes the far colour give way quickly: a quarter of the way down, the mix
        // is already about 0.43 near.
        const double v = (y - top) / h;
        c.fillRect(0, y, c.width(), 1, mix(far, near, std::pow(v, 0.6)));
    }
    // Patches of lighter and darker grass, bigger nearer the viewer.
    Rng rng(seed);
    for (int i = 0; i < 70; ++i) {
        // Squaring v crowds the patches towards the horizon, where they are also smallest: v = 0.5
        // lands a quarter of the way down with s = 40.
        const double v = rng.unit(), y = top + v * v * h, x = rng.unit() * c.width(), s = 10 + 60 * v;
        c.fillEllipse(x, y, s * 2, s * 0.45,
                      withAlpha(i % 2 ? shade(near, 0.85) : mix(near, rgb(200, 230, 120), 0.25), 90));
    }
    for (int i = 0; i < 260; ++i) {
        // Tufts start at least 6 pixels below the horizon. The farthest have s = 0.5 and rise 4
        // pixels, so they do not stick up into the sky.
        const double v = rng.unit(), y = top + 6 + v * (h - 6), x = rng.unit() * c.width(), s = 0.5 + v * 1.3;
        const Rgba blade = mix(rgb(50 + rng.below(30), 100 + rng.below(50), 35), near, 0.2);
        c.line(x, y, x - 3 * s, y - 8 * s, 1.6 * s, blade);
        c.line(x + 2 * s, y, x + 4 * s, y - 7 * s, 1.6 * s, blade);
        if (i % 23 == 0) {
            const Rgba petal = i % 2 ? rgb(255, 240, 120) : rgb(255, 160, 200);
            c.fillCircle(x + 6 * s, y - 4 * s, 2.2 * s, petal);
            c.fillCircle(x + 6 * s, y - 4 * s, 0.9 * s, rgb(255, 255, 255));
        }
    }
}

}  // namespace assetgen
