// The how-to pages: each a title and two panels that show a rule and say it in a caption.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "figures.hpp"
#include "glyphs.hpp"
#include "howto_layout.hpp"
#include "styles.hpp"
#include "text.hpp"

namespace assetgen {

namespace {

// Used in radians by recordPanel to space its lights round the crown.
constexpr double kPi = 3.14159265358979323846;
const Rgba kGold = rgb(255, 222, 120), kInk = rgb(25, 20, 35);

// The first index of captions is the panel and the second the line of text. drawHowto reads kPages
// and kPanels with the same page and panel numbers, so a page moved in one table has to move in
// the other too.
struct Page {
    const char* title;
    const char* captions[2][2];
};

// The captions speak the game's own words: 伙伴, 魔王, 怪物, 硬币, 兑换券, 奥义, the " LV " menu.
const Page kPages[] = {
    {"怎么玩  1/3",
     {{"点击战场，伙伴就会出现", "伙伴会自己去攻击魔王"}, {"点击怪物把它打倒", "可以得到硬币和兑换券"}}},
    {"怎么玩  2/3",
     {{"伙伴倒下时会留下硬币", "硬币会一直累积"}, {"点左下角的「LV」按钮", "用硬币让伙伴升级"}}},
    {"怎么玩  3/3",
     {{"每次点击，奥义槽都会增加", "槽满了就点它，发动奥义！"}, {"打倒魔王就能挑战", "下一个更强的魔王"}}},
    {"限时挑战", {{"全部伙伴都是LV10", "尽快打倒时魔王！"}, {"关闭说明后开始计时", "刷新你的最快纪录吧"}}},
};

// Holds the page's canvas by reference, so it must not outlive it. Coordinates are those of the
// whole page, not of a panel, and whatever it draws is cut by the clip that drawHowto has set.
struct Painter {
    Canvas& c;
    void figure(int cls, double x, double y, double s, const Pose& p, int variant = 0) {
        c.draw(drawFigure(cls, variant, p), x, y, s);
    }
    // The point (x1, y1) is where the shaft ends, not the tip: the dark head reaches 20 pixels
    // further. For a level arrow ending at x = 290 the tip is at 310 and the back corners, 2.3
    // radians off the direction, lie near 277, about 15 above and below.
    void arrow(double x0, double y0, double x1, double y1, Rgba colour = kGold) {
        c.line(x0, y0, x1, y1, 9, kInk);
        c.line(x0, y0, x1, y1, 6, colour);
        const double a = std::atan2(y1 - y0, x1 - x0);
        auto head = [&](double size, Rgba col) {
            c.fillPolygon({{x1 + std::cos(a) * size, y1 + std::sin(a) * size},
                           {x1 + std::cos(a + 2.3) * size, y1 + std::sin(a + 2.3) * size},
                           {x1 + std::cos(a - 2.3) * size, y1 + std::sin(a - 2.3) * size}},
                          col);
        };
        // The dark head has to come after the coloured shaft and before the coloured head. It then
        // covers the end of the shaft and leaves a dark rim between the two.
        head(20, kInk), head(15, colour);
    }
    // A tap: rings spreading from where the finger lands.
    void tap(double x, double y, double size) {
        // Each ring is wider and fainter than the last: for size 100 the outer radii are 20, 34
        // and 48 and the alphas 200, 145 and 90. They centre 0.3 of the size above the given
        // point, and the hand is drawn over them.
        for (int i = 0; i < 3; ++i)
            c.ring(x, y - size * 0.3, size * (0.18 + 0.14 * i), size * (0.2 + 0.14 * i),
                   withAlpha(rgb(255, 255, 255), 200 - 55 * i));
        drawGlyph(c, "tap", x + size * 0.08, y + size * 0.12, size * 0.9, rgb(255, 255, 255));
    }
    // Runs the drawer of another picture on a canvas of its own, then scales the result onto the
    // page. Such drawers take their measurements from the whole canvas, and drawMaou ends by
    // outlining it, so they can't work on the page directly.
    void picture(PictureStyle style, const char* name, int number, int w, int h, double cx, double cy,
                 double scale) {
        ManifestEntry e;
        e.name = name;
        e.width = w, e.height = h;
        // drawMaou picks its lord by this number; the name plays no part there. No arguments are
        // set, so a drawer that asks for one gets its fallback.
        e.numbers = {number};
        Canvas pic(w, h);
        style(pic, e);
        c.draw(pic, cx, cy, scale);
    }
};

// Paints ink over the whole box, then two gradients clipped 3 pixels further in, which leaves the
// ink as a border. Both gradients meet at 45% of the height, the horizon. It ends by clearing the
// clip, so a caller that wants one must set it afterwards.
void panelBackground(Canvas& c, const PageBox& p, Rgba sky, Rgba ground) {
    c.roundRect(p.x, p.y, p.w, p.h, 14, kInk);
    c.setClip(p.x + 3, p.y + 3, p.w - 6, p.h - 6);
    c.gradientRect(p.x, p.y, p.w, p.h * 0.45, shade(sky, 0.7), sky);
    c.gradientRect(p.x, p.y + p.h * 0.45, p.w, p.h * 0.55, ground, shade(ground, 0.7));
    c.clearClip();
}

// Reads exactly two lines, placed at 30% and 72% of the box's height.
void caption(Canvas& c, const PageBox& box, const char* const lines[2]) {
    c.roundRect(box.x, box.y, box.w, box.h, 12, withAlpha(kInk, 230));
    TextStyle style;
    for (int i = 0; i < 2; ++i)
        drawText(c, lines[i], box.x + box.w / 2.0, box.y + box.h * (0.3 + 0.42 * i), style);
}

// A small battle field: the demon lord on the left, companions on the ground.
void recruitPanel(Painter& p, const PageBox& b) {
    // The companions, the tap and the arrow are all placed from this height, so they move together
    // if the box changes.
    const double y = b.y + b.h * 0.62;
    p.picture(drawMaou, "maou1.png", 1, 240, 300, b.x + 70, b.y + b.h * 0.5, 0.45);
    p.tap(b.x + b.w * 0.62, y + 20, 90);
    // Draws classes 1, 4 and 7 from the same pose, with bobs of 4, 10 and 16 so that they differ
    // in their hop. The middle one stands 30 lower, in the same column as the tap.
    for (int i = 0; i < 3; ++i) {
        Pose hop = sheetPose(1, 1, 1);
        hop.bob = 4 + 6 * i;
        p.figure(1 + i * 3, b.x + b.w * (0.45 + i * 0.17), y - 30 + (i % 2) * 30, 1.6, hop, i % 2);
    }
    // Points left, at the demon lord. The start follows the panel's width but the end is fixed, so
    // a panel under about 405 wide would turn the arrow round.
    p.arrow(b.x + b.w * 0.42, y - 10, b.x + 170, y - 10);
}

// Positions across are fixed pixels from the left edge and only the height follows the box. The
// scroll's centre is at 450, so a narrow box would have it cut by the clip.
void monsterPanel(Painter& p, const PageBox& b) {
    const double y = b.y + b.h * 0.52;
    p.picture(drawMonster, "enemy_004.png", 4, 96, 96, b.x + 100, y, 1.3);
    p.tap(b.x + 140, y + 40, 80);
    p.arrow(b.x + 210, y, b.x + 300, y);
    drawGlyph(p.c, "coin", b.x + 360, y, 76, rgb(255, 210, 60));
    drawGlyph(p.c, "scroll", b.x + 450, y, 80, rgb(255, 160, 60));
}

void coinsPanel(Painter& p, const PageBox& b) {
    const double y = b.y + b.h * 0.55;
    p.figure(2, b.x + 110, y, 2.0, sheetPose(2, 1, 3));
    p.arrow(b.x + 200, y, b.x + 290, y);
    // Coins are 44 apart but drawn at size 64, with the middle one 30 lower, so they sit as a
    // loose heap.
    for (int i = 0; i < 3; ++i) drawGlyph(p.c, "coin", b.x + 340 + i * 44, y - 20 + (i % 2) * 30, 64, kGold);
}

// The menu bar as the game shows it, the LV button picked out.
void levelMenuPanel(Painter& p, const PageBox& b) {
    static const char* const kMenu[] = {" LV ", " 技能 ", " 道具 ", " 状态 ", " 图鉴 ", " 其他 "};
    // Six equal columns with a button centred in each. The buttons stay 70 wide, so a panel under
    // 420 would make them overlap.
    const double y = b.y + b.h * 0.62, step = b.w / 6.0;
    for (int k = 0; k < 6; ++k) {
        const double x = b.x + step * (k + 0.5);
        ManifestEntry e;
        e.name = "menu_bg.png";
        Canvas button(70, 80);
        drawButton(button, e);
        p.c.draw(button, x, y, 1.0);
        TextStyle small;
        small.scale = 1;
        small.outlineWidth = 1;
        drawText(p.c, kMenu[k], x, y + 22, small);
        if (k == 0) {
            // The frame is 78 x 88 round a 70 x 80 button, and its 4-pixel border lies just inside
            // that, so it surrounds the button without covering it.
            p.c.frameRect(x - 39, y - 44, 78, 88, 14, 4, rgb(255, 80, 60));
            drawGlyph(p.c, "arrow_up", x, y - 10, 34, rgb(90, 230, 90));
        } else {
            // The symbols must follow the order of kMenu: star for 1, potion for 2, heart for 3,
            // book for 4, and the gear for what is left.
            drawGlyph(p.c,
                      k == 4   ? "book"
                      : k == 2 ? "potion"
                      : k == 1 ? "star"
                      : k == 3 ? "heart"
                               : "gear",
                      x, y - 10, 30, rgb(230, 230, 240));
        }
    }
    p.tap(b.x + step * 0.5 + 30, b.y + 30, 56);
}

void gaugePanel(Painter& p, const PageBox& b) {
    const double y = b.y + b.h * 0.45, x0 = b.x + 70, w = 300;
    // Ink reaches 4 pixels past the bar on each side, and the gradient spans the full width, so
    // the gauge shows as full.
    p.c.fillRect(x0 - 4, y - 24, w + 8, 48, kInk);
    p.c.gradientRect(x0, y - 20, w, 40, rgb(255, 90, 70), rgb(190, 20, 20));
    p.c.glow(x0 + w / 2, y, 120, rgb(255, 230, 120, 150));
    drawGlyph(p.c, "star", x0 + w / 2, y, 64, kGold);
    p.tap(x0 + w / 2 + 30, y + 40, 80);
    for (int i = 0; i < 3; ++i) drawGlyph(p.c, "bolt", b.x + 420 + i * 28, y - 30 + i * 30, 40, kGold);
}

void maouPanel(Painter& p, const PageBox& b) {
    const double y = b.y + b.h * 0.55;
    p.picture(drawMaou, "maou1.png", 1, 240, 300, b.x + 90, y, 0.45);
    p.c.fillRect(b.x + 30, b.y + 14, 120, 14, kInk);
    // Fills 30 of the 116 pixels inside the bar's 2-pixel edge, about a quarter.
    p.c.fillRect(b.x + 32, b.y + 16, 30, 10, rgb(40, 80, 255));
    p.arrow(b.x + 180, y, b.x + 290, y);
    p.picture(drawMaou, "maou2.png", 2, 240, 300, b.x + 390, y, 0.47);
    drawText(p.c, "?", b.x + 470, b.y + 40, TextStyle{3, kGold, kInk, 2});
}

void timeArmyPanel(Painter& p, const PageBox& b) {
    for (int cls = 1; cls <= kClassCount; ++cls) {
        // Classes count from 1 and stand six to a row: class 8 gives row 1, column 1.
        const int row = (cls - 1) / 6, col = (cls - 1) % 6;
        p.figure(cls, b.x + 150 + col * 60, b.y + 48 + row * 70, 1.1, Pose{});
    }
    drawGlyph(p.c, "hourglass", b.x + 60, b.y + b.h / 2.0, 90, kGold);
}

void recordPanel(Painter& p, const PageBox& b) {
    const double y = b.y + b.h * 0.5;
    drawGlyph(p.c, "hourglass", b.x + 110, y, 110, rgb(120, 200, 255));
    p.arrow(b.x + 190, y, b.x + 290, y);
    drawGlyph(p.c, "crown", b.x + 380, y, 130, kGold);
    for (int i = 0; i < 6; ++i) {
        // Six lights 60 degrees apart, on an oval 80 wide and 70 high from the centre.
        const double a = i * kPi / 3;
        p.c.glow(b.x + 380 + std::cos(a) * 80, y + std::sin(a) * 70, 14, rgb(255, 250, 200, 220));
    }
}

}  // namespace

// page=1 recruiting and monsters, page=2 coins and the level-up menu, page=3 the special-move gauge
// and the demon lords, page=ta the time-attack race.
void drawHowto(Canvas& c, const ManifestEntry& e) {
    const double w = c.width(), h = c.height();
    c.roundRect(0, 0, w, h, 24, kInk);
    c.roundRect(4, 4, w - 8, h - 8, 20, rgb(40, 50, 90));
    c.frameRect(10, 10, w - 20, h - 20, 16, 4, rgb(240, 210, 120));
    const std::string page = e.arg("page", "1");
    // The clamp keeps the index inside both tables: "2" gives 1, "9" gives 2, and text that isn't
    // a number reads as 0 and gives the first page.
    const int index = page == "ta" ? 3 : std::clamp(std::atoi(page.c_str()), 1, 3) - 1;
    const Page& text = kPages[index];

    // The game's name crowns the page where the tall frame shows its top (the short one covers it).
    drawText(c, "Quorvane", w / 2, kHowtoTitle.y / 2.0 + 4, TextStyle{3, kGold, kInk, 2});
    for (const double x : {w / 2 - 190, w / 2 + 190})
        drawGlyph(c, "star", x, kHowtoTitle.y / 2.0 + 4, 30, kGold);
    c.roundRect(kHowtoTitle.x, kHowtoTitle.y, kHowtoTitle.w, kHowtoTitle.h, 14, rgb(150, 40, 50));
    c.frameRect(kHowtoTitle.x, kHowtoTitle.y, kHowtoTitle.w, kHowtoTitle.h, 14, 3, kGold);
    drawText(c, text.title, w / 2, kHowtoTitle.y + kHowtoTitle.h / 2.0, TextStyle{2, kGold, kInk, 2});

    Painter p{c};
    using PanelDrawer = void (*)(Painter&, const PageBox&);
    static const PanelDrawer kPanels[4][2] = {{recruitPanel, monsterPanel},
                                              {coinsPanel, levelMenuPanel},
                                              {gaugePanel, maouPanel},
                                              {timeArmyPanel, recordPanel}};
    for (int i = 0; i < 2; ++i) {
        const PageBox& box = kHowtoPictures[i];
        panelBackground(c, box, rgb(110, 150, 230), rgb(100, 160, 80));
        // Set again because panelBackground has cleared it. It must be lifted before the caption,
        // which has a box of its own.
        c.setClip(box.x + 3, box.y + 3, box.w - 6, box.h - 6);
        kPanels[index][i](p, box);
        c.clearClip();
        caption(c, kHowtoCaptions[i], text.captions[i]);
    }
}

}  // namespace assetgen
