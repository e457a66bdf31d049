// The companion figures: each class's look, its weapons, heads and the poses of its sheets.

#include "figures.hpp"

#include <cmath>

namespace assetgen {

namespace {

// Paints a class figure into a square canvas from a table of looks and a handful of pose numbers.
// sheetPose translates a sheet, column and row into a Pose; drawFigure takes a Pose, looks up the
// class and paints from back to front, handing the head and the weapon to their own helpers. The
// outline comes after all the parts, and a tilted figure is then turned as one finished picture.
// Coordinates are cell pixels with y growing downward, and the only shared data are constants.
constexpr double kPi = 3.14159265358979323846;
constexpr double kGround = 60;  // feet rest on this row of the cell

// drawWeapon has one case per value and no default, so a new value draws nothing until it gets a
// case there.
enum class Weapon {
    ShortSword,
    GreatSword,
    Staff,
    Bow,
    SwordShield,
    Daggers,
    CrossStaff,
    Katana,
    SkullStaff,
    CrystalStaff,
    HeroSword,
    Sceptre
};
// Selects only what drawHead paints over the hair, face and eyes; a value without a case there
// would leave the head bare.
enum class Head {
    Bandana,
    HornHelm,
    WitchHat,
    Hood,
    HalfHelm,
    Mask,
    Mitre,
    Topknot,
    DarkHood,
    TallHat,
    Circlet,
    Crown
};

// Colours and gear of one class. Body and trim also colour much of the headgear, and the second
// variant derives its own shades from these three colours instead of storing another set.
struct ClassLook {
    Rgba body, trim, hair;
    Weapon weapon;
    Head head;
    bool robe;  // a long robe or dress hides the legs
    bool cape;
};

const ClassLook& look(int classNo) {
    // Entries are in class order, starting with class 1. The table is built once, so the returned
    // reference stays valid.
    static const ClassLook looks[kClassCount] = {
        {rgb(70, 150, 60), rgb(140, 90, 40), rgb(120, 70, 30), Weapon::ShortSword, Head::Bandana, false,
         false},
        {rgb(190, 50, 40), rgb(150, 150, 160), rgb(90, 50, 20), Weapon::GreatSword, Head::HornHelm, false,
         false},
        {rgb(50, 80, 200), rgb(230, 200, 60), rgb(200, 160, 60), Weapon::Staff, Head::WitchHat, true, false},
        {rgb(110, 140, 50), rgb(90, 60, 30), rgb(180, 120, 50), Weapon::Bow, Head::Hood, false, false},
        {rgb(40, 170, 190), rgb(210, 210, 220), rgb(60, 40, 30), Weapon::SwordShield, Head::HalfHelm, false,
         true},
        {rgb(80, 50, 110), rgb(40, 30, 50), rgb(30, 30, 40), Weapon::Daggers, Head::Mask, false, false},
        {rgb(235, 235, 225), rgb(220, 180, 50), rgb(210, 190, 120), Weapon::CrossStaff, Head::Mitre, true,
         false},
        {rgb(50, 60, 120), rgb(200, 40, 40), rgb(20, 20, 20), Weapon::Katana, Head::Topknot, false, false},
        {rgb(60, 30, 70), rgb(150, 40, 160), rgb(200, 200, 210), Weapon::SkullStaff, Head::DarkHood, true,
         false},
        {rgb(170, 30, 60), rgb(240, 200, 80), rgb(230, 230, 240), Weapon::CrystalStaff, Head::TallHat, true,
         true},
        {rgb(40, 90, 210), rgb(240, 200, 40), rgb(240, 210, 90), Weapon::HeroSword, Head::Circlet, false,
         true},
        {rgb(240, 120, 180), rgb(250, 230, 120), rgb(250, 220, 110), Weapon::Sceptre, Head::Crown, true,
         false},
    };
    // Class numbers count from 1 and wrap: 0 gives the last entry and kClassCount + 1 the first.
    // Numbers below 1 - kClassCount must not be passed, since % keeps the minus sign and the index
    // would be negative.
    return looks[(classNo - 1 + kClassCount) % kClassCount];
}

const Rgba kSkin = rgb(250, 210, 170);
const Rgba kSteel = rgb(215, 220, 235);
const Rgba kWood = rgb(130, 85, 40);
const Rgba kDark = rgb(30, 25, 35);

struct Vec {
    double x, y;
};

// Unit vector at `degrees` from straight up, leaning forward (to the left of the cell).
Vec direction(double degrees) {
    const double a = degrees * kPi / 180.0;
    // Both parts are negated because y grows downward and forward is left: 0 gives (0, -1), 90
    // gives (-1, 0) and -90 gives (1, 0).
    return {-std::sin(a), -std::cos(a)};
}

// Paints a weapon with the hand as its origin and the angle as its axis. Glow only widens the halo
// of the staffs, the sceptre and the hero sword, and trim only colours the hilt of SwordShield.
void drawWeapon(Canvas& c, Weapon w, Vec hand, double angle, double glow, Rgba trim) {
    const Vec d = direction(angle);
    // Point on the weapon's axis, measured from the hand; a negative length lies behind the hand,
    // as for a staff's lower end or the katana's grip.
    auto at = [&](double len) { return Vec{hand.x + d.x * len, hand.y + d.y * len}; };
    auto blade = [&](double len, double width, Rgba colour, Rgba hilt) {
        // The guard runs at right angles to the blade, 4 pixels to each side: (-d.y, d.x) is d
        // turned by a quarter.
        const Vec guardA{hand.x - d.y * 4, hand.y + d.x * 4}, guardB{hand.x + d.y * 4, hand.y - d.x * 4};
        const Vec tip = at(len);
        // Painted in this order so that the white highlight lies on the blade and the hilt crosses
        // both.
        c.line(hand.x, hand.y, tip.x, tip.y, width, colour);
        c.line(at(2).x, at(2).y, tip.x, tip.y, 1, rgb(255, 255, 255));
        c.line(guardA.x, guardA.y, guardB.x, guardB.y, 2, hilt);
    };
    // Returns the upper end so that each staff can place its halo and ornament there, wherever the
    // angle puts it.
    auto staff = [&](double len, Rgba shaft) {
        const Vec top = at(len), bottom = at(-6);
        c.line(bottom.x, bottom.y, top.x, top.y, 2.5, shaft);
        return top;
    };
    switch (w) {
        case Weapon::ShortSword:
            blade(13, 3, kSteel, kWood);
            break;
        case Weapon::GreatSword:
            blade(22, 5, rgb(190, 195, 210), rgb(90, 60, 30));
            break;
        case Weapon::HeroSword:
            // The halo goes down before the blade so that the steel stays crisp on top. Its radius
            // grows from 10 at glow 0 to 16 at glow 1.
            c.glow(at(12).x, at(12).y, 10 + 6 * glow, rgb(120, 200, 255, 150));
            blade(20, 4, rgb(200, 230, 255), rgb(240, 200, 40));
            break;
        case Weapon::SwordShield:
            // Only the sword is drawn here; drawFigure paints the shield itself, before the head
            // and arms.
            blade(15, 3, kSteel, trim);
            break;
        case Weapon::Katana: {
            const Vec tip = at(20), mid = at(10);
            // Pushing the midpoint 1.5 pixels off the axis makes two straight strokes read as a
            // curved blade.
            const Vec bend{mid.x - d.y * 1.5, mid.y + d.x * 1.5};
            c.line(hand.x, hand.y, bend.x, bend.y, 2, kSteel);
            c.line(bend.x, bend.y, tip.x, tip.y, 2, kSteel);
            c.line(at(-4).x, at(-4).y, hand.x, hand.y, 2.5, kDark);
            break;
        }
        case Weapon::Daggers:
            blade(8, 2, kSteel, kDark);
            break;
        case Weapon::Staff: {
            const Vec top = staff(20, kWood);
            c.glow(top.x, top.y, 6 + 10 * glow, rgb(120, 180, 255, 200));
            c.fillCircle(top.x, top.y, 3, rgb(90, 160, 255));
            break;
        }
        case Weapon::CrossStaff: {
            const Vec top = staff(20, rgb(220, 180, 50));
            c.glow(top.x, top.y, 5 + 10 * glow, rgb(255, 250, 180, 200));
            // The cross is offset along the cell's axes, not the staff's, so it stays upright when
            // the staff leans.
            c.line(top.x, top.y - 4, top.x, top.y + 4, 2, rgb(255, 230, 90));
            c.line(top.x - 3, top.y - 1, top.x + 3, top.y - 1, 2, rgb(255, 230, 90));
            break;
        }
        case Weapon::SkullStaff: {
            const Vec top = staff(19, rgb(70, 50, 60));
            c.glow(top.x, top.y, 5 + 10 * glow, rgb(200, 60, 255, 200));
            c.fillCircle(top.x, top.y, 3.5, rgb(235, 235, 220));
            c.fillRect(top.x - 2, top.y - 1, 1, 1, kDark);
            c.fillRect(top.x + 1, top.y - 1, 1, 1, kDark);
            break;
        }
        case Weapon::CrystalStaff: {
            const Vec top = staff(24, rgb(200, 170, 90));
            c.glow(top.x, top.y, 7 + 12 * glow, rgb(255, 120, 200, 200));
            c.fillPolygon({{top.x, top.y - 5}, {top.x + 3, top.y}, {top.x, top.y + 5}, {top.x - 3, top.y}},
                          rgb(250, 120, 230));
            break;
        }
        case Weapon::Sceptre: {
            const Vec top = staff(12, rgb(250, 220, 90));
            c.glow(top.x, top.y, 5 + 8 * glow, rgb(255, 180, 220, 200));
            // Two circles and a triangle pointing down overlap to form a heart.
            c.fillCircle(top.x - 1.5, top.y - 1, 2, rgb(255, 80, 140));
            c.fillCircle(top.x + 1.5, top.y - 1, 2, rgb(255, 80, 140));
            c.fillPolygon({{top.x - 3.5, top.y - 0.5}, {top.x + 3.5, top.y - 0.5}, {top.x, top.y + 4}},
                          rgb(255, 80, 140));
            break;
        }
        case Weapon::Bow: {
            // The bow stands across the weapon direction, the string on the body's side.
            const Vec across{-d.y, d.x};
            Vec prev{};
            for (int i = 0; i <= 8; ++i) {
                // Nine points run from t = -1 to 1 along the bow. The bulge is a parabola: 0 at
                // the tips, 3 at t = -0.5 and 4 in the middle.
                const double t = -1 + i / 4.0;
                const double bulge = 4 * (1 - t * t);
                const Vec p{hand.x + across.x * 11 * t + d.x * bulge,
                            hand.y + across.y * 11 * t + d.y * bulge};
                // The first point has no predecessor, so eight strokes join the nine points.
                if (i > 0) c.line(prev.x, prev.y, p.x, p.y, 2, kWood);
                prev = p;
            }
            // These are the limb's points at t = -1 and 1, where the bulge is 0, so the string
            // meets the tips exactly.
            const Vec a{hand.x - across.x * 11, hand.y - across.y * 11},
                b{hand.x + across.x * 11, hand.y + across.y * 11};
            c.line(a.x, a.y, b.x, b.y, 1, rgb(240, 240, 240));
            break;
        }
    }
}

// Paints around the head's centre (cx, cy) in layers: long hair, face, hair cap, eyes, then
// headgear. Facing multiplies the x offsets, so its sign mirrors a feature and 0 centres it.
void drawHead(Canvas& c, const ClassLook& l, int variant, Head head, double cx, double cy, const Pose& pose) {
    const Rgba hair = variant ? shade(l.hair, 0.75) : l.hair;
    // Hair behind the head; the second look wears it long.
    if (variant) c.fillRect(cx - 8 - pose.facing * 2, cy, 16, 12, hair);
    c.fillCircle(cx, cy, 10, kSkin);
    c.fillEllipse(cx, cy - 4, 10.5, 7, hair);
    // Eyes: one in profile, two when facing the player.
    const Rgba eye = pose.hurt ? rgb(60, 20, 20) : kDark;
    // A hurt figure's eyes shrink from three rows to one, which reads as squeezed shut.
    const double eh = pose.hurt ? 1 : 3;
    if (pose.facing == 0) {
        c.fillRect(cx - 5, cy + 1, 2, eh, eye);
        c.fillRect(cx + 3, cy + 1, 2, eh, eye);
    } else {
        c.fillRect(cx + pose.facing * 5 - 1, cy + 1, 2, eh, eye);
    }
    const double f = pose.facing;
    switch (head) {
        case Head::Bandana:
            c.fillRect(cx - 10, cy - 6, 20, 4, l.body);
            c.line(cx - f * 10, cy - 4, cx - f * 15, cy + 2, 2, l.body);
            break;
        case Head::HornHelm:
            c.fillEllipse(cx, cy - 5, 11, 7, l.trim);
            c.fillRect(cx - 11, cy - 4, 22, 3, shade(l.trim, 0.8));
            c.fillPolygon({{cx - 9, cy - 8}, {cx - 15, cy - 16}, {cx - 6, cy - 10}}, rgb(250, 245, 230));
            c.fillPolygon({{cx + 9, cy - 8}, {cx + 15, cy - 16}, {cx + 6, cy - 10}}, rgb(250, 245, 230));
            break;
        case Head::WitchHat:
            c.fillEllipse(cx, cy - 6, 15, 3, l.body);
            // The tip is shifted against the facing direction, so the hat's point trails behind
            // the head.
            c.fillPolygon(
                {{cx - 8, cy - 7}, {cx + 8, cy - 7}, {cx + 6 - f * 3, cy - 22}, {cx + 2 - f * 8, cy - 24}},
                l.body);
            c.fillRect(cx - 8, cy - 9, 16, 2, l.trim);
            break;
        case Head::Hood:
            c.fillEllipse(cx, cy - 3, 12, 10, l.body);
            c.fillEllipse(cx + f * 3, cy + 2, 7, 7, kSkin);
            c.line(cx - f * 6, cy - 10, cx - f * 13, cy - 18, 2, rgb(230, 60, 50));
            break;
        case Head::HalfHelm:
            c.fillEllipse(cx, cy - 5, 11, 7, l.trim);
            c.fillRect(cx - 1, cy - 16, 2, 6, l.body);
            break;
        case Head::Mask:
            // The mask covers the eyes painted above, so a strip of skin and red eyes are laid
            // over it again, in the same columns as the ordinary ones.
            c.fillEllipse(cx, cy - 2, 11, 11, l.trim);
            c.fillRect(cx - 8, cy - 1, 16, 4, kSkin);
            c.fillRect(cx + (f == 0 ? -5 : f * 5 - 1), cy, 2, 2, rgb(230, 40, 40));
            if (f == 0) c.fillRect(cx + 3, cy, 2, 2, rgb(230, 40, 40));
            break;
        case Head::Mitre:
            c.fillPolygon(
                {{cx - 7, cy - 6}, {cx + 7, cy - 6}, {cx + 5, cy - 20}, {cx, cy - 24}, {cx - 5, cy - 20}},
                l.body);
            c.fillRect(cx - 1, cy - 19, 2, 10, l.trim);
            c.fillRect(cx - 4, cy - 16, 8, 2, l.trim);
            break;
        case Head::Topknot:
            // Sits two pixels towards the back of the head in profile and in the middle from the
            // front.
            c.fillCircle(cx - f * 2, cy - 12, 4, hair);
            c.fillRect(cx - 10, cy - 5, 20, 2, l.trim);
            break;
        case Head::DarkHood:
            c.fillEllipse(cx, cy - 1, 12, 12, l.body);
            c.fillEllipse(cx + f * 3, cy + 2, 6, 6, rgb(20, 10, 25));
            c.fillRect(cx + f * 4 - 1, cy + 1, 2, 2, rgb(255, 60, 60));
            if (f == 0)
                c.fillRect(cx + 2, cy + 1, 2, 2, rgb(255, 60, 60)),
                    c.fillRect(cx - 4, cy + 1, 2, 2, rgb(255, 60, 60));
            break;
        case Head::TallHat:
            c.fillEllipse(cx, cy - 7, 13, 3, l.body);
            c.fillRect(cx - 7, cy - 26, 14, 20, l.body);
            c.fillRect(cx - 7, cy - 12, 14, 3, l.trim);
            c.fillPolygon({{cx, cy - 23}, {cx + 2, cy - 19}, {cx, cy - 16}, {cx - 2, cy - 19}}, l.trim);
            break;
        case Head::Circlet:
            // Five spikes of hair, each 4 wide and 4 apart, touch at their bases and together span
            // cx - 10 to cx + 10, the width of the band below.
            for (int i = -2; i <= 2; ++i)
                c.fillPolygon({{cx + i * 4 - 2, cy - 8}, {cx + i * 4 + 2, cy - 8}, {cx + i * 4, cy - 14}},
                              hair);
            c.fillRect(cx - 10, cy - 6, 20, 2, l.trim);
            c.fillRect(cx - 1, cy - 7, 2, 3, rgb(80, 200, 255));
            break;
        case Head::Crown:
            c.fillRect(cx - 10, cy, 4, 12, hair);
            c.fillRect(cx + 6, cy, 4, 12, hair);
            c.fillPolygon({{cx - 7, cy - 8},
                           {cx - 7, cy - 15},
                           {cx - 3.5, cy - 11},
                           {cx, cy - 16},
                           {cx + 3.5, cy - 11},
                           {cx + 7, cy - 15},
                           {cx + 7, cy - 8}},
                          l.trim);
            c.fillRect(cx - 1, cy - 12, 2, 2, rgb(255, 60, 120));
            break;
    }
}

}  // namespace

Rgba classColour(int classNo) {
    // This is the first variant's body colour, and class numbers wrap as they do in look.
    return look(classNo).body;
}

// Builds the figure upright in layers, each covering the one before, and turns it only at the end.
// A nonzero variant selects the second palette, which also changes the cape and lengthens the
// hair.
Canvas drawFigure(int classNo, int variant, const Pose& pose) {
    const ClassLook& l = look(classNo);
    const Rgba body = variant ? mix(l.body, l.trim, 0.25) : l.body;
    const Rgba legs = variant ? shade(l.trim, 0.7) : shade(l.body, 0.55);
    Canvas fig(kFigureCell, kFigureCell);
    // Subtracted from every height, the feet included, so a bob lifts the whole figure: bob 3
    // moves footY from 60 to 57. A new part must subtract it too or it would stay behind.
    const double lift = pose.bob;
    const double hipY = 46 - lift, footY = kGround - lift;
    const double cx = 32;
    const double f = pose.facing == 0 ? 0 : pose.facing;

    // Cape behind everything.
    if (l.cape)
        fig.fillPolygon({{cx - 6, 30 - lift},
                         {cx + 6, 30 - lift},
                         {cx + 10 - f * 4, 54 - lift},
                         {cx - 8 - f * 4, 54 - lift}},
                        variant ? rgb(230, 230, 240) : rgb(200, 30, 40));

    // Legs, apart by the stride.
    const double s = pose.stride * 5;
    // The feet move in opposite directions from hips that stay put: stride 1 puts them at cx + 3
    // and cx - 3, stride -1 at cx - 7 and cx + 7. Robed classes get legs too; the hem ends two
    // rows above footY, so the shoes peek out.
    fig.line(cx - 2, hipY, cx - 2 + s, footY - 2, 5, legs);
    // The darker shade keeps the two legs apart where they cross.
    fig.line(cx + 2, hipY, cx + 2 - s, footY - 2, 5, shade(legs, 0.85));
    fig.fillRect(cx - 5 + s, footY - 3, 6, 3, kDark);
    fig.fillRect(cx - 1 - s, footY - 3, 6, 3, kDark);

    // Body, or a robe down to the feet.
    if (l.robe)
        fig.fillPolygon(
            {{cx - 7, 29 - lift}, {cx + 7, 29 - lift}, {cx + 11, footY - 2}, {cx - 11, footY - 2}}, body);
    else
        fig.roundRect(cx - 8, 29 - lift, 16, 19, 3, body);
    fig.fillRect(cx - 8, 41 - lift, 16, 2, l.trim);

    // Shield on the back arm for the swordsman.
    if (l.weapon == Weapon::SwordShield) {
        fig.fillEllipse(cx + 6 + f * 10, 38 - lift, 6, 8, l.trim);
        fig.fillEllipse(cx + 6 + f * 10, 38 - lift, 3, 5, l.body);
    }

    // Comes after the body so that it overlaps the shoulders, and before the arms so that raised
    // hands and the weapon pass in front of it.
    drawHead(fig, l, variant, l.head, cx, 20 - lift, pose);

    // Arms and weapon. Forward is to the left; a figure facing away holds them the other way.
    const double side = pose.facing == 1 ? -1 : 1;
    Vec shoulder{cx - 3 * side, 33 - lift};
    // Raised arms ignore weaponAngle: the hands have fixed places beside the head, and the weapon
    // is held almost upright.
    if (pose.armsUp) {
        const Vec left{cx - 9, 14 - lift}, right{cx + 9, 14 - lift};
        fig.line(cx - 5, 33 - lift, left.x, left.y, 3, kSkin);
        fig.line(cx + 5, 33 - lift, right.x, right.y, 3, kSkin);
        drawWeapon(fig, l.weapon, left, 10 * side, pose.glow, l.trim);
        if (l.weapon == Weapon::Daggers) drawWeapon(fig, l.weapon, right, -10, pose.glow, l.trim);
    } else {
        const double angle = pose.weaponAngle * side;
        const Vec d = direction(angle);
        // The hand is 5 pixels from the shoulder along the weapon's direction, then 4 lower. With
        // no bob and side 1, angle 0 puts it at (29, 32) and angle 90 at (24, 37).
        const Vec hand{shoulder.x + d.x * 5, shoulder.y + d.y * 5 + 4};
        fig.line(shoulder.x, shoulder.y, hand.x, hand.y, 3.5, shade(body, 0.85));
        fig.fillCircle(hand.x, hand.y, 2, kSkin);
        drawWeapon(fig, l.weapon, hand, angle, pose.glow, l.trim);
        if (l.weapon == Weapon::Daggers)
            drawWeapon(fig, l.weapon, {hand.x + 8 * side, hand.y + 2}, angle + 30 * side, pose.glow, l.trim);
    }
    // Runs once all parts are down, so it follows the whole silhouette, and before the turn, so
    // the contour tilts with the figure.
    fig.outline(rgb(20, 15, 25));

    if (pose.tilt == 0) return fig;
    // Falling: turn the figure about its centre and let it sink to the ground as it tips over.
    Canvas turned(kFigureCell, kFigureCell);
    // Tilt is in degrees. At 90 the figure drops 14 pixels and shifts 2 to the right; at 25 it
    // drops about 6. A negative tilt, as in the attack rows, raises it slightly instead.
    const double sink = std::sin(pose.tilt * kPi / 180.0) * 14;
    turned.draw(fig, 32 + std::sin(pose.tilt * kPi / 180.0) * 2, 32 + sink, 1.0, pose.tilt);
    return turned;
}

// Starts from the default Pose and changes only what a cell needs, so a row or column without a
// rule keeps the defaults. The formulas are laid out for columns 0 to 2 and rows 0 to 3.
Pose sheetPose(int sheet, int column, int row) {
    // Every cell differs from its neighbours, so any run of cells the game animates reads as motion.
    Pose p;
    const double c = column;
    switch (sheet) {
        case 1:
            if (row == 0) p.bob = column == 1 ? 0 : 1;
            // The assignments are joined by commas so that the if governs them all; a semicolon
            // between them would apply the rest to every cell.
            if (row == 1 && column == 0) p.armsUp = true, p.stride = 0.6, p.bob = 3;  // being thrown
            if (row == 1 && column == 2) p.armsUp = true;
            // Tilts of 25, 50 and 75 degrees across the columns.
            if (row == 2) p.tilt = 25 + 25 * c, p.hurt = true;            // knocked over
            // Stride runs -1, 0, 1, and the body rises by 2 in the middle cell, where the feet
            // pass each other.
            if (row == 3) p.stride = c - 1, p.bob = column == 1 ? 2 : 0;  // walking
            break;
        case 2:
            if (row == 0)
                p.armsUp = column != 1, p.bob = column == 1 ? 6 : 3, p.weaponAngle = 0;  // cheering hop
            if (row == 1) p.bob = 2 - c;
            if (row == 2) p.hurt = true, p.tilt = 6 + 4 * c;
            // The last two cells share a tilt of 90, so a bob of 2 in the third is what sets them
            // apart.
            if (row == 3)
                p.hurt = true, p.tilt = column == 0 ? 80 : 90, p.bob = column == 2 ? 2 : 0;  // lying
            break;
        case 3:
            // The weapon sweeps through -40, 40 and 120 degrees while the tilt goes 0, -6, -12 and
            // the stride widens from 0 to 1.
            if (row == 0) p.weaponAngle = -40 + 80 * c, p.tilt = -6 * c, p.stride = 0.5 * c;  // swing
            if (row == 1) p.weaponAngle = 10 + 10 * c;
            // The weapon passes 70, 90 and 110 degrees as the tilt grows from -8 to -16; the
            // stride is negative, so the legs part the opposite way to the swing.
            if (row == 2)
                p.weaponAngle = 70 + 20 * c, p.stride = -0.6 - 0.2 * c, p.tilt = -8 - 4 * c,
                p.bob = c;                                                                        // lunge
            // Glow climbs through 0.35, 0.65 and 0.95, which widens the plain Staff's halo from
            // 9.5 to 15.5 pixels.
            if (row == 3) p.armsUp = true, p.glow = 0.35 + 0.3 * c, p.bob = column == 1 ? 2 : 0;  // chant
            break;
        // Any sheet number other than 1 to 3 lands here too.
        default:  // sheet 4: looking around
            if (row == 0) p.weaponAngle = -20, p.bob = column == 1 ? 1 : 0;
            if (row == 1) p.weaponAngle = 0, p.bob = c;
            // Facing 1 also makes drawFigure mirror the arm and weapon.
            if (row == 2) p.facing = 1, p.bob = c;
            if (row == 3) p.facing = 0, p.weaponAngle = 10 + 10 * c;
            break;
    }
    return p;
}

}  // namespace assetgen
