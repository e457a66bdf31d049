#pragma once

// Colours, name hashing and the generator's own random numbers. The pack must come out byte for byte
// the same on every build, so nothing here depends on the standard library's distributions.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace assetgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

inline std::uint8_t clampByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

inline Rgba rgb(int r, int g, int b, int a = 255) {
    return {clampByte(r), clampByte(g), clampByte(b), clampByte(a)};
}

// "RRGGBB" or "RRGGBBAA"; the fallback for anything else.
inline Rgba parseColour(const std::string& hex, Rgba fallback) {
    if (hex.size() != 6 && hex.size() != 8) return fallback;
    unsigned v = 0;
    for (char c : hex) {
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) return fallback;
        v = v * 16 + static_cast<unsigned>(d);
    }
    if (hex.size() == 6) return rgb((v >> 16) & 255, (v >> 8) & 255, v & 255);
    return rgb((v >> 24) & 255, (v >> 16) & 255, (v >> 8) & 255, v & 255);
}

// Hue in degrees, saturation and value in 0..1.
inline Rgba hsv(double h, double s, double v, int a = 255) {
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
    const int i = static_cast<int>(h);
    const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (i) {
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        case 5:
            r = v, g = p, b = q;
            break;
        default:
            break;
    }
    return rgb(static_cast<int>(r * 255), static_cast<int>(g * 255), static_cast<int>(b * 255), a);
}

inline Rgba mix(Rgba a, Rgba b, double t) {
    return {clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
            clampByte(a.b + (b.b - a.b) * t), clampByte(a.a + (b.a - a.a) * t)};
}

inline Rgba shade(Rgba c, double factor) {
    return {clampByte(c.r * factor), clampByte(c.g * factor), clampByte(c.b * factor), c.a};
}

inline Rgba withAlpha(Rgba c, double alpha) {
    return {c.r, c.g, c.b, clampByte(alpha)};
}

// FNV-1a: the same name always gives the same number.
inline std::uint32_t hashName(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Small deterministic generator (xorshift32) for scatter patterns and melodies.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
    int below(int n) { return static_cast<int>(unit() * n); }

  private:
    std::uint32_t state_;
};

}  // namespace assetgen
