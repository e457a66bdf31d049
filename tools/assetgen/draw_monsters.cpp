// The 99 monsters, a body plan per row of nine.

#include <cmath>

#include "styles.hpp"

namespace assetgen {

namespace {

// Monster kinds come nine to a row: six common, then uncommon, rare and very rare. Each row has
// its own body plan; within a row the colour moves on and rarer kinds grow and wear more finery.
constexpr int kKindsPerRow = 9;

// Body plans draw straight on the caller's canvas in units around the body's centre, with v
// growing downwards. At s = 1 one unit is one pixel, so X, Y and S must wrap every coordinate or
// length that should grow with the monster. drawMonster fills the fields by position, so their
// order matters.
struct Monster {
    Canvas& c;
    double cx, cy, s;  // centre of the body and scale (1 = fills the picture)
    Rgba main, dark, light;
    Rng rng;
    int variety;  // 0..8 within the row

    double X(double u) const { return cx + u * s; }
    double Y(double v) const { return cy + v * s; }
    double S(double d) const { return d * s; }

    // gap runs from centre to centre. The iris sits 0.3 r to the right, so the monster looks that
    // way; 0.3 + 0.55 = 0.85 of r keeps it inside the white.
    void eyes(double u, double v, double gap, double r, Rgba iris = rgb(20, 15, 25)) {
        for (double e : {-gap / 2, gap / 2}) {
            c.fillCircle(X(u + e), Y(v), S(r), rgb(255, 255, 250));
            c.fillCircle(X(u + e + r * 0.3), Y(v), S(r * 0.55), iris);
        }
    }
    // Each horn is a triangle with a base 4 units wide, measured inwards from spread, and a tip
    // that leans out by 0.4 of len. With spread 9 and len 14 the right base runs from 5 to 9 and
    // the tip is at 14.6. A spread below 4 would make the bases cross.
    void horns(double u, double v, double spread, double len, Rgba colour) {
        c.fillPolygon(
            {{X(u - spread), Y(v)}, {X(u - spread - len * 0.4), Y(v - len)}, {X(u - spread + 4), Y(v)}},
            colour);
        c.fillPolygon(
            {{X(u + spread), Y(v)}, {X(u + spread + len * 0.4), Y(v - len)}, {X(u + spread - 4), Y(v)}},
            colour);
    }
    // Both wings grow from the one point (u, v), mirrored in u. The plans call this before drawing
    // the body, which then hides the joint. Span 30 puts the tips 30 units out and 24 up.
    void wings(double u, double v, double span, Rgba colour) {
        c.fillPolygon({{X(u), Y(v)},
                       {X(u - span), Y(v - span * 0.8)},
                       {X(u - span * 0.7), Y(v + span * 0.1)},
                       {X(u - span * 0.3), Y(v + span * 0.2)}},
                      colour);
        c.fillPolygon({{X(u), Y(v)},
                       {X(u + span), Y(v - span * 0.8)},
                       {X(u + span * 0.7), Y(v + span * 0.1)},
                       {X(u + span * 0.3), Y(v + span * 0.2)}},
                      colour);
    }
};

void fairy(Monster& m) {
    m.wings(0, -6, 30, withAlpha(m.light, 150));
    m.c.fillEllipse(m.X(0), m.Y(12), m.S(12), m.S(16), m.main);
    m.c.fillCircle(m.X(2), m.Y(-14), m.S(14), rgb(240, 200, 170));
    m.c.fillPolygon({{m.X(-12), m.Y(-16)}, {m.X(-22), m.Y(-24)}, {m.X(-10), m.Y(-10)}}, rgb(240, 200, 170));
    m.c.fillEllipse(m.X(2), m.Y(-22), m.S(14), m.S(7), m.dark);
    m.eyes(6, -12, 9, 3);
    // Varieties 1, 4 and 7 hold a hammer. The comma joins handle and head into one statement, so
    // both depend on the if; a semicolon there would give every fairy the head.
    if (m.variety % 3 == 1)
        m.c.line(m.X(14), m.Y(10), m.X(24), m.Y(-14), m.S(3), rgb(120, 80, 40)),
            m.c.fillRect(m.X(20), m.Y(-20), m.S(10), m.S(10), rgb(200, 200, 210));
    if (m.variety % 3 == 2) m.c.fillCircle(m.X(16), m.Y(8), m.S(6), rgb(240, 200, 170));
}

void slime(Monster& m) {
    // The polygon gives the leaning peak and the flat foot, and the ellipse in the same colour
    // rounds the sides, so the two read as one blob.
    m.c.fillPolygon({{m.X(-30), m.Y(24)},
                     {m.X(30), m.Y(24)},
                     {m.X(24), m.Y(0)},
                     {m.X(6), m.Y(-26)},
                     {m.X(-2), m.Y(-30)},
                     {m.X(-22), m.Y(-2)}},
                    m.main);
    m.c.fillEllipse(m.X(0), m.Y(6), m.S(30), m.S(20), m.main);
    m.c.fillEllipse(m.X(-12), m.Y(-4), m.S(6), m.S(9), withAlpha(m.light, 200));
    m.eyes(4, 2, 16, 5);
    m.c.line(m.X(-4), m.Y(14), m.X(12), m.Y(14), m.S(3), m.dark);
    if (m.variety % 3 == 2) m.c.fillRect(m.X(-30), m.Y(20), m.S(60), m.S(4), m.dark);
}

// A side view facing right, hence the single eye. The legs go on after the body and the head after
// the legs, so each later part overlaps the one before.
void beast(Monster& m) {
    m.c.fillEllipse(m.X(-6), m.Y(4), m.S(28), m.S(18), m.main);
    for (double u : {-26.0, -14.0, 6.0, 16.0}) m.c.fillRect(m.X(u), m.Y(16), m.S(7), m.S(16), m.dark);
    m.c.fillCircle(m.X(22), m.Y(-8), m.S(15), m.main);
    m.c.fillEllipse(m.X(32), m.Y(-2), m.S(8), m.S(6), m.light);
    m.c.fillCircle(m.X(12), m.Y(-22), m.S(5), m.dark);
    m.c.fillCircle(m.X(28), m.Y(-22), m.S(5), m.dark);
    m.c.line(m.X(-32), m.Y(0), m.X(-42), m.Y(-14), m.S(4), m.dark);
    m.c.fillCircle(m.X(26), m.Y(-11), m.S(2.5), rgb(20, 15, 25));
    if (m.variety % 3 == 1)
        m.c.fillPolygon({{m.X(36), m.Y(2)}, {m.X(40), m.Y(12)}, {m.X(32), m.Y(4)}}, rgb(255, 255, 240));
}

// The bones use the light colour, which leaves main for the points in the eye sockets and the
// hooked pole of varieties 1, 4 and 7.
void undead(Monster& m) {
    for (int i = 0; i < 4; ++i) m.c.line(m.X(-14), m.Y(6 + i * 6), m.X(14), m.Y(6 + i * 6), m.S(3), m.light);
    m.c.line(m.X(0), m.Y(0), m.X(0), m.Y(32), m.S(4), m.light);
    m.c.line(m.X(-6), m.Y(32), m.X(-10), m.Y(44), m.S(4), m.light);
    m.c.line(m.X(6), m.Y(32), m.X(10), m.Y(44), m.S(4), m.light);
    m.c.fillCircle(m.X(0), m.Y(-16), m.S(16), m.light);
    m.c.fillRect(m.X(-8), m.Y(-4), m.S(16), m.S(8), m.light);
    m.c.fillCircle(m.X(-6), m.Y(-16), m.S(5), m.dark);
    m.c.fillCircle(m.X(7), m.Y(-16), m.S(5), m.dark);
    m.c.fillCircle(m.X(-6), m.Y(-16), m.S(2), m.main);
    m.c.fillCircle(m.X(7), m.Y(-16), m.S(2), m.main);
    // Dark gaps at u = -7, -3, 1 and 5, each 2 wide, split the lower half of the jaw into teeth.
    // They stay inside the jaw, which spans -8 to 8.
    for (int i = 0; i < 4; ++i) m.c.fillRect(m.X(-7 + i * 4), m.Y(0), m.S(2), m.S(4), m.dark);
    if (m.variety % 3 == 1)
        m.c.line(m.X(18), m.Y(30), m.X(18), m.Y(-20), m.S(3), m.main),
            m.c.line(m.X(18), m.Y(-20), m.X(28), m.Y(-10), m.S(3), m.main);
}

void ghost(Monster& m) {
    // The outline is one closed path: up the left side, over the head, down the right side and
    // back along the hem. Points must be added in that order or the polygon crosses itself.
    std::vector<Point> sheet{{m.X(-24), m.Y(30)}, {m.X(-24), m.Y(-6)}};
    for (int i = 0; i <= 12; ++i) {
        // The half turn runs from left to right: a = 0 gives u = -24, the middle gives the crown
        // at v = -32, and the last step gives u = 24.
        const double a = 3.14159 * i / 12;
        sheet.push_back({m.X(-24 * std::cos(a)), m.Y(-6 - 26 * std::sin(a))});
    }
    sheet.push_back({m.X(24), m.Y(30)});
    // Counting down walks the hem from right to left, u = 20, 12, 4 and on to -20, with v
    // switching between 22 and 34 for the ragged edge.
    for (int i = 5; i >= 0; --i) sheet.push_back({m.X(-24 + i * 8 + 4), m.Y(i % 2 ? 22 : 34)});
    m.c.fillPolygon(sheet, withAlpha(m.main, 220));
    m.c.fillEllipse(m.X(-8), m.Y(-12), m.S(5), m.S(8), m.dark);
    m.c.fillEllipse(m.X(8), m.Y(-12), m.S(5), m.S(8), m.dark);
    m.c.fillEllipse(m.X(0), m.Y(6), m.S(6), m.S(4), m.dark);
    m.c.glow(m.X(0), m.Y(0), m.S(36), withAlpha(m.light, 70));
}

void crab(Monster& m) {
    m.c.fillEllipse(m.X(0), m.Y(8), m.S(26), m.S(16), m.main);
    // side flips u only, so one set of numbers draws both claws and all six legs. Anything added
    // here must multiply its whole u by side to stay symmetrical.
    for (double side : {-1.0, 1.0}) {
        m.c.line(m.X(side * 20), m.Y(4), m.X(side * 32), m.Y(-14), m.S(5), m.dark);
        m.c.fillCircle(m.X(side * 34), m.Y(-20), m.S(9), m.main);
        m.c.fillPolygon({{m.X(side * 34), m.Y(-22)}, {m.X(side * 46), m.Y(-32)}, {m.X(side * 40), m.Y(-16)}},
                        m.light);
        for (int i = 0; i < 3; ++i)
            m.c.line(m.X(side * (8 + i * 6)), m.Y(18), m.X(side * (14 + i * 8)), m.Y(32), m.S(3), m.dark);
    }
    // The stalks end at u = -8 and 8, v = -18, exactly where the eyes with gap 16 are centred.
    // Move both together.
    m.c.line(m.X(-6), m.Y(-6), m.X(-8), m.Y(-18), m.S(2), m.dark);
    m.c.line(m.X(6), m.Y(-6), m.X(8), m.Y(-18), m.S(2), m.dark);
    m.eyes(0, -18, 16, 4);
}

void eyeball(Monster& m) {
    m.wings(0, -4, 40, withAlpha(m.dark, 230));
    // The tentacles start inside the ball, the outermost at (-12, 16), 20 units from the centre
    // against a radius of 24, so the ball drawn next covers their tops.
    for (int i = 0; i < 4; ++i)
        m.c.line(m.X(-12 + i * 8), m.Y(16), m.X(-16 + i * 10), m.Y(40), m.S(4), m.dark);
    m.c.fillCircle(m.X(0), m.Y(0), m.S(24), rgb(250, 245, 235));
    m.c.fillCircle(m.X(4), m.Y(0), m.S(12), m.main);
    m.c.fillCircle(m.X(6), m.Y(0), m.S(6), rgb(15, 10, 15));
    m.c.fillCircle(m.X(0), m.Y(-5), m.S(3), rgb(255, 255, 255));
    // The veins stop at u = -12, short of the iris, whose left edge is at 4 - 12 = -8.
    for (int i = 0; i < 3; ++i)
        m.c.line(m.X(-22), m.Y(-6 + i * 6), m.X(-12), m.Y(-4 + i * 4), m.S(1.5), rgb(220, 40, 40));
}

void lizard(Monster& m) {
    m.c.line(m.X(-10), m.Y(20), m.X(-38), m.Y(30), m.S(8), m.main);
    m.c.fillEllipse(m.X(-2), m.Y(6), m.S(16), m.S(22), m.main);
    m.c.fillEllipse(m.X(0), m.Y(10), m.S(9), m.S(14), m.light);
    m.c.fillEllipse(m.X(12), m.Y(-22), m.S(16), m.S(10), m.main);
    // Each back spike sits 5 units right of and 8 below the last, following the curve of the back.
    for (int i = 0; i < 4; ++i)
        m.c.fillPolygon({{m.X(-16 + i * 5), m.Y(-6 + i * 8)},
                         {m.X(-24 + i * 5), m.Y(-4 + i * 8)},
                         {m.X(-16 + i * 5), m.Y(2 + i * 8)}},
                        m.dark);
    m.c.fillRect(m.X(-10), m.Y(24), m.S(7), m.S(12), m.dark);
    m.c.fillRect(m.X(4), m.Y(24), m.S(7), m.S(12), m.dark);
    m.c.fillCircle(m.X(16), m.Y(-26), m.S(3), rgb(255, 220, 40));
    m.c.line(m.X(14), m.Y(6), m.X(30), m.Y(-6), m.S(4), m.dark);
    // Odd varieties hold a weapon that starts at (30, -6), the point where the arm ends.
    if (m.variety % 2) m.c.line(m.X(30), m.Y(-6), m.X(38), m.Y(-36), m.S(3), rgb(210, 210, 220));
}

void hound(Monster& m) {
    m.c.fillEllipse(m.X(-8), m.Y(8), m.S(26), m.S(15), m.main);
    for (double u : {-26.0, -16.0, 4.0, 12.0}) m.c.fillRect(m.X(u), m.Y(16), m.S(6), m.S(18), m.dark);
    // Varieties 0 to 2 have one head, the rest three. With three, v is -22, -10 and 2 and u is 16,
    // 22 and 16, so the middle head is where the single one would be.
    const int heads = m.variety >= 3 ? 3 : 1;
    for (int i = 0; i < heads; ++i) {
        const double v = heads == 1 ? -10 : -22 + i * 12, u = 22 - (heads == 1 ? 0 : std::abs(i - 1) * 6);
        m.c.fillEllipse(m.X(u), m.Y(v), m.S(12), m.S(9), m.main);
        m.c.fillRect(m.X(u + 6), m.Y(v - 2), m.S(10), m.S(7), m.main);
        m.c.fillPolygon({{m.X(u - 6), m.Y(v - 6)}, {m.X(u - 2), m.Y(v - 16)}, {m.X(u + 2), m.Y(v - 6)}},
                        m.dark);
        m.c.fillCircle(m.X(u + 2), m.Y(v - 2), m.S(2), rgb(255, 60, 40));
    }
    m.c.line(m.X(-32), m.Y(4), m.X(-44), m.Y(-8), m.S(5), m.light);
}

void imp(Monster& m) {
    m.wings(0, -6, 34, withAlpha(m.dark, 230));
    // The tail goes on before the body, which hides its root, and ends at (26, 30) on the base of
    // the barb.
    m.c.line(m.X(4), m.Y(20), m.X(26), m.Y(30), m.S(3), m.dark);
    m.c.fillPolygon({{m.X(26), m.Y(26)}, {m.X(34), m.Y(32)}, {m.X(26), m.Y(36)}}, m.dark);
    m.c.fillEllipse(m.X(0), m.Y(10), m.S(14), m.S(16), m.main);
    m.c.fillCircle(m.X(0), m.Y(-16), m.S(14), m.main);
    // At v = -26 the head is still almost 10 units wide to each side, so the horn bases, 5 to 9
    // out, rest on it without a gap.
    m.horns(0, -26, 9, 14, m.light);
    m.eyes(2, -16, 10, 3.5, rgb(220, 30, 30));
    m.c.line(m.X(-4), m.Y(-6), m.X(8), m.Y(-6), m.S(2), m.dark);
}

void elemental(Monster& m) {
    m.c.glow(m.X(0), m.Y(0), m.S(46), withAlpha(m.light, 150));
    std::vector<Point> flame;
    for (int i = 0; i < 16; ++i) {
        const double a = 3.14159 * 2 * i / 16;
        // Odd points dip to 22 and even ones reach 34, with 6 more for every fourth, so the
        // longest spikes, 40, point up, right, down and left. The factor 0.8 below narrows the
        // flame.
        const double r = (i % 2 ? 22 : 34) + (i % 4 == 0 ? 6 : 0);
        flame.push_back({m.X(std::sin(a) * r * 0.8), m.Y(-std::cos(a) * r + 4)});
    }
    m.c.fillPolygon(flame, withAlpha(m.main, 230));
    m.c.fillEllipse(m.X(0), m.Y(6), m.S(14), m.S(18), withAlpha(m.light, 230));
    m.eyes(0, 0, 12, 3.5);
}

using BodyPlan = void (*)(Monster&);
// The position here picks the plan for each block of nine kinds, so reordering changes existing
// monsters.
constexpr BodyPlan kRows[] = {fairy,   slime,  beast, undead, ghost,    crab,
                              eyeball, lizard, hound, imp,    elemental};
// Base hue of each row, read with the same index as kRows. A plan added there needs a hue here, or
// the lookup runs past the end.
constexpr double kRowHue[] = {100, 200, 30, 60, 260, 10, 320, 150, 230, 0, 45};

}  // namespace

// enemy_NNN: kind NNN - 1.
void drawMonster(Canvas& c, const ManifestEntry& e) {
    // Numbers count from 1, and a missing one counts as 1. Number 36 becomes kind 35: row 3,
    // undead, variety 8, rarity 3. Number 100 wraps round to the first row.
    const int kind = (e.numbers.empty() ? 1 : e.numbers[0]) - 1;
    const int row = (kind / kKindsPerRow) % static_cast<int>(std::size(kRows));
    const int variety = kind % kKindsPerRow;
    const int rarity = variety < 6 ? 0 : variety - 5;  // 0 common .. 3 very rare
    const double hue = kRowHue[row] + variety * 41;
    // The body units are laid out for a picture 96 wide. There a common monster gets scale 0.72
    // and a very rare one 0.99.
    const double scale = c.width() / 96.0 * (0.72 + 0.09 * rarity);
    const Rgba main = hsv(hue, 0.65, 0.85);
    Monster m{c,      c.width() / 2.0,     c.height() / 2.0 + 4 * scale, scale,
              main,   hsv(hue, 0.7, 0.45), hsv(hue + 20, 0.35, 1.0),     Rng(hashName(e.name)),
              variety};
    // The halo has to come before the body, or it would wash over it.
    if (rarity >= 2)
        c.glow(m.cx, m.cy, c.width() * 0.5, rarity == 3 ? rgb(255, 210, 80, 170) : rgb(190, 160, 255, 140));
    kRows[row](m);
    // The body is outlined before the finery goes on, so the finery needs the second pass below.
    c.outline(rgb(20, 15, 25));
    if (rarity >= 1) {
        // Finery: a silver mark for the uncommon, gold horns for the rare, a crown for the rarest.
        const Rgba metal = rarity == 1 ? rgb(220, 225, 240) : rgb(255, 210, 60);
        if (rarity == 1)
            c.fillPolygon({{m.X(-4), m.Y(-38)}, {m.X(0), m.Y(-46)}, {m.X(4), m.Y(-38)}, {m.X(0), m.Y(-34)}},
                          metal);
        // A rare imp wears these above its own pair, which sits lower at v = -26.
        if (rarity == 2) m.horns(0, -34, 10, 12, metal);
        if (rarity == 3) {
            // The top point at v = -50 leaves little room: in a 96 by 96 picture it lands at y =
            // 48 + 3.96 - 49.5, about 2.5. A taller crown would be cut off.
            c.fillPolygon({{m.X(-12), m.Y(-34)},
                           {m.X(-12), m.Y(-46)},
                           {m.X(-6), m.Y(-40)},
                           {m.X(0), m.Y(-50)},
                           {m.X(6), m.Y(-40)},
                           {m.X(12), m.Y(-46)},
                           {m.X(12), m.Y(-34)}},
                          metal);
            c.fillCircle(m.X(0), m.Y(-39), m.S(2.5), rgb(230, 30, 80));
            // Seeding from the name keeps the sparkles the same from run to run, and the xor gives
            // them a different seed from the monster's own generator.
            Rng sparkle(hashName(e.name) ^ 0x5bd1e995u);
            for (int i = 0; i < 6; ++i) {
                const double x = sparkle.unit() * c.width(), y = sparkle.unit() * c.height() * 0.8;
                c.line(x - 3, y, x + 3, y, 1.5, rgb(255, 255, 220));
                c.line(x, y - 3, x, y + 3, 1.5, rgb(255, 255, 220));
            }
        }
        c.outline(rgb(20, 15, 25));
    }
}

}  // namespace assetgen
