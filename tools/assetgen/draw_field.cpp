// The battle field's background: sky, mountains and the demon lord's castle above open ground.

#include <cmath>

#include "scenery.hpp"
#include "styles.hpp"

namespace assetgen {

namespace {

// The game centres the 960-row picture 76 above the field's centre line, so its top row meets the
// top letterbox of the tall 640 x 1136 frame, while the short 640 x 960 frame hides the top 176
// rows behind its letterbox. Row 0..176 is therefore sky alone; the horizon and the castle sit low
// enough (their towers below row 190) to stand in view in both frames, under the status bar.
constexpr double kHorizonRow = 340;
constexpr double kCastleX = 470;
constexpr double kCastleScale = 0.95;
// The demon lord stands at the left, the companions march from the right; the path between them.
constexpr double kPathFrom = 470, kPathTo = 380;

}  // namespace

void drawField(Canvas& c, const ManifestEntry& e) {
    const double w = c.width(), h = c.height(), horizon = kHorizonRow * h / 960.0, k = h / 960.0;
    const std::uint32_t seed = hashName(e.name);
    // An evening sky, stormy high up over the demon lord's land, bright at the horizon.
    c.gradientRect(0, 0, w, horizon * 0.55, rgb(40, 40, 95), rgb(110, 90, 150));
    c.gradientRect(0, horizon * 0.55, w, horizon * 0.45 + 1, rgb(110, 90, 150), rgb(250, 180, 130));
    c.glow(w * 0.85, 80 * k, 60 * k, rgb(255, 250, 220, 200));
    c.fillCircle(w * 0.85, 80 * k, 22 * k, rgb(255, 250, 225));
    clouds(c, 20 * k, 150 * k, rgb(70, 60, 110, 150), seed, 7);
    clouds(c, 200 * k, 290 * k, rgb(255, 200, 180, 110), seed + 1, 6);
    mountains(c, horizon, 70 * k, rgb(120, 110, 160), seed + 2, 9);
    mountains(c, horizon + 4 * k, 40 * k, rgb(90, 85, 125), seed + 3, 13);
    // A red glow of the demon lord's power behind the castle.
    c.glow(kCastleX * w / 640, horizon - 70 * k, 150 * k, rgb(255, 70, 60, 110));
    castle(c, kCastleX * w / 640, horizon + 6 * k, kCastleScale * k,
           CastleLook{rgb(70, 60, 90), rgb(120, 40, 70), rgb(255, 200, 90)});

    grassland(c, horizon, rgb(100, 140, 90), rgb(80, 150, 60), seed + 4);
    // The road from the castle gate down to the field, widening as it nears.
    c.fillPolygon({{kPathFrom * w / 640 - 10 * k, horizon + 6 * k},
                   {kPathFrom * w / 640 + 10 * k, horizon + 6 * k},
                   {kPathTo * w / 640 + 190 * k, h},
                   {kPathTo * w / 640 - 190 * k, h}},
                  rgb(180, 160, 110, 200));
    Rng rng(seed + 5);
    for (int i = 0; i < 40; ++i) {
        const double v = rng.unit(), y = horizon + 10 * k + v * (h - horizon);
        const double across = kPathFrom + (kPathTo - kPathFrom) * v + (rng.unit() - 0.5) * (20 + 280 * v);
        const double s = (1 + 4 * v) * k;
        c.fillEllipse(across * w / 640, y, 3 * s, 1.8 * s, rgb(130, 115, 85));
        c.fillEllipse(across * w / 640 - s, y - s * 0.6, 1.6 * s, 0.8 * s, rgb(210, 195, 150));
    }
    // A haze over the far field gives it depth.
    c.gradientRect(0, horizon, w, 60 * k, rgb(250, 200, 170, 110), rgb(250, 200, 170, 0));
}

}  // namespace assetgen
