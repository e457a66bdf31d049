// The interface pictures: plates, frames, buttons, coins, arrows, chests, the emblem and badges.

#include <algorithm>
#include <cmath>

#include "glyphs.hpp"
#include "styles.hpp"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kInk = rgb(25, 20, 35);

double radiusOf(const ManifestEntry& e, double fallback) {
    int r = 0;
    return manifest_detail::parseInt(e.arg("radius"), r) ? r : fallback;
}

}  // namespace

void drawWhite(Canvas& c, const ManifestEntry&) {
    c.fill(rgb(255, 255, 255));
}

// A filled plate with a dark rim and a lighter top half; pale by default so the game can tint it.
void drawPlate(Canvas& c, const ManifestEntry& e) {
    const double w = c.width(), h = c.height(), r = radiusOf(e, std::min(w, h) * 0.12);
    const Rgba fill = parseColour(e.arg("color"), rgb(235, 235, 240));
    c.roundRect(0, 0, w, h, r, kInk);
    c.roundRect(2, 2, w - 4, h - 4, r - 1, fill);
    c.gradientRect(r / 2 + 2, 4, w - r - 4, h * 0.4, withAlpha(rgb(255, 255, 255), 110),
                   withAlpha(rgb(255, 255, 255), 0));
    c.gradientRect(4, h * 0.6, w - 8, h * 0.4 - 4, withAlpha(kInk, 0), withAlpha(kInk, 50));
}

// The border laid over a plate: a light rim with corner studs, transparent inside.
void drawFrame(Canvas& c, const ManifestEntry& e) {
    const double w = c.width(), h = c.height(), r = radiusOf(e, std::min(w, h) * 0.12);
    const double t = std::clamp(std::min(w, h) * 0.05, 3.0, 12.0);  // the big bestiary frame stays slim
    const Rgba rim = parseColour(e.arg("color"), rgb(240, 210, 120));
    c.frameRect(0, 0, w, h, r, t + 2, kInk);
    c.frameRect(1, 1, w - 2, h - 2, r, t, rim);
    c.frameRect(t, t, w - 2 * t, h - 2 * t, std::max(0.0, r - t), 1, shade(rim, 0.6));
    for (double x : {t * 2, w - t * 2})
        for (double y : {t * 2, h - t * 2}) c.fillCircle(x, y, t * 0.8, mix(rim, rgb(255, 255, 255), 0.5));
}

// A raised button: rim, bevel and a glossy top.
void drawButton(Canvas& c, const ManifestEntry& e) {
    const double w = c.width(), h = c.height(), r = radiusOf(e, std::min(w, h) * 0.18);
    const Rgba base = parseColour(e.arg("color"), rgb(70, 90, 170));
    c.roundRect(0, 0, w, h, r, kInk);
    c.roundRect(2, 2, w - 4, h - 4, r - 1, shade(base, 0.6));
    c.roundRect(4, 3, w - 8, h - 9, r - 2, base);
    c.gradientRect(r / 2 + 4, 5, w - r - 8, h * 0.35, withAlpha(rgb(255, 255, 255), 120),
                   withAlpha(rgb(255, 255, 255), 10));
    c.frameRect(4, 3, w - 8, h - 9, r - 2, 2, mix(base, rgb(255, 255, 255), 0.5));
}

// A round button with a pictogram (glyph=...).
void drawRoundButton(Canvas& c, const ManifestEntry& e) {
    const double w = c.width(), h = c.height(), R = std::min(w, h) / 2;
    const Rgba base = parseColour(e.arg("color"), rgb(60, 120, 200));
    c.fillCircle(w / 2, h / 2, R, kInk);
    c.fillCircle(w / 2, h / 2, R - 2, shade(base, 0.6));
    c.fillCircle(w / 2, h / 2 - 1, R - 4, base);
    c.fillEllipse(w / 2, h * 0.32, R * 0.6, R * 0.28, withAlpha(rgb(255, 255, 255), 90));
    drawGlyph(c, e.arg("glyph", "star"), w / 2, h / 2, R * 1.15,
              parseColour(e.arg("accent"), rgb(255, 255, 255)));
}

void drawCoin(Canvas& c, const ManifestEntry&) {
    const double w = c.width(), h = c.height(), R = std::min(w, h) / 2;
    c.fillCircle(w / 2, h / 2, R, rgb(120, 70, 10));
    c.fillCircle(w / 2, h / 2, R - 2, rgb(250, 195, 40));
    c.ring(w / 2, h / 2, R * 0.6, R * 0.72, rgb(200, 130, 20));
    c.fillRect(w / 2 - R * 0.12, h / 2 - R * 0.4, R * 0.24, R * 0.8, rgb(200, 130, 20));
    c.fillEllipse(w * 0.38, h * 0.32, R * 0.25, R * 0.15, rgb(255, 250, 210));
}

// Ten 120 x 120 cells of an arrow pointing up that bobs and brightens; the game flips it to point
// down in the message box and turns it to point right as the fast-forward button.
void drawNextArrow(Canvas& c, const ManifestEntry&) {
    const int cell = c.height();
    const int cells = c.width() / cell;
    for (int i = 0; i < cells; ++i) {
        c.setClip(i * cell, 0, cell, cell);
        const double phase = std::sin(i * 2 * kPi / cells), x = i * cell + cell / 2.0,
                     y = cell / 2.0 - phase * cell * 0.08;
        const double s = cell * 0.36;
        const Rgba fill = mix(rgb(255, 200, 60), rgb(255, 255, 220), 0.5 + 0.5 * phase);
        c.fillPolygon({{x, y - s},
                       {x + s, y + s * 0.2},
                       {x + s * 0.4, y + s * 0.2},
                       {x + s * 0.4, y + s},
                       {x - s * 0.4, y + s},
                       {x - s * 0.4, y + s * 0.2},
                       {x - s, y + s * 0.2}},
                      fill);
        c.outline(kInk);
    }
    c.clearClip();
}

// takarabako: 16 x 16 cells: open, common, special, and the chest that appears on the field.
void drawChests(Canvas& c, const ManifestEntry&) {
    const Rgba wood[] = {rgb(150, 95, 45), rgb(150, 95, 45), rgb(60, 90, 170), rgb(190, 40, 50)};
    const Rgba band[] = {rgb(200, 200, 210), rgb(200, 200, 210), rgb(230, 230, 250), rgb(255, 210, 60)};
    for (int i = 0; i * 16 < c.width(); ++i) {
        const double x = i * 16;
        c.setClip(i * 16, 0, 16, 16);
        c.fillRect(x + 1, 7, 14, 8, wood[i % 4]);
        c.fillRect(x + 1, 7, 14, 1, band[i % 4]);
        if (i == 0) {
            c.fillRect(x + 2, 1, 12, 4, shade(wood[0], 0.8));  // lid thrown back
            c.fillRect(x + 3, 6, 10, 2, rgb(255, 230, 120));
        } else {
            c.fillRect(x + 1, 3, 14, 5, shade(wood[i % 4], 1.15));
            c.fillRect(x + 1, 6, 14, 2, band[i % 4]);
        }
        c.fillRect(x + 7, 8, 2, 3, band[i % 4]);
        c.outline(kInk);
    }
    c.clearClip();
}

// The special-move emblem: a gold crest with a star and flames.
void drawEmblem(Canvas& c, const ManifestEntry&) {
    const double w = c.width(), h = c.height(), R = std::min(w, h) / 2;
    c.glow(w / 2, h / 2, R, rgb(255, 120, 40, 200));
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        c.fillPolygon({{w / 2 + std::cos(a - 0.2) * R * 0.6, h / 2 + std::sin(a - 0.2) * R * 0.6},
                       {w / 2 + std::cos(a) * R * 0.98, h / 2 + std::sin(a) * R * 0.98},
                       {w / 2 + std::cos(a + 0.2) * R * 0.6, h / 2 + std::sin(a + 0.2) * R * 0.6}},
                      rgb(255, 140, 30));
    }
    c.fillCircle(w / 2, h / 2, R * 0.66, kInk);
    c.fillCircle(w / 2, h / 2, R * 0.62, rgb(250, 200, 50));
    c.fillCircle(w / 2, h / 2, R * 0.5, rgb(190, 30, 30));
    drawGlyph(c, "star", w / 2, h / 2, R * 0.95, rgb(255, 240, 150));
}

void drawRipple(Canvas& c, const ManifestEntry&) {
    const double w = c.width(), h = c.height(), R = std::min(w, h) / 2;
    c.ring(w / 2, h / 2, R * 0.78, R * 0.98, rgb(255, 255, 255, 150));
    c.ring(w / 2, h / 2, R * 0.84, R * 0.92, rgb(255, 255, 255, 255));
    c.ring(w / 2, h / 2, R * 0.5, R * 0.56, rgb(255, 255, 255, 110));
}

// A plate carrying a row of pictograms (glyph=..., count=N).
void drawBadge(Canvas& c, const ManifestEntry& e) {
    drawButton(c, e);
    int count = 1;
    manifest_detail::parseInt(e.arg("count", "1"), count);
    const double h = c.height(), w = c.width(), size = std::min(h * 0.8, w / (count + 0.5));
    for (int i = 0; i < count; ++i)
        drawGlyph(c, e.arg("glyph", "star"), w / 2 + (i - (count - 1) / 2.0) * size, h / 2 - 2, size,
                  parseColour(e.arg("accent"), rgb(255, 230, 60)));
}

}  // namespace assetgen
