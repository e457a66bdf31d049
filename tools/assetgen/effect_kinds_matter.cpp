// Effect kinds made of things: blades and claws, blows, ice, rain, smoke, water, wind, rock, hearts,
// notes, tentacles, whips, leaves and the trails of arrows and charges.

#include <algorithm>
#include <vector>

#include "colour.hpp"
#include "effect_kinds.hpp"

namespace assetgen {

void slash(Frame& f) {
    // A crescent swept from upper right to lower left: thick in its middle, its leading edge
    // brightest, the trail behind it fading; sparks fly off the tip.
    const double start = (-0.4 + 0.1 * f.t) * kPi, sweep = 1.15 * kPi * std::min(1.0, 0.2 + f.t * 1.5);
    const double rx = f.w * 0.42, ry = f.h * 0.42, env = f.envelope();
    paintField(f, [&](double px, double py) {
        const double ux = (px - f.cx()) / rx, uy = (py - f.cy()) / ry;
        double ang = std::atan2(uy, ux) - start;
        while (ang < 0) ang += 2 * kPi;
        if (ang > sweep) return 0.0;
        const double u = ang / sweep, d = std::hypot(ux, uy);
        const double thick = 0.05 + 0.26 * std::sin(kPi * std::min(1.0, u * 1.05));
        const double across = 1 - std::abs(d - (1 - thick)) / thick;
        return across * (0.35 + 0.85 * u) * 1.3 * env;
    });
    const double tip = start + sweep;
    const double tx = f.cx() + std::cos(tip) * rx * 0.9, ty = f.cy() + std::sin(tip) * ry * 0.9;
    Rng rng(f.seed);
    for (int i = 0; i < 6; ++i) {
        const double a = tip + kPi / 2 + (rng.unit() - 0.5) * 1.5,
                     d = f.r() * (0.05 + 0.25 * rng.unit() * f.t);
        spark(f, tx + std::cos(a) * d, ty + std::sin(a) * d, std::max(1.5, f.r() * 0.04), env, i == 0);
    }
}

void claw(Frame& f) {
    // Three rents torn diagonally, each a glowing stroke with a hot core.
    const double reach = 0.2 + 0.8 * std::min(1.0, f.t * 1.8), env = f.envelope();
    for (int i = -1; i <= 1; ++i) {
        const double ox = i * f.w * 0.17, x0 = f.x + f.w * 0.78 + ox, y0 = f.y + f.h * 0.12 - i * f.h * 0.04;
        const double x1 = x0 - f.w * 0.52 * reach, y1 = y0 + f.h * 0.74 * reach;
        glowStroke(f, x0, y0, x1, y1, f.r() * 0.22, 0.55 * env);
        glowStroke(f, x0, y0, x1, y1, f.r() * 0.08, 1.1 * env);
        spark(f, x1, y1, f.r() * 0.08, env);
    }
}

void impact(Frame& f) {
    // A blow landing: a star-shaped flash, a shock ring and grit thrown out.
    const double env = f.envelope(), grow = 0.3 + 0.7 * std::sqrt(f.t);
    paintField(f, [&](double px, double py) {
        const double dx = px - f.cx(), dy = py - f.cy(), d = std::hypot(dx, dy) / (f.r() * grow);
        const double ang = std::atan2(dy, dx);
        // Uneven spikes, so the flash reads as a hit and not as a wheel.
        const double jag = valueNoise(ang * 2.5 + 10, f.index * 0.3, f.seed);
        const double star = 0.25 + 0.75 * std::pow(std::abs(std::cos(ang * 2.5 + jag * 2)), 8) * (0.5 + jag);
        const double flash = std::max(0.0, 1 - d / star) * (1.3 - f.t);
        const double broken = smoothstep(0.35, 0.7, valueNoise(ang * 4, 3, f.seed + 9));
        const double ring =
            std::exp(-std::pow((d - 0.9) / 0.05, 2)) * 0.7 * broken * smoothstep(0.2, 0.5, f.t);
        return (flash * 1.4 + ring + std::max(0.0, 1 - d * 1.6) * 0.4) * env;
    });
    Rng rng(f.seed);
    for (int i = 0; i < 12; ++i) {
        const double a = rng.unit() * 2 * kPi, d = f.r() * (0.2 + 0.8 * f.t) * (0.6 + 0.4 * rng.unit());
        spark(f, f.cx() + std::cos(a) * d, f.cy() + std::sin(a) * d, std::max(1.5, f.r() * 0.04), 0.9 * env);
    }
}

namespace {

// A faceted crystal: a long diamond from `base` along `ang`, its two faces shaded apart.
void crystal(Frame& f, double bx, double by, double ang, double len, double width, double alpha) {
    const double cx = std::cos(ang), sx = std::sin(ang), nx = -sx, ny = cx;
    const Point tip{bx + cx * len, by + sx * len}, mid{bx + cx * len * 0.3, by + sx * len * 0.3};
    const Point left{mid.x + nx * width, mid.y + ny * width}, right{mid.x - nx * width, mid.y - ny * width};
    const Rgba light = mix(f.colour, rgb(255, 255, 255), 0.75), deep = shade(f.colour, 0.75);
    f.c.fillPolygon({{bx, by}, left, tip}, withAlpha(light, alpha));
    f.c.fillPolygon({{bx, by}, tip, right}, withAlpha(deep, alpha));
    f.c.line(bx, by, tip.x, tip.y, 1.2, withAlpha(rgb(255, 255, 255), alpha));
}

}  // namespace

void ice(Frame& f) {
    // Crystals bursting out of a frost glow, glinting as they grow.
    const double grow = std::min(1.0, 0.2 + f.t * 1.6), env = f.envelope();
    paintField(f, [&](double px, double py) {
        const double d = std::hypot(px - f.cx(), py - f.cy()) / (f.r() * 0.95);
        const double n = fractalNoise(px / (f.r() * 0.3), py / (f.r() * 0.3), f.seed);
        return std::max(0.0, 1 - d) * (0.5 + n * 0.6) * env;
    });
    Rng rng(f.seed);
    for (int i = 0; i < 9; ++i) {
        const double ang = i * 2 * kPi / 9 + rng.unit() * 0.5, len = f.r() * (0.45 + 0.4 * rng.unit()) * grow;
        crystal(f, f.cx(), f.cy(), ang, len, len * 0.2, 235 * env);
    }
    for (int i = 0; i < 5; ++i)
        spark(f, f.cx() + (rng.unit() - 0.5) * f.r() * 1.4, f.cy() + (rng.unit() - 0.5) * f.r() * 1.4,
              f.r() * 0.08, env * (0.5 + 0.5 * std::sin(f.t * 12 + i)), true);
}

void iceWall(Frame& f) {
    // A row of crystals shooting up from the ground across the whole width.
    const double grow = std::min(1.0, 0.15 + f.t * 2), env = f.envelope(), ground = f.y + f.h * 0.95;
    paintField(f, [&](double px, double py) {
        const double v = (ground - py) / (f.h * 0.8 * grow);
        if (v < -0.05 || v > 1) return 0.0;
        return (1 - v) * 0.6 * env * (0.7 + 0.3 * valueNoise(px / 20, py / 20, f.seed));
    });
    Rng rng(f.seed);
    const int count = std::max(4, static_cast<int>(f.w / (f.h * 0.22)));
    for (int i = 0; i < count; ++i) {
        const double x = f.x + (i + rng.unit()) * f.w / count, len = f.h * (0.45 + 0.45 * rng.unit()) * grow;
        crystal(f, x, ground, -kPi / 2 + (rng.unit() - 0.5) * 0.5, len, f.h * 0.07, 235 * env);
    }
    for (int i = 0; i < 6; ++i)
        spark(f, f.x + rng.unit() * f.w, ground - rng.unit() * f.h * 0.7 * grow, f.h * 0.05, env, true);
}

void rain(Frame& f) {
    // Icicles pouring down at a slant; as poison (dark=1), heavy drops that burst on the ground.
    Rng rng(f.seed);
    const double env = f.envelope();
    const int count = static_cast<int>(std::clamp(f.w * f.h / 2600.0, 14.0, 40.0));
    for (int i = 0; i < count; ++i) {
        const double x = f.x + rng.unit() * f.w * 1.1, phase = rng.unit(),
                     len = f.h * (0.1 + 0.06 * rng.unit());
        const double fall = std::fmod(phase + f.t * 1.6, 1.0), y = f.y - len + fall * (f.h + len);
        const double slant = len * 0.35;
        if (f.dark) {  // poison: soft drops and a splash where they land
            spark(f, x - slant * fall, y, std::max(2.0, f.w * 0.014), 0.9 * env);
            if (fall > 0.85) {
                const double s = (fall - 0.85) / 0.15;
                f.c.ring(x - slant, f.y + f.h * 0.95, f.w * 0.02 * s, f.w * 0.02 * s + 1.5,
                         withAlpha(rampColour(f.colour, 0.7), 200 * (1 - s) * env));
            }
        } else {  // icicles, point first, a streak of cold light behind each
            glowStroke(f, x + slant * 0.5, y - len * 1.6, x - slant, y, std::max(3.0, f.w * 0.02), 0.5 * env);
            crystal(f, x + slant * 0.3, y - len, std::atan2(len, -slant), len, len * 0.16, 235 * env);
        }
    }
    // A haze of spray around the downpour, thin at its edges, never filling the cell.
    paintField(f, [&](double px, double py) {
        const double d = std::hypot((px - f.cx()) / (f.w * 0.5), (py - f.cy()) / (f.h * 0.5));
        const double n = fractalNoise(px / 40, py / 40 - f.t * 3, f.seed);
        return std::max(0.0, 1 - d) * (f.dark ? 0.45 + 0.4 * n : 0.15 + 0.3 * n) *
               env;  // poison hangs thicker
    });
}

void mist(Frame& f) {
    // Smoke billowing out from the centre, curling as it spreads.
    const double grow = 0.4 + 0.6 * f.t, env = f.envelope(), scale = f.r() * 0.35;
    paintField(f, [&](double px, double py) {
        const double d = std::hypot(px - f.cx(), py - f.cy()) / (f.r() * 0.95 * grow);
        const double n = fractalNoise(px / scale + f.t * 1.5, py / scale - f.t, f.seed);
        return ((1 - d) * 1.2 + (n - 0.45) * 1.4) * env;
    });
    Rng rng(f.seed);
    for (int i = 0; i < 5; ++i) {
        const double a = rng.unit() * 2 * kPi + f.t * 2, d = f.r() * 0.6 * grow;
        spark(f, f.cx() + std::cos(a) * d, f.cy() + std::sin(a) * d, f.r() * 0.1, 0.7 * env);
    }
}

void wave(Frame& f) {
    // A breaking wave rolling across, foam on its crest and spray above it.
    const double crest = f.x + f.w * (-0.15 + 1.2 * f.t), env = f.envelope();
    auto surface = [&](double px) {
        const double d = (px - crest) / f.w;
        return f.y + f.h * (0.85 - 0.7 * std::exp(-d * d * 14) - 0.04 * std::sin(px * 0.08 + f.t * 10));
    };
    paintField(f, [&](double px, double py) {
        const double s = surface(px);
        if (py < s - 3) return 0.0;
        const double depth = (py - s) / (f.y + f.h - s + 1);
        const double foam = std::exp(-std::pow((py - s) / 5, 2));
        const double n = fractalNoise(px / 18 - f.t * 4, py / 18, f.seed);
        return (0.55 + (n - 0.5) * 0.4 - depth * 0.2 + foam * 0.6) * env;
    });
    Rng rng(f.seed);
    for (int i = 0; i < 10; ++i) {
        const double x = crest + (rng.unit() - 0.7) * f.w * 0.3;
        spark(f, x, surface(x) - rng.unit() * f.h * 0.2, std::max(1.5, f.h * 0.03), env);
    }
}

void gale(Frame& f) {
    // Wind: streaks curving across the cell and a swirl rolling with them.
    Rng rng(f.seed);
    const double env = f.envelope();
    // Gusts of dust and spray streaming along, thickest through the middle of the band.
    paintField(f, [&](double px, double py) {
        const double n = fractalNoise((px - f.x) / (f.w * 0.12) - f.t * 5, (py - f.y) / (f.h * 0.2), f.seed);
        const double across = 1 - std::pow((py - f.cy()) / (f.h * 0.5), 2);
        return (n - 0.42) * 1.3 * across * env;
    });
    for (int i = 0; i < 9; ++i) {
        const double y = f.y + f.h * (0.1 + 0.8 * rng.unit()), phase = rng.unit(),
                     len = f.w * (0.25 + 0.2 * rng.unit());
        const double head = f.x - len + std::fmod(phase + f.t * 1.3, 1.0) * (f.w + len);
        Point prev{head - len, y};
        for (int k = 1; k <= 8; ++k) {
            const double x = head - len + len * k / 8.0;
            const Point q{x, y + std::sin(x / f.w * 6 + phase * 6) * f.h * 0.06};
            glowStroke(f, prev.x, prev.y, q.x, q.y, std::max(4.0, f.h * 0.08), (0.25 + 0.6 * k / 8.0) * env);
            prev = q;
        }
    }
    const double sx = f.x + f.w * (0.1 + 0.8 * f.t), sy = f.cy(), sr = std::min(f.w, f.h) * 0.35;
    paintField(f, [&](double px, double py) {
        const double dx = px - sx, dy = py - sy, d = std::hypot(dx, dy) / sr;
        if (d > 1) return 0.0;
        const double arm = std::pow(0.5 + 0.5 * std::sin(std::atan2(dy, dx) * 3 + d * 9 - f.t * 14), 4);
        return arm * (1 - d) * 0.9 * env;
    });
}

void spire(Frame& f) {
    // Spikes of rock bursting from the ground, a row of them in a wide band, with dust and
    // stones thrown up.
    const int spikes = f.w > f.h * 1.5 ? static_cast<int>(std::lround(f.w / f.h * 1.8)) : 1;
    const double ground = f.y + f.h * 0.92, env = f.envelope(), slot = f.w / spikes;
    const Rgba rock = shade(f.colour, 0.75), lit = mix(f.colour, rgb(255, 240, 210), 0.35),
               dark = shade(f.colour, 0.4);
    paintField(f, [&](double px, double py) {
        const double dx = (px - f.cx()) / (f.w * 0.48), dy = (py - ground) / (f.h * 0.12);
        return std::max(0.0, 1 - dx * dx - dy * dy) * 0.7 * env;
    });
    Rng rng(f.seed);
    for (int k = 0; k < spikes; ++k) {
        // Spikes further out break through a little later.
        const double delay = spikes > 1 ? 0.25 * std::abs(k - (spikes - 1) / 2.0) / spikes : 0.0;
        const double rise = std::sin(kPi * std::clamp(0.15 + (f.t - delay) * 1.05, 0.0, 1.0));
        const double x = f.x + slot * (k + 0.5) + (rng.unit() - 0.5) * slot * 0.3;
        const double top = ground - f.h * (0.65 + 0.2 * rng.unit()) * rise, half = std::min(slot, f.h) * 0.17;
        if (rise <= 0.02) continue;
        f.c.fillPolygon({{x - half, ground}, {x - half * 0.2, top}, {x + half, ground}},
                        withAlpha(rock, 250));
        f.c.fillPolygon({{x - half * 0.2, top}, {x + half, ground}, {x + half * 0.3, ground}},
                        withAlpha(dark, 250));
        f.c.fillPolygon({{x - half * 0.2, top}, {x - half, ground}, {x - half * 0.55, ground}},
                        withAlpha(lit, 250));
        for (int i = 0; i < 5; ++i) {
            const double a = -kPi / 2 + (rng.unit() - 0.5) * 2.2,
                         d = f.h * (0.1 + 0.5 * f.t) * (0.5 + rng.unit());
            const double sx = x + std::cos(a) * d, sy = ground + std::sin(a) * d + f.h * 0.4 * f.t * f.t;
            f.c.fillRect(sx - 3, sy - 3, 6, 6, withAlpha(rock, 240 * env));
        }
    }
}

namespace {

// Intensity of a heart of size s centred at (hx, hy) at the point (px, py): 1 inside, falling off
// softly over its rim.
double heartShape(double px, double py, double hx, double hy, double s) {
    const double x = (px - hx) / (s * 0.85), y = -(py - hy) / (s * 0.85) + 0.1;
    const double a = x * x + y * y - 1;
    const double v = a * a * a - x * x * y * y * y;
    return smoothstep(0.05, -0.1, v);
}

}  // namespace

void hearts(Frame& f) {
    // Hearts welling up and drifting, each with a glow.
    Rng rng(f.seed);
    const double env = f.envelope();
    struct Heart {
        double x, y, s;
    };
    std::vector<Heart> all;
    for (int i = 0; i < 7; ++i) {
        const double phase = rng.unit(), x = f.x + f.w * (0.15 + 0.7 * rng.unit());
        const double life = std::fmod(phase + f.t, 1.0);
        all.push_back({x + std::sin(life * 6 + i) * f.w * 0.05, f.y + f.h * (0.85 - 0.7 * life),
                       f.r() * (0.12 + 0.18 * life)});
    }
    paintField(f, [&](double px, double py) {
        double i = 0;
        for (const auto& h : all) {
            if (std::abs(px - h.x) > h.s * 1.6 || std::abs(py - h.y) > h.s * 1.6) continue;
            const double glow = std::max(0.0, 1 - std::hypot(px - h.x, py - h.y) / (h.s * 1.5));
            i = std::max(i, heartShape(px, py, h.x, h.y, h.s) * 0.95 + glow * glow * 0.5);
        }
        return i * env;
    });
}

void notes(Frame& f) {
    // A lullaby: music notes riding a soft wave of sound.
    const double env = f.envelope();
    paintField(f, [&](double px, double py) {
        const double u = (px - f.x) / f.w, s = f.cy() + std::sin(u * 2 * kPi * 1.5 - f.t * 8) * f.h * 0.25;
        return std::exp(-std::pow((py - s) / (f.h * 0.08), 2)) * 0.55 * env;
    });
    Rng rng(f.seed);
    for (int i = 0; i < 6; ++i) {
        const double u = std::fmod(rng.unit() + f.t * 0.6, 1.0), x = f.x + u * f.w;
        const double y = f.cy() + std::sin(u * 2 * kPi * 1.5 - f.t * 8) * f.h * 0.25 - f.h * 0.1;
        const double s = f.h * 0.11;
        const Rgba ink = withAlpha(mix(f.colour, rgb(255, 255, 255), 0.7), 240 * env);
        f.c.fillEllipse(x, y + s, s * 0.75, s * 0.55, ink);
        f.c.fillRect(x + s * 0.5, y - s * 1.2, s * 0.22, s * 2.3, ink);
        if (i % 2) f.c.fillRect(x + s * 0.5, y - s * 1.2, s * 0.9, s * 0.25, ink);
        spark(f, x, y + s, s * 1.2, 0.4 * env);
    }
}

namespace {

// A thick tendril lashing along a curve from the bottom left: `sway` bends it, `reach` (0..1) is
// how much of it is out.
void tendril(Frame& f, double reach, double sway, double thickness, bool suckers) {
    std::vector<Point> spine;
    const int steps = 28;
    for (int i = 0; i <= steps; ++i) {
        const double u = reach * i / steps;
        spine.push_back({f.x + f.w * (0.05 + 0.9 * u),
                         f.y + f.h * (0.85 - 0.5 * u) + std::sin(u * kPi * 2 + sway) * f.h * 0.18});
    }
    const Rgba body = shade(f.colour, 0.8), belly = mix(f.colour, rgb(255, 230, 230), 0.35);
    for (int i = 0; i <= steps; ++i) {
        const double u = double(i) / steps, r = thickness * (1 - u * 0.85);
        f.c.fillCircle(spine[i].x, spine[i].y, r + 1.5, shade(f.colour, 0.3));
        f.c.fillCircle(spine[i].x, spine[i].y, r, body);
        f.c.fillCircle(spine[i].x - r * 0.25, spine[i].y - r * 0.3, r * 0.45, withAlpha(belly, 150));
        if (suckers && i % 4 == 2) f.c.fillCircle(spine[i].x, spine[i].y + r * 0.5, r * 0.3, belly);
    }
}

}  // namespace

void tentacle(Frame& f) {
    const double reach = std::min(1.0, 0.2 + f.t * 1.8), env = f.envelope();
    if (env > 0.3) tendril(f, reach, f.t * 3, std::min(f.w, f.h) * 0.09, true);
    spark(f, f.x + f.w * (0.05 + 0.9 * reach), f.y + f.h * 0.4, f.r() * 0.2, 0.6 * env);
}

void whip(Frame& f) {
    // A lash: a thin line snapping out, the crack flaring at its tip; leaves=1 draws a vine.
    const double reach = std::min(1.0, 0.15 + f.t * 2), env = f.envelope();
    std::vector<Point> line;
    for (int i = 0; i <= 20; ++i) {
        const double u = reach * i / 20.0;
        line.push_back({f.x + f.w * (0.05 + 0.9 * u),
                        f.y + f.h * (0.8 - 0.6 * u * u) + std::sin(u * 7 - f.t * 9) * f.h * 0.1 * u});
    }
    for (std::size_t i = 1; i < line.size(); ++i)
        glowStroke(f, line[i - 1].x, line[i - 1].y, line[i].x, line[i].y, std::max(4.0, f.h * 0.07),
                   0.9 * env);
    spark(f, line.back().x, line.back().y, f.r() * 0.22, 1.1 * env, true);
}

void leaves(Frame& f) {
    // Leaves whirled in a green gust, spiralling out from the centre.
    Rng rng(f.seed);
    const double env = f.envelope();
    paintField(f, [&](double px, double py) {
        const double d = std::hypot(px - f.cx(), py - f.cy()) / f.r();
        const double arm =
            std::pow(0.5 + 0.5 * std::sin(std::atan2(py - f.cy(), px - f.cx()) * 2 - d * 6 + f.t * 10), 3);
        return arm * std::max(0.0, 1 - d) * 0.8 * env;
    });
    const Rgba leaf = mix(f.colour, rgb(40, 90, 20), 0.35), vein = mix(f.colour, rgb(255, 255, 200), 0.5);
    for (int i = 0; i < 14; ++i) {
        const double a = rng.unit() * 2 * kPi + f.t * 4,
                     d = f.r() * (0.15 + 0.75 * std::fmod(rng.unit() + f.t, 1.0));
        const double x = f.cx() + std::cos(a) * d, y = f.cy() + std::sin(a) * d, s = f.r() * 0.09;
        const double ca = std::cos(a * 2), sa = std::sin(a * 2);
        f.c.fillPolygon({{x - ca * s * 1.6, y - sa * s * 1.6},
                         {x - sa * s * 0.6, y + ca * s * 0.6},
                         {x + ca * s * 1.6, y + sa * s * 1.6},
                         {x + sa * s * 0.6, y - ca * s * 0.6}},
                        withAlpha(leaf, 240 * env));
        f.c.line(x - ca * s * 1.4, y - sa * s * 1.4, x + ca * s * 1.4, y + sa * s * 1.4, 1,
                 withAlpha(vein, 220 * env));
    }
}

void streak(Frame& f) {
    // An arrow's flight: a bright head with light and wind behind it.
    const double head = f.x + f.w * (0.2 + 0.75 * f.t), env = f.envelope();
    glowStroke(f, f.x + f.w * 0.25 * f.t, f.cy(), head, f.cy(), f.h * 0.22, 0.5 * env);
    glowStroke(f, f.x + f.w * 0.45 * f.t, f.cy(), head, f.cy(), f.h * 0.07, 1.0 * env);
    spark(f, head, f.cy(), f.h * 0.16, 1.1 * env, true);
}

void rush(Frame& f) {
    // A charge: speed lines streaming back from a shock front, dust kicked up behind.
    Rng rng(f.seed);
    const double front = f.x + f.w * (0.25 + 0.7 * f.t), env = f.envelope();
    for (int i = 0; i < 10; ++i) {
        const double y = f.y + f.h * (0.15 + 0.7 * rng.unit()), len = f.w * (0.2 + 0.3 * rng.unit());
        glowStroke(f, front - len, y, front - f.w * 0.05, y, std::max(3.0, f.h * 0.04), 0.7 * env);
    }
    paintField(f, [&](double px, double py) {
        const double dx = (px - front) / (f.w * 0.08), dy = (py - f.cy()) / (f.h * 0.42);
        return std::max(0.0, 1 - dx * dx - dy * dy) * 1.1 * env;
    });
    const Rgba dust = mix(f.colour, rgb(150, 120, 90), 0.6);
    for (int i = 0; i < 8; ++i)
        f.c.glow(front - f.w * (0.1 + 0.4 * rng.unit()), f.y + f.h * (0.75 + 0.2 * rng.unit()), f.h * 0.12,
                 withAlpha(dust, 140 * env));
}

}  // namespace assetgen
