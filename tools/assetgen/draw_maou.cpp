// The nine demon lords and the time-attack boss.

#include <cmath>

#include "styles.hpp"

namespace assetgen {

namespace {

// Demon lords face right, towards the companions. Coordinates below are in a 240 x 300 frame and
// scaled to the picture.
struct Lord {
    Canvas& c;
    // Picture size divided by 240 and by 300, so at 240 x 300 both are 1 and the numbers in the
    // drawers are pixels.
    double sx, sy;
    // X and Y have no offset, so the drawers also use them to scale widths and heights, as in the
    // fillRect calls.
    double X(double u) const { return u * sx; }
    double Y(double v) const { return v * sy; }
    // Radii and thicknesses use the mean of both scales, so a circle stays round when the picture
    // is stretched. At 480 x 300 the scales are 2 and 1, and a radius of 30 becomes 45.
    double S(double d) const { return d * (sx + sy) / 2; }

    // Called first by each lord, because drawing blends over what is there: later it would tint
    // the figure. The colour's alpha sets its strength at the centre.
    void aura(Rgba colour) { c.glow(X(120), Y(160), S(150), colour); }
    // The hem is twice as wide as the shoulders: the default 70 runs from 85 to 155 at the top and
    // from 50 to 190 at the bottom. A width over 120 would leave the frame.
    void robe(Rgba colour, double top = 110, double width = 70) {
        c.fillPolygon({{X(120 - width / 2), Y(top)},
                       {X(120 + width / 2), Y(top)},
                       {X(120 + width), Y(290)},
                       {X(120 - width), Y(290)}},
                      colour);
        // A darker fold over the same shoulders, narrowing to 16 at the hem.
        c.fillPolygon({{X(120 - width / 2), Y(top)},
                       {X(120 + width / 2), Y(top)},
                       {X(120 + 8), Y(290)},
                       {X(120 - 8), Y(290)}},
                      shade(colour, 0.7));
    }
    // Both eyes sit right of where a front view would have them, which turns the face to the
    // right. With r = 30 at u = 120 they span 114 to 127.5 and 130.5 to 144, each a triangle
    // pointing right.
    void head(double u, double v, double r, Rgba skin, Rgba eyes) {
        c.fillCircle(X(u), Y(v), S(r), skin);
        c.fillPolygon(
            {{X(u - r * 0.2), Y(v - r * 0.1)}, {X(u + r * 0.25), Y(v)}, {X(u - r * 0.2), Y(v + r * 0.15)}},
            eyes);
        c.fillPolygon(
            {{X(u + r * 0.35), Y(v - r * 0.1)}, {X(u + r * 0.8), Y(v)}, {X(u + r * 0.35), Y(v + r * 0.15)}},
            eyes);
        // Centred between the eyes and drawn last, so it tints the skin round them. It replaces
        // the alpha of the eye colour with 110.
        c.glow(X(u + r * 0.3), Y(v), S(r * 0.9), withAlpha(eyes, 110));
    }
    // The spread is half the distance between the two bases; each tip goes out by 0.6 of the
    // length and up by all of it. For (120, 62), spread 18 and length 40, the left horn starts at
    // (102, 62) and ends at (78, 22).
    void horns(double u, double v, double spread, double len, Rgba colour) {
        c.fillPolygon({{X(u - spread), Y(v)},
                       {X(u - spread - len * 0.6), Y(v - len)},
                       {X(u - spread + len * 0.15), Y(v - len * 0.2)}},
                      colour);
        c.fillPolygon({{X(u + spread), Y(v)},
                       {X(u + spread + len * 0.6), Y(v - len)},
                       {X(u + spread - len * 0.15), Y(v - len * 0.2)}},
                      colour);
    }
    // Call it before the body, which then hides the roots of the wings. The span is measured from
    // the middle at 120, so 118 just fits the frame.
    void wings(double span, Rgba colour) {
        for (double side : {-1.0, 1.0}) {
            std::vector<Point> w{{X(120 + side * 20), Y(120)}, {X(120 + side * span), Y(40)}};
            // Walks back from the wing's tip to the body, switching between heights 140 and 170
            // for a jagged lower edge. With span 118 the points lie 118, 94.4, 70.8 and 47.2 from
            // the middle. They must stay in this order or the outline crosses itself.
            for (int i = 0; i < 4; ++i)
                w.push_back({X(120 + side * (span - i * span / 5)), Y(i % 2 ? 170 : 140)});
            w.push_back({X(120 + side * 25), Y(190)});
            c.fillPolygon(w, colour);
        }
    }
    // The point (u, v) is inside the flame: the tip is 1.6 r above it and the base 0.6 r below.
    // The halo goes first and the pale core last.
    void flame(double u, double v, double r, Rgba colour) {
        c.glow(X(u), Y(v), S(r * 1.8), withAlpha(colour, 160));
        c.fillPolygon({{X(u - r), Y(v + r * 0.6)},
                       {X(u - r * 0.5), Y(v - r * 0.6)},
                       {X(u), Y(v - r * 1.6)},
                       {X(u + r * 0.5), Y(v - r * 0.6)},
                       {X(u + r), Y(v + r * 0.6)}},
                      colour);
        c.fillEllipse(X(u), Y(v + r * 0.1), S(r * 0.5), S(r * 0.6), rgb(255, 255, 220));
    }
};

void timeLord(Lord& l) {
    l.aura(rgb(120, 160, 255, 120));
    // Drawn before the head, so it reads as a halo behind it.
    l.c.ring(l.X(120), l.Y(62), l.S(44), l.S(50), rgb(250, 220, 90));
    l.robe(rgb(40, 50, 130));
    l.c.fillCircle(l.X(120), l.Y(180), l.S(34), rgb(250, 240, 200));
    l.c.ring(l.X(120), l.Y(180), l.S(30), l.S(34), rgb(200, 160, 40));
    // Angles run clockwise from the top, with the cosine subtracted because y points down: mark 0
    // is at (120, 155) and mark 3 at (145, 180).
    for (int i = 0; i < 12; ++i) {
        const double a = i * 3.14159 / 6;
        l.c.fillCircle(l.X(120 + std::sin(a) * 25), l.Y(180 - std::cos(a) * 25), l.S(2), rgb(40, 40, 60));
    }
    // The long hand points straight up and the shorter one a little before four.
    l.c.line(l.X(120), l.Y(180), l.X(120), l.Y(156), l.S(4), rgb(40, 40, 60));
    l.c.line(l.X(120), l.Y(180), l.X(138), l.Y(188), l.S(4), rgb(40, 40, 60));
    l.head(120, 80, 30, rgb(200, 200, 230), rgb(120, 230, 255));
    l.c.line(l.X(200), l.Y(290), l.X(200), l.Y(100), l.S(6), rgb(200, 160, 40));
    // Two triangles touching at (200, 95) form an hourglass, and the lower one covers the top of
    // the staff.
    l.c.fillPolygon({{l.X(184), l.Y(70)}, {l.X(216), l.Y(70)}, {l.X(200), l.Y(95)}}, rgb(160, 220, 255));
    l.c.fillPolygon({{l.X(184), l.Y(120)}, {l.X(216), l.Y(120)}, {l.X(200), l.Y(95)}}, rgb(250, 220, 120));
}

void darkFlame(Lord& l) {
    l.aura(rgb(160, 60, 220, 120));
    l.robe(rgb(80, 30, 110));
    // The belt spans 85 to 155, the same as the robe's default shoulders, so it must change with
    // them.
    l.c.fillRect(l.X(85), l.Y(110), l.X(70), l.Y(14), rgb(200, 170, 60));
    l.head(120, 80, 30, rgb(150, 130, 170), rgb(255, 80, 200));
    l.horns(120, 62, 18, 40, rgb(40, 20, 40));
    l.flame(40, 170, 24, rgb(180, 80, 255));
    l.flame(200, 160, 28, rgb(180, 80, 255));
}

void axeGiant(Lord& l) {
    l.aura(rgb(220, 140, 60, 110));
    l.robe(rgb(120, 80, 50), 105, 90);
    l.c.fillRect(l.X(70), l.Y(120), l.X(100), l.Y(70), rgb(150, 150, 160));
    l.c.frameRect(l.X(70), l.Y(120), l.X(100), l.Y(70), l.S(6), l.S(4), rgb(90, 90, 100));
    l.head(120, 78, 32, rgb(190, 140, 110), rgb(255, 200, 40));
    // The helmet comes after the head to cover the crown of it, and before the horns, whose bases
    // lie on it.
    l.c.fillEllipse(l.X(120), l.Y(60), l.S(34), l.S(18), rgb(110, 110, 120));
    l.horns(120, 56, 26, 36, rgb(240, 230, 210));
    l.c.line(l.X(210), l.Y(290), l.X(196), l.Y(60), l.S(8), rgb(100, 60, 30));
    // The blade's left edge follows the leaning shaft; its right edge at 238 is almost at the
    // frame.
    l.c.fillPolygon({{l.X(196), l.Y(70)}, {l.X(238), l.Y(50)}, {l.X(238), l.Y(130)}, {l.X(198), l.Y(110)}},
                    rgb(200, 205, 220));
}

void twins(Lord& l) {
    l.aura(rgb(200, 120, 255, 100));
    l.robe(rgb(90, 60, 120), 110, 90);
    // The heads stand 35 either side of the middle with radius 28, which leaves a gap of 14
    // between them.
    l.head(85, 85, 28, rgb(240, 120, 100), rgb(255, 230, 60));
    l.head(155, 85, 28, rgb(120, 170, 240), rgb(200, 255, 255));
    l.horns(85, 66, 14, 26, rgb(160, 30, 20));
    l.horns(155, 66, 14, 26, rgb(40, 80, 160));
    l.flame(30, 190, 22, rgb(255, 110, 30));
    l.c.glow(l.X(210), l.Y(190), l.S(40), rgb(150, 230, 255, 170));
    l.c.fillPolygon({{l.X(210), l.Y(160)}, {l.X(226), l.Y(190)}, {l.X(210), l.Y(220)}, {l.X(194), l.Y(190)}},
                    rgb(200, 245, 255));
}

void brute(Lord& l) {
    l.aura(rgb(255, 80, 40, 110));
    // Built from ellipses in place of a robe. The legs start at 230, above the belly's lower end
    // at 240, so they join it without a gap.
    l.c.fillEllipse(l.X(120), l.Y(170), l.S(80), l.S(70), rgb(190, 50, 40));
    l.c.fillEllipse(l.X(120), l.Y(180), l.S(40), l.S(40), rgb(220, 90, 70));
    l.c.fillRect(l.X(80), l.Y(230), l.X(30), l.Y(60), rgb(120, 30, 30));
    l.c.fillRect(l.X(130), l.Y(230), l.X(30), l.Y(60), rgb(120, 30, 30));
    l.c.fillCircle(l.X(36), l.Y(200), l.S(28), rgb(190, 50, 40));
    l.c.fillCircle(l.X(206), l.Y(200), l.S(28), rgb(190, 50, 40));
    l.head(120, 82, 30, rgb(200, 60, 50), rgb(255, 240, 80));
    l.horns(120, 60, 22, 44, rgb(240, 230, 200));
    // A single tusk within the face, so it has to come after the head.
    l.c.fillPolygon({{l.X(128), l.Y(100)}, {l.X(134), l.Y(86)}, {l.X(140), l.Y(100)}}, rgb(255, 255, 240));
}

void leviathan(Lord& l) {
    l.aura(rgb(40, 200, 220, 110));
    for (int i = 0; i < 5; ++i) {
        const double y = 290 - i * 10;
        l.c.fillEllipse(l.X(40 + i * 40), l.Y(y), l.S(30), l.S(12), rgb(60, 140, 230, 200));
    }
    // This is the curve's point at t = 0, which is why the loop starts at 1.
    Point prev{l.X(40), l.Y(260)};
    for (int i = 1; i <= 24; ++i) {
        const double t = i / 24.0;
        // The body climbs from 260 to 80 while a sine sways it by up to 30 to each side. The
        // segments thin from about 43 to 24, and their round ends close the joints. The last
        // point, near (202, 80), lies under the head drawn next.
        const Point p{l.X(40 + 150 * t + std::sin(t * 9) * 30), l.Y(260 - 180 * t)};
        l.c.line(prev.x, prev.y, p.x, p.y, l.S(44 - 20 * t), rgb(30, 150, 150));
        prev = p;
    }
    l.c.fillEllipse(l.X(182), l.Y(70), l.S(36), l.S(24), rgb(30, 150, 150));
    l.c.fillPolygon({{l.X(200), l.Y(62)}, {l.X(236), l.Y(80)}, {l.X(200), l.Y(90)}}, rgb(20, 110, 110));
    l.c.fillPolygon({{l.X(160), l.Y(52)}, {l.X(150), l.Y(12)}, {l.X(176), l.Y(46)}}, rgb(250, 200, 60));
    l.c.fillCircle(l.X(196), l.Y(64), l.S(6), rgb(255, 240, 80));
    // The fins step 24 right and 30 up in a straight line and don't follow the sine, so a change
    // to the body's curve means placing them again.
    for (int i = 0; i < 5; ++i)
        l.c.fillPolygon({{l.X(70 + i * 24), l.Y(200 - i * 30)},
                         {l.X(60 + i * 24), l.Y(176 - i * 30)},
                         {l.X(86 + i * 24), l.Y(192 - i * 30)}},
                        rgb(250, 200, 60));
}

void diablo(Lord& l) {
    l.aura(rgb(140, 0, 40, 150));
    l.wings(118, rgb(30, 10, 30));
    l.robe(rgb(20, 15, 25), 100, 80);
    // Six strands start on the robe and end at 298, below its hem at 290. The sine of the index
    // gives each a fixed, uneven shift of at most 10.
    for (int i = 0; i < 6; ++i) {
        const double t = i / 5.0;
        l.c.line(l.X(80 + 80 * t), l.Y(260), l.X(50 + 140 * t + std::sin(i) * 10), l.Y(298), l.S(8),
                 rgb(60, 10, 40));
    }
    l.head(120, 76, 32, rgb(40, 30, 40), rgb(255, 40, 40));
    // A fixed seed puts the eyes on the robe in the same places on each build, whatever the entry
    // is called. Each eye takes two numbers, across and then down, so one more draw in the loop
    // would move the eyes that follow.
    Rng rng(hashName("diablo"));
    for (int i = 0; i < 7; ++i) {
        const double u = 90 + rng.unit() * 60, v = 130 + rng.unit() * 100;
        l.c.fillEllipse(l.X(u), l.Y(v), l.S(8), l.S(5), rgb(255, 230, 200));
        l.c.fillCircle(l.X(u + 1), l.Y(v), l.S(3), rgb(220, 20, 30));
    }
    l.horns(120, 52, 20, 44, rgb(120, 20, 40));
}

void princessLord(Lord& l) {
    l.aura(rgb(255, 100, 200, 120));
    l.wings(112, rgb(90, 30, 80));
    l.c.fillPolygon({{l.X(96), l.Y(110)}, {l.X(144), l.Y(110)}, {l.X(200), l.Y(292)}, {l.X(40), l.Y(292)}},
                    rgb(220, 60, 150));
    // Each band is 10 shorter than the one above and starts 5 further in, which keeps them centred
    // on 120: 50 to 190 first, 65 to 175 last.
    for (int i = 0; i < 4; ++i)
        l.c.fillRect(l.X(50 + i * 5), l.Y(250 + i * 10), l.X(140 - i * 10), l.Y(4), rgb(40, 10, 40));
    // The side locks go before the head, which covers their inner edges; the hair on top goes
    // after it, and the crown over that.
    l.c.fillRect(l.X(82), l.Y(76), l.X(14), l.Y(90), rgb(250, 210, 120));
    l.c.fillRect(l.X(144), l.Y(76), l.X(14), l.Y(90), rgb(250, 210, 120));
    l.head(120, 82, 28, rgb(250, 220, 210), rgb(200, 0, 120));
    l.c.fillEllipse(l.X(120), l.Y(62), l.S(30), l.S(14), rgb(250, 210, 120));
    l.c.fillPolygon({{l.X(96), l.Y(52)},
                     {l.X(96), l.Y(24)},
                     {l.X(108), l.Y(40)},
                     {l.X(120), l.Y(16)},
                     {l.X(132), l.Y(40)},
                     {l.X(144), l.Y(24)},
                     {l.X(144), l.Y(52)}},
                    rgb(255, 210, 60));
    l.c.fillCircle(l.X(120), l.Y(38), l.S(5), rgb(255, 40, 140));
    l.c.line(l.X(196), l.Y(250), l.X(206), l.Y(120), l.S(5), rgb(40, 10, 40));
    l.c.fillCircle(l.X(206), l.Y(112), l.S(11), rgb(255, 80, 180));
}

void ancient(Lord& l) {
    l.aura(rgb(120, 220, 80, 110));
    l.c.fillPolygon({{l.X(80), l.Y(100)}, {l.X(160), l.Y(100)}, {l.X(190), l.Y(292)}, {l.X(50), l.Y(292)}},
                    rgb(110, 80, 50));
    for (int i = 0; i < 5; ++i)
        l.c.line(l.X(70 + i * 25), l.Y(292), l.X(90 + i * 15), l.Y(140), l.S(4), rgb(80, 55, 35));
    // Each side is a mirror of the other. The smaller branch starts at (50, 30) from the middle, a
    // point on the larger one, and the leaves cover the ends. The head comes later and hides where
    // the branches begin.
    for (double side : {-1.0, 1.0}) {
        l.c.line(l.X(120 + side * 20), l.Y(60), l.X(120 + side * 70), l.Y(10), l.S(8), rgb(90, 60, 40));
        l.c.line(l.X(120 + side * 50), l.Y(30), l.X(120 + side * 90), l.Y(40), l.S(6), rgb(90, 60, 40));
        l.c.fillCircle(l.X(120 + side * 74), l.Y(12), l.S(18), rgb(70, 170, 60));
        l.c.fillCircle(l.X(120 + side * 94), l.Y(40), l.S(14), rgb(90, 190, 70));
    }
    l.head(120, 84, 32, rgb(130, 100, 60), rgb(255, 190, 40));
    for (int i = 0; i < 3; ++i)
        l.c.fillCircle(l.X(60 + i * 60), l.Y(200 - i * 20), l.S(12), rgb(230, 100, 160));
}

void dragon(Lord& l) {
    l.aura(rgb(255, 160, 40, 120));
    l.wings(118, rgb(120, 30, 30));
    l.c.fillEllipse(l.X(110), l.Y(210), l.S(62), l.S(78), rgb(60, 130, 70));
    l.c.fillEllipse(l.X(120), l.Y(220), l.S(30), l.S(60), rgb(230, 210, 140));
    for (int i = 0; i < 5; ++i) l.c.fillRect(l.X(94), l.Y(175 + i * 20), l.X(52), l.Y(3), rgb(180, 150, 90));
    // The neck is a thick line whose ends lie inside the body and the head, so no seam shows in
    // the shared green.
    l.c.line(l.X(120), l.Y(150), l.X(150), l.Y(90), l.S(30), rgb(60, 130, 70));
    l.c.fillEllipse(l.X(166), l.Y(76), l.S(38), l.S(26), rgb(60, 130, 70));
    l.c.fillRect(l.X(180), l.Y(76), l.X(50), l.Y(22), rgb(60, 130, 70));
    // The teeth hang from 98, the snout's lower edge, each 12 wide and starting where the last one
    // ends.
    for (int i = 0; i < 4; ++i)
        l.c.fillPolygon(
            {{l.X(186 + i * 12), l.Y(98)}, {l.X(192 + i * 12), l.Y(108)}, {l.X(198 + i * 12), l.Y(98)}},
            rgb(255, 255, 240));
    l.c.fillCircle(l.X(178), l.Y(66), l.S(6), rgb(255, 200, 0));
    l.horns(160, 56, 14, 40, rgb(240, 220, 180));
    l.flame(232, 90, 10, rgb(255, 140, 30));
}

using LordDrawer = void (*)(Lord&);
// The position is the picture's number, so a changed order changes which lord each maouN shows,
// and also those on the how-to pages, which ask for 1 and 2.
constexpr LordDrawer kLords[] = {timeLord,  darkFlame, axeGiant,     twins,   brute,
                                 leviathan, diablo,    princessLord, ancient, dragon};

}  // namespace

// maouN: N = 0 is the time-attack boss, 1..9 the ladder.
void drawMaou(Canvas& c, const ManifestEntry& e) {
    const int n = e.numbers.empty() ? 0 : e.numbers[0];
    Lord l{c, c.width() / 240.0, c.height() / 300.0};
    // The remainder keeps the number within the ten entries: 10 comes round to the time-attack
    // boss, as does a name without a number.
    kLords[n % 10](l);
    // Has to come last, since it follows the shapes already drawn.
    c.outline(rgb(15, 10, 20));
}

}  // namespace assetgen
