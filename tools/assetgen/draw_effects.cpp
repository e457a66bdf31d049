// The effect strips: bursts, slashes, claws, beams and the other attack animations.

#include <algorithm>
#include <cmath>

#include "styles.hpp"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One frame of an effect: the cell it owns and how far through the animation it is (0 .. 1).
struct Frame {
    Canvas& c;
    double x, y, w, h;  // the cell
    double t;
    int index;
    Rgba colour;
    std::uint32_t seed;

    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    double r() const { return std::min(w, h) / 2; }
    Rgba bright(double alpha) const { return withAlpha(mix(colour, rgb(255, 255, 255), 0.4), alpha); }
    Rgba tone(double alpha) const { return withAlpha(colour, alpha); }
    // Strong in the middle of the animation, fading at the end.
    double fade() const { return t < 0.7 ? 1.0 : 1.0 - (t - 0.7) / 0.3 * 0.85; }
};

void burst(Frame& f) {
    const double grow = 0.25 + 0.75 * std::sqrt(f.t), a = 255 * f.fade();
    f.c.glow(f.cx(), f.cy(), f.r() * grow, f.tone(a * 0.8));
    f.c.ring(f.cx(), f.cy(), f.r() * grow * 0.75, f.r() * grow * 0.9, f.bright(a * 0.9));
    Rng rng(f.seed);
    for (int i = 0; i < 10; ++i) {
        const double ang = rng.unit() * 2 * kPi, len = f.r() * grow * (0.6 + 0.4 * rng.unit());
        f.c.line(f.cx(), f.cy(), f.cx() + std::cos(ang) * len, f.cy() + std::sin(ang) * len, 2 + f.r() / 30,
                 f.bright(a * 0.7));
    }
    f.c.fillCircle(f.cx(), f.cy(), f.r() * 0.3 * (1.2 - f.t), f.bright(a));
}

void slash(Frame& f) {
    // A bright crescent sweeping from upper right to lower left: thick in its middle, thin at the
    // tips, the swept part growing frame by frame.
    const double start = (-0.35 + 0.15 * f.t) * kPi, sweep = 1.1 * kPi * std::min(1.0, 0.25 + f.t * 1.2);
    const double outer = f.r() * 0.9, a = 255 * f.fade();
    auto crescent = [&](double thickness, Rgba colour) {
        std::vector<Point> p;
        const int steps = 28;
        for (int i = 0; i <= steps; ++i) {
            const double ang = start + sweep * i / steps;
            p.push_back({f.cx() + std::cos(ang) * outer, f.cy() + std::sin(ang) * outer});
        }
        for (int i = steps; i >= 0; --i) {
            const double u = double(i) / steps, ang = start + sweep * u;
            const double inner = outer * (1 - thickness * std::sin(kPi * u));
            p.push_back({f.cx() + std::cos(ang) * inner, f.cy() + std::sin(ang) * inner});
        }
        f.c.fillPolygon(p, colour);
    };
    crescent(0.45, f.tone(a * 0.75));
    crescent(0.18, f.bright(a));
}

void claw(Frame& f) {
    const double reach = 0.25 + 0.75 * std::min(1.0, f.t * 1.6), a = 255 * f.fade();
    for (int i = -1; i <= 1; ++i) {
        const double ox = i * f.w * 0.16;
        const double x0 = f.x + f.w * 0.75 + ox, y0 = f.y + f.h * 0.15;
        const double x1 = x0 - f.w * 0.5 * reach, y1 = y0 + f.h * 0.7 * reach;
        f.c.line(x0, y0, x1, y1, f.r() * 0.12, f.tone(a * 0.7));
        f.c.line(x0, y0, x1, y1, f.r() * 0.05, f.bright(a));
    }
}

void beam(Frame& f) {
    // A band that sweeps across the cell from left to right, its edge rippling.
    const double reach = f.w * std::min(1.0, 0.15 + f.t * 1.2), a = 230 * f.fade();
    const double mid = f.cy(), half = f.h * (0.18 + 0.14 * std::sin(f.t * kPi));
    std::vector<Point> band;
    for (int i = 0; i <= 20; ++i)
        band.push_back({f.x + reach * i / 20, mid - half * (0.8 + 0.2 * std::sin(i * 1.3 + f.index))});
    for (int i = 20; i >= 0; --i)
        band.push_back({f.x + reach * i / 20, mid + half * (0.8 + 0.2 * std::cos(i * 1.1 + f.index))});
    f.c.fillPolygon(band, f.tone(a * 0.7));
    f.c.fillRect(f.x, mid - half * 0.3, reach, half * 0.6, f.bright(a));
    f.c.glow(f.x + reach, mid, half * 1.6, f.bright(a));
}

void circle(Frame& f) {
    // A magic circle that turns and pulses.
    const double spin = f.t * 2 * kPi, pulse = 0.8 + 0.2 * std::sin(f.t * 6 * kPi), a = 220 * pulse;
    const double R = f.r() * 0.9, cy = f.cy();
    f.c.glow(f.cx(), cy, R, f.tone(a * 0.5));
    f.c.ring(f.cx(), cy, R * 0.86, R * 0.94, f.bright(a));
    f.c.ring(f.cx(), cy, R * 0.58, R * 0.64, f.bright(a * 0.9));
    std::vector<Point> star;
    for (int i = 0; i < 5; ++i) {
        const double ang = spin + i * 4 * kPi / 5;
        star.push_back({f.cx() + std::cos(ang) * R * 0.6, cy + std::sin(ang) * R * 0.6});
    }
    for (int i = 0; i < 5; ++i)
        f.c.line(star[i].x, star[i].y, star[(i + 1) % 5].x, star[(i + 1) % 5].y, 2, f.bright(a));
    for (int i = 0; i < 8; ++i) {
        const double ang = -spin + i * kPi / 4;
        f.c.fillCircle(f.cx() + std::cos(ang) * R * 0.75, cy + std::sin(ang) * R * 0.75,
                       std::max(1.5, R * 0.06), f.bright(a));
    }
}

void bolt(Frame& f) {
    const double a = 255 * f.fade();
    Rng rng(f.seed);
    Point prev{f.cx(), f.y};
    const double bottom = f.y + f.h * std::min(1.0, 0.3 + f.t * 1.5);
    f.c.glow(f.cx(), bottom, f.r() * 0.6, f.tone(a * 0.8));
    while (prev.y < bottom) {
        const Point next{f.cx() + (rng.unit() - 0.5) * f.w * 0.5, std::min(bottom, prev.y + f.h * 0.12)};
        f.c.line(prev.x, prev.y, next.x, next.y, f.r() * 0.1, f.tone(a * 0.8));
        f.c.line(prev.x, prev.y, next.x, next.y, f.r() * 0.04, f.bright(a));
        prev = next;
    }
}

void streak(Frame& f) {
    // The arrow's trail: a head racing across with light behind it.
    const double head = f.x + f.w * (0.2 + 0.75 * f.t), mid = f.cy(), a = 255 * f.fade();
    f.c.line(f.x, mid, head, mid, f.h * 0.12, f.tone(a * 0.5));
    f.c.line(f.x + f.w * 0.3 * f.t, mid, head, mid, f.h * 0.05, f.bright(a));
    f.c.fillPolygon({{head + f.h * 0.12, mid},
                     {head - f.h * 0.05, mid - f.h * 0.09},
                     {head - f.h * 0.05, mid + f.h * 0.09}},
                    rgb(240, 240, 250, 255));
    f.c.glow(head, mid, f.h * 0.25, f.bright(a));
}

void pillar(Frame& f) {
    const double top = f.y + f.h * (1 - std::min(1.0, 0.2 + f.t * 1.3)), a = 230 * f.fade();
    const double half = f.w * (0.12 + 0.1 * std::sin(f.t * kPi));
    f.c.fillRect(f.cx() - half, top, half * 2, f.y + f.h - top, f.tone(a * 0.6));
    f.c.fillRect(f.cx() - half * 0.4, top, half * 0.8, f.y + f.h - top, f.bright(a));
    f.c.glow(f.cx(), f.y + f.h * 0.85, f.r(), f.bright(a * 0.7));
}

void rain(Frame& f) {
    Rng rng(f.seed);
    const double a = 230 * f.fade();
    for (int i = 0; i < 18; ++i) {
        const double x = f.x + rng.unit() * f.w, phase = rng.unit();
        const double y = f.y + std::fmod(phase + f.t, 1.0) * f.h, len = f.h * 0.12;
        f.c.line(x, y - len, x - len * 0.3, y, std::max(1.5, f.r() * 0.04), f.bright(a));
    }
    f.c.glow(f.cx(), f.cy(), f.r(), f.tone(a * 0.35));
}

void wave(Frame& f) {
    const double a = 220 * f.fade(), crest = f.x + f.w * (-0.2 + 1.2 * f.t);
    std::vector<Point> water{{f.x, f.y + f.h}};
    for (int i = 0; i <= 24; ++i) {
        const double px = f.x + f.w * i / 24, d = (px - crest) / f.w;
        water.push_back(
            {px, f.y + f.h * (0.75 - 0.55 * std::exp(-d * d * 30) - 0.05 * std::sin(i + f.t * 8))});
    }
    water.push_back({f.x + f.w, f.y + f.h});
    f.c.fillPolygon(water, f.tone(a * 0.75));
    f.c.glow(crest, f.y + f.h * 0.3, f.h * 0.3, f.bright(a));
}

void mist(Frame& f) {
    // Dark smoke billowing outwards.
    Rng rng(f.seed);
    const double a = 230 * f.fade(), grow = 0.45 + 0.55 * f.t;
    for (int i = 0; i < 7; ++i) {
        const double px = f.cx() + (rng.unit() - 0.5) * f.w * 0.6 * grow,
                     py = f.cy() + (rng.unit() - 0.5) * f.h * 0.6 * grow;
        f.c.fillCircle(px, py, f.r() * 0.28 * grow, f.tone(a * 0.6));
        f.c.glow(px, py, f.r() * 0.55 * grow, f.tone(a));
    }
    f.c.glow(f.cx(), f.cy(), f.r() * 0.45 * grow, f.bright(a));
}

void spark(Frame& f) {
    // Light gathering to the centre, then flaring.
    Rng rng(f.seed);
    const double a = 240 * f.fade(), pull = 1 - f.t;
    for (int i = 0; i < 12; ++i) {
        const double ang = rng.unit() * 2 * kPi, d = f.r() * (0.2 + 0.8 * pull) * (0.7 + 0.3 * rng.unit());
        const double px = f.cx() + std::cos(ang) * d, py = f.cy() + std::sin(ang) * d;
        f.c.line(px - 3, py, px + 3, py, 2, f.bright(a));
        f.c.line(px, py - 3, px, py + 3, 2, f.bright(a));
    }
    f.c.glow(f.cx(), f.cy(), f.r() * (0.3 + 0.6 * f.t), f.tone(a));
}

using FrameDrawer = void (*)(Frame&);
struct NamedDrawer {
    const char* name;
    FrameDrawer draw;
};
constexpr NamedDrawer kKinds[] = {{"burst", burst},   {"slash", slash},   {"claw", claw},
                                  {"beam", beam},     {"circle", circle}, {"bolt", bolt},
                                  {"streak", streak}, {"pillar", pillar}, {"rain", rain},
                                  {"wave", wave},     {"mist", mist},     {"spark", spark}};

FrameDrawer frameDrawer(const std::string& kind) {
    for (const auto& k : kKinds)
        if (kind == k.name) return k.draw;
    return burst;
}

}  // namespace

// A strip of animation frames: cell=WxH cuts the picture into a grid read row by row (a single
// column reads top to bottom; order=up reads it bottom to top), kind= picks the motion and color=
// its tint. Frame i of n is drawn at t = i / (n - 1), so the frames grow or sweep in order.
void drawEffect(Canvas& c, const ManifestEntry& e) {
    int cw = c.height(), ch = c.height();
    if (const auto cell = e.arg("cell"); !cell.empty()) manifest_detail::parseSize(cell, cw, ch);
    cw = std::min(cw, c.width()), ch = std::min(ch, c.height());
    const int cols = c.width() / cw, rows = c.height() / ch, count = cols * rows;
    const Rgba colour = parseColour(e.arg("color"), hsv(hashName(e.name) % 360, 0.7, 1.0));
    const FrameDrawer draw = frameDrawer(e.arg("kind", "burst"));
    const bool upwards = e.arg("order") == "up";
    // of=N: the picture is one frame of a numbered sequence of N files (its number in the name).
    int sequence = 0;
    if (manifest_detail::parseInt(e.arg("of"), sequence) && sequence > 1 && !e.numbers.empty() &&
        count == 1) {
        const int i = e.numbers[0] - 1;
        Frame f{c,          0,          0,
                double(cw), double(ch), std::clamp(i / double(sequence - 1), 0.0, 1.0),
                i,          colour,     hashName(e.name)};
        draw(f);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int slot = upwards ? count - 1 - i : i;
        const int col = slot % cols, row = slot / cols;
        c.setClip(col * cw, row * ch, cw, ch);
        Frame f{c,          double(col * cw), double(row * ch),
                double(cw), double(ch),       count > 1 ? i / double(count - 1) : 0.5,
                i,          colour,           hashName(e.name) + 7919u * i};
        draw(f);
    }
    c.clearClip();
}

// The archer's bow, held upright; drawn=1 shows the string pulled back.
void drawBow(Canvas& c, const ManifestEntry& e) {
    const double w = c.width(), h = c.height(), pull = e.arg("drawn") == "1" ? w * 0.3 : 0;
    Point prev{};
    for (int i = 0; i <= 12; ++i) {
        const double t = -1 + i / 6.0;
        const Point p{w * 0.35 - w * 0.25 * (1 - t * t), h / 2 + t * h * 0.42};
        if (i) c.line(prev.x, prev.y, p.x, p.y, w * 0.08, rgb(150, 95, 45));
        prev = p;
    }
    const Point top{w * 0.35, h * 0.08}, bottom{w * 0.35, h * 0.92}, nock{w * 0.35 + pull, h / 2};
    c.line(top.x, top.y, nock.x, nock.y, 1, rgb(245, 245, 245));
    c.line(nock.x, nock.y, bottom.x, bottom.y, 1, rgb(245, 245, 245));
    if (pull > 0) c.line(nock.x, nock.y, w * 0.05, h / 2, w * 0.05, rgb(200, 190, 170));
    c.outline(rgb(30, 20, 15));
}

// An arrow pointing right.
void drawArrow(Canvas& c, const ManifestEntry&) {
    const double w = c.width(), h = c.height();
    c.line(w * 0.1, h / 2, w * 0.8, h / 2, h * 0.15, rgb(170, 120, 60));
    c.fillPolygon({{w * 0.98, h / 2}, {w * 0.76, h * 0.2}, {w * 0.76, h * 0.8}}, rgb(220, 225, 235));
    c.fillPolygon({{w * 0.02, h * 0.15}, {w * 0.2, h * 0.5}, {w * 0.02, h * 0.85}, {w * 0.12, h * 0.5}},
                  rgb(240, 60, 50));
    c.outline(rgb(30, 20, 15));
}

}  // namespace assetgen
