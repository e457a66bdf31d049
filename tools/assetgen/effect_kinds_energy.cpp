// Effect kinds made of light and heat: fire, flames, lightning, rays, charging orbs, magic circles,
// barriers, shock rings and the evil eye.

#include <algorithm>
#include <vector>

#include "colour.hpp"
#include "effect_kinds.hpp"

namespace assetgen {

void fireBurst(Frame& f) {
    // A fireball that swells and licks upwards, then breaks into embers.
    const double grow = 0.35 + 0.65 * std::sqrt(f.t), R = f.r() * 0.8 * grow, env = f.envelope();
    const double scale = R * 0.45, rise = f.t * 2.5;
    paintField(f, [&](double px, double py) {
        const double dx = px - f.cx(), dy = py - f.cy();
        const double d = std::sqrt(dx * dx + dy * dy * (dy < 0 ? 0.55 : 1.4)) / R;
        const double n = fractalNoise(px / scale, py / scale + rise, f.seed);
        return ((1.05 - d) * 1.5 + (n - 0.5) * 1.3 - f.t * 0.35) * env;
    });
    Rng rng(f.seed);
    for (int i = 0; i < 16; ++i) {
        const double ang = rng.unit() * 2 * kPi, speed = 0.5 + rng.unit() * 0.6;
        const double d = f.r() * (0.15 + speed * f.t * 0.85);
        spark(f, f.cx() + std::cos(ang) * d, f.cy() + std::sin(ang) * d - f.r() * 0.25 * f.t * f.t,
              std::max(1.5, f.r() * 0.035), 1.1 * env);
    }
}

void flame(Frame& f) {
    // Tongues of flame rising from the bottom of the cell, a tongue for every cell height of width.
    const int tongues = std::max(1, static_cast<int>(std::lround(f.w / (f.h * 0.75))));
    const double rise = std::sin(kPi * std::min(1.0, 0.15 + f.t * 0.95)), env = f.envelope();
    const double base = f.y + f.h * 0.96, height = f.h * 0.9 * (0.3 + 0.7 * rise), scale = f.h * 0.16;
    paintField(f, [&](double px, double py) {
        const double u = (px - f.x) / f.w * tongues, local = u - std::floor(u) - 0.5;
        const double v = (base - py) / height;
        if (v < -0.1 || v > 1.05) return 0.0;
        const double n = fractalNoise(px / scale, py / scale + f.t * 5, f.seed + static_cast<int>(u));
        const double half = 0.42 * std::pow(std::max(0.0, 1 - v), 0.8) + (n - 0.5) * 0.25;
        const double across = 1 - std::abs(local) / std::max(0.05, half);
        if (across <= 0) return 0.0;
        return (across * 1.3 * (1.15 - v * 0.75) + (n - 0.5) * 0.5) * env;
    });
    Rng rng(f.seed + 3);
    for (int i = 0; i < 6 * tongues; ++i) {
        const double x = f.x + rng.unit() * f.w, phase = rng.unit();
        const double y = base - std::fmod(phase + f.t * 1.4, 1.0) * f.h * 0.95;
        spark(f, x + std::sin(phase * 20 + f.t * 6) * f.w * 0.03, y, std::max(1.5, f.h * 0.02), 0.9 * env);
    }
}

namespace {

// A jagged path from a to b by midpoint displacement.
std::vector<Point> jagged(Point a, Point b, double roughness, Rng& rng, int depth) {
    std::vector<Point> pts{a, b};
    for (int level = 0; level < depth; ++level) {
        std::vector<Point> next{pts.front()};
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const Point p = pts[i - 1], q = pts[i];
            const double len = std::hypot(q.x - p.x, q.y - p.y), off = (rng.unit() - 0.5) * len * roughness;
            next.push_back(
                {(p.x + q.x) / 2 - (q.y - p.y) / len * off, (p.y + q.y) / 2 + (q.x - p.x) / len * off});
            next.push_back(q);
        }
        pts = std::move(next);
    }
    return pts;
}

void strokePath(Frame& f, const std::vector<Point>& pts, double width, double peak) {
    for (std::size_t i = 1; i < pts.size(); ++i)
        glowStroke(f, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, width, peak);
}

}  // namespace

void bolt(Frame& f) {
    // Forked lightning: top to bottom in a tall cell, left to right in a wide one; it flickers.
    const bool across = f.w > f.h * 1.8;
    const double strike = std::min(1.0, 0.25 + f.t * 2.5), flicker = (f.index % 2 ? 0.8 : 1.0) * f.envelope();
    Rng rng(f.seed + 101u * f.index);
    const Point a = across ? Point{f.x + 2, f.cy() + (rng.unit() - 0.5) * f.h * 0.3}
                           : Point{f.cx() + (rng.unit() - 0.5) * f.w * 0.2, f.y + 2};
    const Point end = across ? Point{f.x + f.w - 4, f.cy() + (rng.unit() - 0.5) * f.h * 0.4}
                             : Point{f.cx() + (rng.unit() - 0.5) * f.w * 0.3, f.y + f.h * 0.88};
    const Point b{a.x + (end.x - a.x) * strike, a.y + (end.y - a.y) * strike};
    const double size = across ? f.h : f.w, thick = std::max(3.0, size * 0.05);
    const auto main = jagged(a, b, 0.55, rng, 5);
    strokePath(f, main, thick * 5, 0.45 * flicker);
    for (int k = 0; k < 3; ++k) {
        const Point from = main[(main.size() / 4) * (k + 1)];
        const Point to{from.x + (across ? size * 0.35 : (rng.unit() - 0.5) * size * 0.7),
                       from.y + (across ? (rng.unit() - 0.5) * size * 0.7 : size * 0.3)};
        const auto fork = jagged(from, to, 0.6, rng, 3);
        strokePath(f, fork, thick * 2.2, 0.7 * flicker);
    }
    strokePath(f, main, thick * 1.6, 1.0 * flicker);
    if (strike >= 1.0) {
        spark(f, b.x, b.y, size * 0.22, 1.1 * flicker, true);
        for (int i = 0; i < 8; ++i) {
            const double ang = rng.unit() * 2 * kPi, d = size * (0.1 + 0.3 * f.t);
            spark(f, b.x + std::cos(ang) * d, b.y + std::sin(ang) * d * 0.6, std::max(1.5, size * 0.02),
                  flicker);
        }
    }
}

void ray(Frame& f) {
    // A beam of light from the left edge: a soft halo, a tight white core and motes along it.
    const double reach = f.w * std::min(0.9, 0.2 + f.t * 2.2), env = f.envelope();
    const double half = f.h * (0.035 + 0.035 * std::sin(f.t * kPi));
    paintField(f, [&](double px, double py) {
        const double along = (px - f.x) / reach;
        if (along > 1.08) return 0.0;
        const double dy = (py - f.cy()) / half, ripple = 0.92 + 0.08 * std::sin(px * 0.07 - f.t * 20);
        const double tip = smoothstep(1.08, 0.92, along), tail = smoothstep(0.0, 0.08, along);
        const double body = std::exp(-dy * dy) * 1.15 + std::exp(-dy * dy / 9) * 0.35;
        return body * ripple * tip * tail * env;
    });
    spark(f, f.x + reach, f.cy(), std::min(half * 2.4, (f.w - reach) / 2), env, true);
    Rng rng(f.seed);
    for (int i = 0; i < 10; ++i) {
        const double x = f.x + rng.unit() * reach, y = f.cy() + (rng.unit() - 0.5) * half * 5;
        spark(f, x, y, std::max(1.5, half * 0.3), 0.9 * env, i % 3 == 0);
    }
}

void charge(Frame& f) {
    // Motes streaming in to a core that swells and shines.
    Rng rng(f.seed);
    const double env = std::min(1.0, 0.4 + f.t * 2), core = f.r() * (0.12 + 0.3 * f.t);
    paintField(f, [&](double px, double py) {
        const double d = std::hypot(px - f.cx(), py - f.cy()) / (core * 2.2);
        return std::max(0.0, 1 - d) * std::max(0.0, 1 - d) * 1.3 * env;
    });
    for (int i = 0; i < 18; ++i) {
        const double ang = rng.unit() * 2 * kPi + f.t * 1.5, phase = rng.unit();
        const double d = f.r() * 0.95 * (1 - std::fmod(phase + f.t * 1.5, 1.0));
        const double x = f.cx() + std::cos(ang) * d, y = f.cy() + std::sin(ang) * d;
        glowStroke(f, x, y, x + (f.cx() - x) * 0.15, y + (f.cy() - y) * 0.15, std::max(3.0, f.r() * 0.05),
                   0.8 * env);
    }
    spark(f, f.cx(), f.cy(), core, 1.2 * env, true);
}

void nova(Frame& f) {
    // A radiant burst: rays of uneven length, a ring racing out and a white heart.
    const double grow = 0.3 + 0.7 * std::sqrt(f.t), R = f.r() * 0.95 * grow, env = f.envelope();
    paintField(f, [&](double px, double py) {
        const double dx = px - f.cx(), dy = py - f.cy(), d = std::hypot(dx, dy) / R;
        const double ang = std::atan2(dy, dx);
        const double rays = std::pow(0.5 + 0.5 * std::cos(ang * 9 + valueNoise(ang * 3, 0, f.seed) * 4), 6);
        const double ring = std::exp(-std::pow((d - 0.85) / 0.08, 2));
        const double heart = std::max(0.0, 1 - d * 2.2);
        return (heart * 1.3 + rays * std::max(0.0, 1 - d) * 0.9 + ring * 0.7 + std::max(0.0, 1 - d) * 0.25) *
               env;
    });
}

void pillar(Frame& f) {
    // A column of light falling on the ground, motes drifting up inside it.
    const double env = f.envelope(), top = f.y + f.h * (1 - std::min(1.0, 0.25 + f.t * 2));
    const double half = f.w * (0.12 + 0.08 * std::sin(f.t * kPi));
    paintField(f, [&](double px, double py) {
        if (py < top) return 0.0;
        const double dx = (px - f.cx()) / half, soft = smoothstep(top, top + f.h * 0.15, py);
        return (std::exp(-dx * dx) * 1.1 + std::exp(-dx * dx / 6) * 0.3) * soft * env;
    });
    paintField(f, [&](double px, double py) {
        const double dx = (px - f.cx()) / (f.w * 0.42), dy = (py - (f.y + f.h * 0.88)) / (f.h * 0.08);
        return std::max(0.0, 1 - dx * dx - dy * dy) * 0.9 * env;
    });
    Rng rng(f.seed);
    for (int i = 0; i < 10; ++i) {
        const double x = f.cx() + (rng.unit() - 0.5) * half * 2, phase = rng.unit();
        spark(f, x, f.y + f.h * (0.9 - std::fmod(phase + f.t, 1.0) * 0.85), std::max(1.5, f.w * 0.025), env,
              true);
    }
}

void magicCircle(Frame& f) {
    // Rings of light with runes and a star that turn, drawn in as it opens.
    const double open = std::min(1.0, 0.3 + f.t * 1.6), spin = f.t * kPi,
                 pulse = 0.85 + 0.15 * std::sin(f.t * 6 * kPi);
    const double R = f.r() * 0.92 * open, env = pulse * (f.t < 0.8 ? 1.0 : 1 - (f.t - 0.8) * 3);
    paintField(f, [&](double px, double py) {
        const double dx = px - f.cx(), dy = py - f.cy(), d = std::hypot(dx, dy) / R;
        const double ang = std::atan2(dy, dx);
        auto band = [&](double at, double width) { return std::exp(-std::pow((d - at) / width, 2)); };
        const double runes =
            d > 0.72 && d < 0.86 ? std::pow(std::abs(std::sin((ang + spin) * 12)), 8) * 0.8 : 0.0;
        return (band(0.95, 0.035) + band(0.7, 0.03) * 0.9 + runes + std::max(0.0, 1 - d) * 0.3) * env;
    });
    std::vector<Point> star;
    for (int i = 0; i < 5; ++i) {
        const double a = -spin + i * 4 * kPi / 5 - kPi / 2;
        star.push_back({f.cx() + std::cos(a) * R * 0.68, f.cy() + std::sin(a) * R * 0.68});
    }
    for (int i = 0; i < 5; ++i)
        glowStroke(f, star[i].x, star[i].y, star[(i + 1) % 5].x, star[(i + 1) % 5].y, std::max(3.0, R * 0.07),
                   env);
    spark(f, f.cx(), f.cy(), R * 0.3, 0.8 * env);
}

void barrier(Frame& f) {
    // A wall of hexagonal panes that shimmer as a light sweeps across them.
    const double env = f.envelope(), rise = std::min(1.0, 0.2 + f.t * 2.5), cell = f.h * 0.28;
    const double top = f.y + f.h * (1 - rise), sweep = f.x + f.w * f.t * 1.3;
    paintField(f, [&](double px, double py) {
        if (py < top) return 0.0;
        double qx = (px - f.x) / cell, qy = (py - f.y) / (cell * 0.866);
        const double row = std::floor(qy);
        if (static_cast<int>(row) % 2) qx += 0.5;
        const double fx = qx - std::floor(qx) - 0.5, fy = qy - row - 0.5;
        const double edge = std::max(std::abs(fx) * 1.1, std::abs(fy) * 1.25 + std::abs(fx) * 0.35);
        const double line = smoothstep(0.38, 0.5, edge),
                     shimmer = std::exp(-std::pow((px - sweep) / (f.w * 0.12), 2));
        const double fade = smoothstep(top, top + f.h * 0.2, py) * (0.6 + 0.4 * (py - f.y) / f.h);
        return (line * 0.85 + 0.18 + shimmer * 0.5) * fade * env;
    });
}

void shout(Frame& f) {
    // Rings of force spreading from the centre, each a little behind the last.
    const double env = f.envelope();
    paintField(f, [&](double px, double py) {
        const double dx = px - f.cx(), dy = py - f.cy(), d = std::hypot(dx, dy) / f.r();
        const double wobble = 0.03 * std::sin(std::atan2(dy, dx) * 7 + f.t * 9);
        double i = 0;
        for (int k = 0; k < 3; ++k) {
            const double at = 0.1 + f.t * 1.0 - k * 0.22;
            if (at <= 0) continue;
            i += std::exp(-std::pow((d - at + wobble) / 0.06, 2)) * (1 - at * 0.7);
        }
        return i * env;
    });
    spark(f, f.cx(), f.cy(), f.r() * 0.25 * (1 - f.t), env, true);
}

void eye(Frame& f) {
    // An eye that opens, its iris burning.
    const double open = std::sin(kPi * (0.06 + 0.88 * f.t)), env = 0.6 + 0.4 * open;
    const double lookX = f.cx() + (f.t - 0.5) * f.w * 0.2;  // the iris sweeps across as it looks
    paintField(f, [&](double px, double py) {
        const double dx = (px - f.cx()) / (f.w * 0.46),
                     dy = (py - f.cy()) / (f.h * 0.3 * std::max(0.08, open));
        const double lid = 1 - dx * dx - std::abs(dy);
        const double iris = std::max(0.0, 1 - std::hypot(px - lookX, py - f.cy()) / (f.r() * 0.32));
        return (lid > 0 ? 0.35 + iris * 0.9 : std::max(0.0, 0.4 + lid) * 0.5) * env;
    });
    spark(f, lookX, f.cy(), f.r() * 0.12, open, false);
}

}  // namespace assetgen
