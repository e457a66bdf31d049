// The effect strips: a kind of attack drawn frame by frame, and the archer's bow and arrow.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "effect_kinds.hpp"
#include "styles.hpp"

namespace assetgen {

EffectKind findEffectKind(const std::string& kind) {
    struct Named {
        const char* name;
        EffectKind draw;
    };
    static const Named kinds[] = {
        {"fire", fireBurst},  {"flame", flame},   {"bolt", bolt},     {"ray", ray},
        {"charge", charge},   {"nova", nova},     {"pillar", pillar}, {"circle", magicCircle},
        {"barrier", barrier}, {"shout", shout},   {"eye", eye},       {"slash", slash},
        {"claw", claw},       {"impact", impact}, {"ice", ice},       {"ice_wall", iceWall},
        {"rain", rain},       {"mist", mist},     {"wave", wave},     {"gale", gale},
        {"spire", spire},     {"hearts", hearts}, {"notes", notes},   {"tentacle", tentacle},
        {"whip", whip},       {"leaves", leaves}, {"streak", streak}, {"rush", rush},
    };
    for (const auto& k : kinds)
        if (kind == k.name) return k.draw;
    return nullptr;
}

// A strip of animation frames: cell=WxH cuts the picture into a grid read row by row (a single
// column reads top to bottom; order=up reads it bottom to top), kind= picks what the attack is and
// color= its tint; dark=1 paints it as darkness or smoke; gain=G (below 1) tones down a strip that is
// drawn additively; band=N keeps each frame in the top N rows
// of its cell, for a strip that the game also cuts shorter than its cells. Frame i of n is drawn at
// t = i / (n - 1), so the frames grow, sweep and fade in order.
void drawEffect(Canvas& c, const ManifestEntry& e) {
    int cw = c.height(), ch = c.height();
    if (const auto cell = e.arg("cell"); !cell.empty()) manifest_detail::parseSize(cell, cw, ch);
    cw = std::min(cw, c.width()), ch = std::min(ch, c.height());
    const int cols = c.width() / cw, rows = c.height() / ch, count = cols * rows;
    int band = ch;
    if (manifest_detail::parseInt(e.arg("band"), band)) band = std::clamp(band, 1, ch);
    const Rgba colour = parseColour(e.arg("color"), hsv(hashName(e.name) % 360, 0.7, 1.0));
    EffectKind draw = findEffectKind(e.arg("kind", "nova"));
    if (!draw) {
        std::fprintf(stderr, "assetgen: %s: no effect kind '%s', drawn as a burst of light\n", e.name.c_str(),
                     e.arg("kind").c_str());
        draw = nova;
    }
    const bool upwards = e.arg("order") == "up", dark = e.arg("dark") == "1";
    const double gain = std::clamp(std::atof(e.arg("gain", "1").c_str()), 0.1, 1.0);
    // of=N: the picture is one frame of a numbered sequence of N files (its number in the name).
    int sequence = 0;
    if (manifest_detail::parseInt(e.arg("of"), sequence) && sequence > 1 && !e.numbers.empty() &&
        count == 1) {
        const int i = e.numbers[0] - 1;
        Frame f{c,
                0,
                0,
                double(cw),
                double(band),
                std::clamp(i / double(sequence - 1), 0.0, 1.0),
                i,
                colour,
                hashName(e.arg("kind")),
                dark,
                gain};
        draw(f);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int slot = upwards ? count - 1 - i : i;
        const int col = slot % cols, row = slot / cols;
        c.setClip(col * cw, row * ch, cw, band);
        Frame f{c,
                double(col * cw),
                double(row * ch),
                double(cw),
                double(band),
                count > 1 ? i / double(count - 1) : 0.5,
                i,
                colour,
                hashName(e.name),
                dark,
                gain};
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
