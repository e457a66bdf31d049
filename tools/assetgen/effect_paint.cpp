// Noise, colour ramps and soft strokes for the effect strips.

#include "effect_paint.hpp"

#include <algorithm>

#include "colour.hpp"

namespace assetgen {

namespace {

// Turns distances into soft glowing pixels and supplies repeatable noise. The hash here maps an
// integer grid corner and a seed to a value in 0..1, valueNoise blends four such corners, and
// fractalNoise sums three layers of that. The two drawing functions clip a box to the frame's
// cell, work out an intensity per pixel centre, scale it by the frame's gain, and blend whatever
// rampColour returns for it. No state is kept between calls, so the noise depends on its arguments
// alone.
double lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        seed ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(y) * 0xd8163841u);
    h ^= h >> 13, h *= 0x5bd1e995u, h ^= h >> 15;
    return (h & 0xffffff) / 16777215.0;
}

}  // namespace

double valueNoise(double x, double y, std::uint32_t seed) {
    // Floor, not a plain cast, keeps cells continuous below zero: x = -0.25 lies in cell -1 with u
    // = 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double u = x - fx, v = y - fy;
    // Easing flattens the slope at the cell edges, which would otherwise show as creases.
    u = u * u * (3 - 2 * u), v = v * v * (3 - 2 * v);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed), c = lattice(ix, iy + 1, seed),
                 d = lattice(ix + 1, iy + 1, seed);
    return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}

double fractalNoise(double x, double y, std::uint32_t seed) {
    // The weights add up to 1, so the sum stays in 0..1. Each octave has its own seed, so the
    // layers don't repeat one another.
    return (valueNoise(x, y, seed) * 0.57 + valueNoise(x * 2.03, y * 2.03, seed + 1) * 0.29 +
            valueNoise(x * 4.01, y * 4.01, seed + 2) * 0.14);
}

Rgba rampColour(Rgba base, double i, bool dark) {
    i = std::clamp(i, 0.0, 1.0);
    const Rgba white = rgb(255, 255, 255);
    if (dark) {
        // Smoke and darkness: near black at the rim, the tint glowing through in the middle.
        const Rgba rim = shade(base, 0.12), core = mix(base, white, 0.35);
        const Rgba c = i < 0.6 ? mix(rim, base, i / 0.6) : mix(base, core, (i - 0.6) / 0.4);
        // Alpha levels off at 92% from i = 0.4 on, so even the core of a dark effect lets some
        // background through.
        return withAlpha(c, 255 * smoothstep(0.0, 0.4, i) * 0.92);
    }
    const Rgba rim = shade(base, 0.55), body = base, hot = mix(base, white, 0.6),
               core = mix(base, white, 0.93);
    Rgba c;
    // Neighbouring branches meet in the same colour at 0.45 and 0.8, so the ramp has no visible
    // step.
    if (i < 0.45)
        c = mix(rim, body, i / 0.45);
    else if (i < 0.8)
        c = mix(body, hot, (i - 0.45) / 0.35);
    else
        c = mix(hot, core, (i - 0.8) / 0.2);
    return withAlpha(c, 255 * smoothstep(0.0, 0.5, i));
}

double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
    // Clamping t measures from the nearer end when the point lies beyond the segment: from (13, 4)
    // to (0, 0)-(10, 0), t drops from 1.3 to 1 and the distance is 5. A zero-length segment counts
    // as point a.
    const double t = len2 > 0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.0, 1.0) : 0.0;
    const double dx = px - ax - t * vx, dy = py - ay - t * vy;
    return std::sqrt(dx * dx + dy * dy);
}

void glowStroke(Frame& f, double x0, double y0, double x1, double y1, double width, double peak) {
    const double half = width / 2;
    const int bx0 = static_cast<int>(std::max(f.x, std::min(x0, x1) - half)),
              bx1 = static_cast<int>(std::min(f.x + f.w, std::max(x0, x1) + half + 1));
    const int by0 = static_cast<int>(std::max(f.y, std::min(y0, y1) - half)),
              by1 = static_cast<int>(std::min(f.y + f.h, std::max(y0, y1) + half + 1));
    for (int py = by0; py < by1; ++py)
        for (int px = bx0; px < bx1; ++px) {
            // Distance in half-widths, so width must be above zero. With width 8, a pixel 1 away
            // has d = 0.25 and fall 0.5625.
            const double d = segmentDistance(px + 0.5, py + 0.5, x0, y0, x1, y1) / half;
            if (d >= 1) continue;
            const double fall = (1 - d) * (1 - d);
            f.c.blend(px, py, rampColour(f.colour, std::min(1.0, peak * fall * f.gain), f.dark));
        }
}

void spark(Frame& f, double x, double y, double radius, double peak, bool rays) {
    // The box reaches two radii out because the glint's arms do; the round glow ends at one.
    const int x0 = static_cast<int>(std::max(f.x, x - radius * 2)),
              x1 = static_cast<int>(std::min(f.x + f.w, x + radius * 2 + 1));
    const int y0 = static_cast<int>(std::max(f.y, y - radius * 2)),
              y1 = static_cast<int>(std::min(f.y + f.h, y + radius * 2 + 1));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const double dx = (px + 0.5 - x) / radius, dy = (py + 0.5 - y) / radius;
            double i = std::max(0.0, 1 - std::sqrt(dx * dx + dy * dy));
            i *= i;
            if (rays) {
                const double glint =
                    std::max(std::max(0.0, 1 - std::abs(dx) * 6) * std::max(0.0, 1 - std::abs(dy) / 2),
                             std::max(0.0, 1 - std::abs(dy) * 6) * std::max(0.0, 1 - std::abs(dx) / 2));
                // Taking the larger value rather than the sum keeps the centre from growing
                // brighter where glow and glint overlap.
                i = std::max(i, glint * 0.8);
            }
            if (i > 0.004) f.c.blend(px, py, rampColour(f.colour, std::min(1.0, i * peak * f.gain), f.dark));
        }
}

}  // namespace assetgen
