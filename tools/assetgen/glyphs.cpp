// Small glyphs drawn on a 24 x 24 grid: weapons, gear and trinkets.

#include "glyphs.hpp"

#include <cmath>

namespace assetgen {

namespace {

// Turns a glyph's name into a few filled shapes on a canvas, at whatever size and place the caller
// asks for. The name picks a branch of one long chain, and that branch issues its shapes in grid
// units to a pen, which turns them into canvas pixels. Shapes that recur, such as the straight
// sword, have helpers that take the same pen. Nothing is kept between calls except constant
// colours. Within a glyph the order of calls is the layering: highlights, guards and hubs come
// after the parts they lie on.
constexpr double kPi = 3.14159265358979323846;

// Glyphs are designed on a 24 x 24 grid, origin top left.
struct Pen {
    // Held by reference, so the canvas must outlive the pen. The pen is filled by position in
    // drawGlyph, so these fields must keep their order.
    Canvas& c;
    // Canvas position of the grid's top left corner, then pixels per grid unit. A 48 pixel glyph
    // centred at x = 100 gets ox = 76 and k = 2, so grid column 12 lands on 76 + 24 = 100, the
    // centre.
    double ox, oy, k;
    Rgba accent;
    double X(double u) const { return ox + u * k; }
    double Y(double v) const { return oy + v * k; }
    // Thickness is in grid units too, so strokes keep their proportion to the glyph at any size.
    void line(double u0, double v0, double u1, double v1, double t, Rgba col) {
        c.line(X(u0), Y(v0), X(u1), Y(v1), t * k, col);
    }
    // Only the corner goes through X and Y; width and height are lengths, so they are scaled but
    // must not be shifted by the origin.
    void rect(double u, double v, double w, double h, Rgba col) { c.fillRect(X(u), Y(v), w * k, h * k, col); }
    void disc(double u, double v, double r, Rgba col) { c.fillCircle(X(u), Y(v), r * k, col); }
    void oval(double u, double v, double rx, double ry, Rgba col) {
        c.fillEllipse(X(u), Y(v), rx * k, ry * k, col);
    }
    // Callers give the smaller radius first, so a band's thickness is r1 - r0 grid units.
    void ring(double u, double v, double r0, double r1, Rgba col) { c.ring(X(u), Y(v), r0 * k, r1 * k, col); }
    // The list's elements are const, so the mapped points go into a new vector. Corners are listed
    // in order around the outline.
    void poly(std::initializer_list<Point> pts, Rgba col) {
        std::vector<Point> p;
        for (const auto& q : pts) p.push_back({X(q.x), Y(q.y)});
        c.fillPolygon(p, col);
    }
};

// Fixed colours that do not follow the accent, so wood, steel and highlights look alike on
// differently coloured items.
const Rgba kSteel = rgb(215, 222, 235), kWood = rgb(140, 90, 45), kDark = rgb(40, 30, 45),
           kWhite = rgb(250, 250, 250);

// The blade rises at 45 degrees from (5, 19). Since 0.7 is close to the cosine of 45 degrees, len
// is roughly the blade's length in grid units: 18 puts the tip at (17.6, 6.4), and 22 at (20.4,
// 3.6), still inside the grid.
void sword(Pen& p, double len) {
    p.line(5, 19, 5 + len * 0.7, 19 - len * 0.7, 3, kSteel);
    // Starts at (6, 18), on the same diagonal as the blade, so the thin highlight runs along its
    // middle up to the same tip.
    p.line(6, 18, 5 + len * 0.7, 19 - len * 0.7, 1, kWhite);
    // The guard crosses the blade at right angles, with its middle at (6, 18). Guard and grip do
    // not depend on len, so a dagger and a longsword share one hilt.
    p.line(3, 15, 9, 21, 2.5, p.accent);
    p.line(2, 22, 5, 19, 2.5, kWood);
}

// The gem is centred one unit beyond the shaft's end and drawn after it, hiding the end; the white
// spot sits up and left of its centre as a highlight.
void staff(Pen& p, Rgba gem) {
    p.line(4, 21, 17, 7, 2.5, kWood);
    p.disc(18, 6, 4, gem);
    p.disc(17, 5, 1.5, kWhite);
}

}  // namespace

// Names must match exactly, including case. Branches without braces join their calls with commas
// to stay a single statement; a semicolon in the middle would cut the else chain. An unknown name
// falls through to the last else, and nothing has been drawn by then.
bool drawGlyph(Canvas& c, const std::string& name, double cx, double cy, double size, Rgba accent) {
    Pen p{c, cx - size / 2, cy - size / 2, size / 24.0, accent};
    const Rgba a = accent;
    if (name == "sword")
        sword(p, 18);
    else if (name == "longsword")
        sword(p, 22), p.line(3, 15, 9, 21, 3, a);
    else if (name == "greatsword")
        p.line(5, 19, 20, 4, 5, kSteel), p.line(6, 18, 20, 4, 1.5, kWhite), p.line(2, 15, 9, 22, 3, a),
            p.line(2, 22, 5, 19, 3, kWood);
    else if (name == "dagger")
        sword(p, 11);
    else if (name == "katana")
        p.line(4, 20, 12, 11, 2, kSteel), p.line(12, 11, 21, 4, 2, kSteel), p.line(2, 22, 6, 18, 3, kDark),
            p.disc(6.5, 17.5, 2, a);
    else if (name == "staff")
        staff(p, a);
    else if (name == "mace")
        p.line(4, 21, 15, 10, 3, kWood), p.disc(17, 7, 5, a), p.poly({{17, 0}, {19, 4}, {15, 4}}, a),
            p.poly({{24, 7}, {20, 9}, {20, 5}}, a);
    else if (name == "bow") {
        // Eight straight pieces approximate a parabola bulging left: t = -1 gives (12, 2), t = 0
        // gives (5, 12) and t = 1 gives (12, 22).
        for (int i = 0; i < 8; ++i) {
            // Dividing by 4.0 keeps the quarter steps; integer division would collapse them. Each
            // t1 equals the next t0, so the pieces join without gaps.
            const double t0 = -1 + i / 4.0, t1 = -1 + (i + 1) / 4.0;
            p.line(12 - 7 * (1 - t0 * t0), 12 + t0 * 10, 12 - 7 * (1 - t1 * t1), 12 + t1 * 10, 2.5, a);
        }
        // The string runs between the two ends of the curve.
        p.line(12, 2, 12, 22, 1, kWhite);
    } else if (name == "shield")
        p.poly({{4, 4}, {20, 4}, {20, 12}, {12, 22}, {4, 12}}, a),
            p.poly({{7, 7}, {17, 7}, {17, 12}, {12, 18}, {7, 12}}, shade(a, 0.7)),
            p.rect(11, 7, 2, 10, kWhite);
    else if (name == "ring")
        p.ring(12, 14, 5, 8, a), p.oval(12, 6, 3, 3, rgb(120, 220, 255)), p.disc(11, 5, 1, kWhite);
    else if (name == "necklace")
        p.ring(12, 9, 7, 8.5, a), p.poly({{12, 14}, {16, 18}, {12, 23}, {8, 18}}, rgb(255, 80, 140));
    else if (name == "pendant")
        p.line(6, 2, 12, 12, 1.5, a), p.line(18, 2, 12, 12, 1.5, a),
            p.poly({{12, 10}, {16, 20}, {12, 23}, {8, 20}}, rgb(240, 240, 220));
    else if (name == "hat")
        p.oval(12, 19, 11, 3, a), p.poly({{6, 19}, {18, 19}, {15, 8}, {9, 1}}, a),
            p.rect(6, 16, 12, 2, rgb(250, 220, 80));
    else if (name == "cloak")
        p.poly({{8, 3}, {16, 3}, {22, 22}, {2, 22}}, a), p.poly({{8, 3}, {16, 3}, {12, 10}}, shade(a, 0.6)),
            p.disc(12, 5, 1.5, rgb(250, 220, 80));
    else if (name == "robe")
        p.poly({{7, 3}, {17, 3}, {21, 22}, {3, 22}}, a), p.rect(11, 3, 2, 19, rgb(250, 220, 80)),
            p.line(7, 4, 2, 12, 3, a), p.line(17, 4, 22, 12, 3, a);
    else if (name == "armour")
        p.poly({{5, 4}, {19, 4}, {20, 13}, {17, 22}, {7, 22}, {4, 13}}, a), p.rect(7, 8, 10, 2, kWhite),
            p.line(12, 11, 12, 20, 1.5, shade(a, 0.6));
    else if (name == "book")
        p.rect(4, 3, 16, 19, a), p.rect(6, 4, 13, 16, rgb(245, 240, 220)), p.rect(4, 3, 3, 19, shade(a, 0.6)),
            p.disc(13, 12, 3, a);
    else if (name == "boots")
        p.poly({{6, 3}, {13, 3}, {13, 16}, {21, 18}, {21, 22}, {6, 22}}, a),
            p.rect(6, 6, 7, 2, shade(a, 0.6));
    else if (name == "bracer")
        p.poly({{6, 6}, {18, 4}, {19, 20}, {5, 18}}, a), p.line(7, 10, 18, 8, 1.5, kWhite),
            p.line(7, 14, 18, 13, 1.5, kWhite);
    else if (name == "glove") {
        p.rect(6, 10, 12, 12, a);
        // Fingers are 2.5 wide at a spacing of 3, which leaves gaps of 0.5. The first starts 3
        // lower than the others, yet all reach below the palm's top edge at 10, ending at 14 or
        // 11, so they join it.
        for (int i = 0; i < 4; ++i) p.rect(6 + i * 3, 3 + (i == 0 ? 3 : 0), 2.5, 8, a);
    } else if (name == "herb")
        p.line(12, 22, 12, 8, 2, rgb(60, 140, 50)), p.oval(8, 10, 4, 2.5, rgb(80, 190, 70)),
            p.oval(16, 7, 4, 2.5, rgb(80, 190, 70)), p.oval(12, 4, 2.5, 3, a);
    else if (name == "feather")
        p.poly({{20, 2}, {14, 14}, {4, 22}, {8, 12}}, a), p.line(20, 2, 4, 22, 1, kWhite);
    else if (name == "potion")
        p.rect(10, 2, 4, 6, rgb(200, 200, 210)), p.disc(12, 15, 7, a), p.disc(10, 13, 2, kWhite),
            p.rect(9, 1, 6, 2, kWood);
    else if (name == "key")
        p.ring(7, 12, 3, 5.5, a), p.line(12, 12, 22, 12, 2.5, a), p.rect(17, 12, 2, 5, a),
            p.rect(20, 12, 2, 4, a);
    else if (name == "scroll")
        p.rect(5, 5, 14, 14, rgb(240, 230, 200)), p.rect(3, 3, 18, 3, a), p.rect(3, 18, 18, 3, a),
            p.line(8, 10, 16, 10, 1, kDark), p.line(8, 14, 14, 14, 1, kDark);
    else if (name == "cross")
        p.rect(10, 2, 4, 20, a), p.rect(5, 7, 14, 4, a), p.disc(12, 9, 1.5, rgb(255, 80, 80));
    else if (name == "chalice")
        p.poly({{5, 3}, {19, 3}, {15, 12}, {9, 12}}, a), p.rect(11, 12, 2, 7, a), p.rect(7, 19, 10, 3, a),
            p.rect(7, 4, 10, 2, rgb(120, 180, 255));
    else if (name == "fan") {
        // Seven ribs spread from 198 to 342 degrees in steps of 24. Rows grow downwards, so these
        // angles point up: the middle rib, i = 3, is at 270 degrees and ends at (12, 9).
        for (int i = 0; i <= 6; ++i) {
            const double ang = kPi * (1.1 + i * 0.8 / 6);
            p.line(12, 20, 12 + std::cos(ang) * 11, 20 + std::sin(ang) * 11, 3, i % 2 ? a : shade(a, 0.75));
        }
        // Drawn last to cover the point where the ribs meet.
        p.disc(12, 20, 2, kDark);
    } else if (name == "whip") {
        // The same point the formula below gives for i = 0, so the curve starts without a jump.
        Point prev{3, 21};
        for (int i = 1; i <= 10; ++i) {
            // Climbs steadily to the right while the sine adds a wave of up to 3 units either way;
            // the last point is about (23, 3.4).
            const Point q{3 + i * 2.0, 21 - i * 1.6 + std::sin(i * 1.2) * 3};
            // The first two pieces are the thick wooden handle, the other eight the thinner lash.
            p.line(prev.x, prev.y, q.x, q.y, i < 3 ? 3 : 1.5, i < 3 ? kWood : a);
            // Without this step every piece would start at the handle's end and the lash would
            // become a fan.
            prev = q;
        }
    } else if (name == "tiara")
        p.poly({{3, 18}, {3, 10}, {8, 14}, {12, 5}, {16, 14}, {21, 10}, {21, 18}}, a),
            p.disc(12, 13, 2, rgb(255, 60, 140));
    else if (name == "crystal")
        p.poly({{12, 1}, {19, 9}, {12, 23}, {5, 9}}, a),
            p.poly({{12, 1}, {19, 9}, {12, 9}}, withAlpha(kWhite, 160));
    else if (name == "emblem")
        p.poly({{12, 1}, {21, 6}, {19, 18}, {12, 23}, {5, 18}, {3, 6}}, a), p.poly({{12, 6},
                                                                                    {14, 11},
                                                                                    {19, 11},
                                                                                    {15, 14},
                                                                                    {16, 19},
                                                                                    {12, 16},
                                                                                    {8, 19},
                                                                                    {9, 14},
                                                                                    {5, 11},
                                                                                    {10, 11}},
                                                                                   kWhite);
    // Menu and field glyphs
    else if (name == "arrow_up")
        p.poly({{12, 2}, {22, 12}, {16, 12}, {16, 22}, {8, 22}, {8, 12}, {2, 12}}, a);
    else if (name == "star")
        p.poly({{12, 1}, {15, 9}, {23, 9}, {17, 14}, {19, 22}, {12, 17}, {5, 22}, {7, 14}, {1, 9}, {9, 9}},
               a);
    else if (name == "bag")
        p.oval(12, 15, 9, 8, a), p.rect(8, 4, 8, 5, shade(a, 0.8)), p.line(7, 8, 17, 8, 2, kDark),
            p.disc(12, 15, 2.5, rgb(255, 220, 60));
    else if (name == "heart")
        p.disc(8, 9, 5, a), p.disc(16, 9, 5, a), p.poly({{3.3, 11}, {20.7, 11}, {12, 21}}, a),
            p.disc(7, 7, 1.5, kWhite);
    else if (name == "gear") {
        // Eight spokes, 45 degrees apart, reach radius 10. The body drawn over them has radius
        // 7.5, so only the outer 2.5 units show, as teeth.
        for (int i = 0; i < 8; ++i) {
            const double ang = i * kPi / 4;
            p.line(12, 12, 12 + std::cos(ang) * 10, 12 + std::sin(ang) * 10, 4, a);
        }
        p.disc(12, 12, 7.5, a), p.disc(12, 12, 3, kDark);
    } else if (name == "hourglass")
        p.rect(4, 2, 16, 2, kWood), p.rect(4, 20, 16, 2, kWood),
            p.poly({{6, 4}, {18, 4}, {12, 12}}, rgb(230, 240, 255)),
            p.poly({{12, 12}, {18, 20}, {6, 20}}, rgb(230, 240, 255)), p.poly({{9, 7}, {15, 7}, {12, 11}}, a),
            p.poly({{12, 15}, {16, 20}, {8, 20}}, a);
    else if (name == "flag")
        p.line(5, 2, 5, 22, 2, kWood), p.poly({{6, 3}, {21, 7}, {6, 12}}, a);
    else if (name == "bolt")
        p.poly({{14, 1}, {5, 13}, {11, 13}, {9, 23}, {19, 9}, {13, 9}}, a);
    else if (name == "speaker")
        p.rect(3, 9, 5, 6, a), p.poly({{8, 9}, {14, 3}, {14, 21}, {8, 15}}, a), p.ring(14, 12, 5, 6.5, a),
            p.ring(14, 12, 8, 9.5, a);
    else if (name == "bubble")
        p.oval(12, 10, 10, 8, a), p.poly({{6, 15}, {10, 17}, {4, 22}}, a), p.rect(7, 8, 2, 5, kWhite),
            p.rect(7, 12, 5, 1.5, kWhite), p.rect(13, 8, 1.5, 5, kWhite), p.rect(16, 8, 1.5, 5, kWhite);
    else if (name == "bird")
        p.oval(11, 13, 8, 6, a), p.disc(17, 8, 4, a), p.poly({{20, 7}, {24, 8}, {20, 10}}, rgb(255, 200, 60)),
            p.poly({{4, 12}, {10, 4}, {12, 12}}, shade(a, 0.8)), p.poly({{3, 13}, {0, 10}, {1, 16}}, a),
            p.disc(18, 7, 1, kDark);
    else if (name == "question") {
        // Ten steps of 27 degrees make three quarters of a circle around (12, 8): from the left at
        // (6.5, 8), over the top, down the right side to the bottom at (12, 13.5).
        for (int i = 0; i < 10; ++i) {
            const double a0 = kPi * (1.0 + i * 0.15), a1 = kPi * (1.0 + (i + 1) * 0.15);
            p.line(12 + std::cos(a0) * 5.5, 8 + std::sin(a0) * 5.5, 12 + std::cos(a1) * 5.5,
                   8 + std::sin(a1) * 5.5, 3, a);
        }
        // The stem begins exactly where the hook ends, so changing the arc's radius or centre
        // means moving this point as well.
        p.line(12, 13.5, 12, 16, 3, a), p.disc(12, 20.5, 2, a);
    } else if (name == "crown")
        p.poly({{2, 19}, {2, 7}, {7, 12}, {12, 4}, {17, 12}, {22, 7}, {22, 19}}, a),
            p.rect(2, 19, 20, 3, shade(a, 0.8)), p.disc(12, 14, 2, rgb(255, 60, 100));
    else if (name == "gamepad")
        p.oval(12, 13, 11, 7, a), p.rect(5, 12, 6, 2, kDark), p.rect(7, 10, 2, 6, kDark),
            p.disc(16, 11, 1.5, rgb(255, 80, 80)), p.disc(19, 14, 1.5, rgb(80, 200, 255));
    else if (name == "tap")
        p.ring(12, 8, 5, 6.5, withAlpha(a, 180)), p.rect(10, 7, 4, 12, rgb(250, 215, 180)),
            p.rect(8, 14, 9, 9, rgb(250, 215, 180));
    else if (name == "coin")
        p.disc(12, 12, 10, rgb(250, 200, 40)), p.ring(12, 12, 7, 8.5, rgb(200, 140, 20)),
            p.rect(11, 7, 2, 10, rgb(200, 140, 20));
    else if (name == "chest")
        p.rect(3, 9, 18, 12, kWood), p.oval(12, 9, 9, 5, shade(kWood, 1.2)), p.rect(3, 11, 18, 2, a),
            p.rect(10, 11, 4, 5, a);
    else if (name == "gift")
        p.rect(3, 10, 18, 12, a), p.rect(2, 7, 20, 4, shade(a, 1.2)), p.rect(11, 7, 2, 15, rgb(255, 230, 80)),
            p.ring(9, 5, 1.5, 3, rgb(255, 230, 80)), p.ring(15, 5, 1.5, 3, rgb(255, 230, 80));
    else if (name == "skull")
        p.disc(12, 10, 8, rgb(240, 240, 230)), p.rect(8, 16, 8, 5, rgb(240, 240, 230)),
            p.disc(9, 10, 2.5, kDark), p.disc(15, 10, 2.5, kDark);
    else if (name == "monster")
        p.oval(12, 15, 10, 8, a), p.poly({{6, 10}, {4, 2}, {10, 8}}, a),
            p.poly({{18, 10}, {20, 2}, {14, 8}}, a), p.disc(8, 14, 2.5, kWhite), p.disc(16, 14, 2.5, kWhite),
            p.disc(8.5, 14, 1, kDark), p.disc(16.5, 14, 1, kDark);
    else
        return false;
    // Reached from every branch that matched a name.
    return true;
}

}  // namespace assetgen
