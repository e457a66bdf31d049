#pragma once
// What the effect strips are painted with: smooth noise, colour ramps that run from a dark rim to a
// white-hot core, and shapes whose alpha falls off softly, so that an additive sprite brightens the
// field instead of stamping a slab of colour on it.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "canvas.hpp"

namespace assetgen {

constexpr double kPi = 3.14159265358979323846;

// Smooth value noise in 0..1; the same seed gives the same field.
double valueNoise(double x, double y, std::uint32_t seed);
// Three octaves of it, for flames, smoke and clouds.
double fractalNoise(double x, double y, std::uint32_t seed);

inline double smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The colour of an intensity 0..1 of an effect tinted `base`: transparent at 0, a deep rim, the
// tint in the body and nearly white at 1. Dark effects (darkness, smoke) keep a black rim and only
// their core lights up.
Rgba rampColour(Rgba base, double intensity, bool dark = false);

// One frame's cell of a strip and how far through its animation the frame is.
struct Frame {
    Canvas& c;
    double x, y, w, h;  // the cell (or the band of it that is drawn on)
    double t;           // 0 at the first frame, 1 at the last
    int index;
    Rgba colour;
    std::uint32_t seed;  // the same for every frame of a strip, so its particles keep their paths
    bool dark = false;
    // Scales every intensity: below 1 for strips the game draws additively, whose colours would
    // otherwise add up to white on the field.
    double gain = 1.0;

    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    double r() const { return std::min(w, h) / 2; }
    // Rises quickly, dims a little while it holds (so no two frames are alike), then fades over
    // the last third without vanishing: some strips stay on their last frame.
    double envelope() const {
        const double hold = 1.0 - 0.25 * std::min(t, 0.65);
        return std::min(1.0, 0.35 + t * 4) * hold * (t < 0.65 ? 1.0 : 1.0 - (t - 0.65) / 0.35 * 0.55);
    }
};

// Paints every pixel of the frame's cell with the ramp colour of intensity(px, py) (pixel centres);
// intensities at or below zero leave the pixel alone. Near the cell's border the intensity fades,
// so no frame shows the straight edge of its cell.
template <class Intensity>
void paintField(Frame& f, Intensity intensity) {
    const int x0 = static_cast<int>(f.x), y0 = static_cast<int>(f.y);
    const int x1 = static_cast<int>(f.x + f.w), y1 = static_cast<int>(f.y + f.h);
    const double margin = std::max(2.0, std::min(f.w, f.h) * 0.08);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const double cx = px + 0.5, cy = py + 0.5;
            const double border = std::min({cx - f.x, f.x + f.w - cx, cy - f.y, f.y + f.h - cy});
            const double i = intensity(cx, cy) * smoothstep(0.0, margin, border);
            if (i > 0.004) f.c.blend(px, py, rampColour(f.colour, std::min(1.0, i * f.gain), f.dark));
        }
}

// A segment whose ramp intensity falls off from `peak` on its axis to nothing at half its width;
// drawn as a glowing stroke with a hot core.
void glowStroke(Frame& f, double x0, double y0, double x1, double y1, double width, double peak);

// A soft spark: a glowing dot with a white centre and, when `rays`, a small four-pointed glint.
void spark(Frame& f, double x, double y, double radius, double peak, bool rays = false);

// Distance from (px, py) to the segment a-b.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by);

}  // namespace assetgen
