// The icon sheets: buttons, weapons and the items of every class.

#include "glyphs.hpp"
#include "styles.hpp"

namespace assetgen {

namespace {

constexpr int kIcon = 24;

struct IconCell {
    int column, row;
    const char* glyph;
    Rgba accent;
};

// Cells the game cuts as buttons and weapons: the menu bar, the time-attack button, the awakening
// charge and the companions' weapons.
const IconCell kSheet1[] = {
    {6, 23, "hourglass", rgb(250, 200, 60)},  // time attack
    {5, 24, "book", rgb(200, 60, 60)},        // bestiary
    {15, 30, "bolt", rgb(255, 230, 60)},      // awakening charge
};
const IconCell kSheet2[] = {
    {3, 1, "arrow_up", rgb(90, 220, 90)},    // level up
    {10, 63, "star", rgb(255, 210, 60)},     // skills
    {0, 25, "bag", rgb(190, 120, 60)},       // items
    {6, 28, "heart", rgb(240, 70, 90)},      // status
    {10, 35, "gear", rgb(190, 195, 210)},    // other
    {1, 46, "flag", rgb(240, 60, 60)},       // leave time attack
    {0, 2, "dagger", rgb(180, 130, 60)},     // adventurer's short sword
    {1, 0, "longsword", rgb(200, 170, 60)},  // warrior's and swordsman's sword
    {7, 2, "dagger", rgb(90, 60, 120)},      // assassin's dagger
    {11, 6, "katana", rgb(200, 40, 40)},     // samurai's katana
};

// Item pictures: each class has a row of nine items from row 3 down (three weapons, three pieces of
// gear, three trinkets), and a few items keep older cells. Bronze, silver, gold by rank.
const char* const kItemGlyphs[12][9] = {
    {"dagger", "longsword", "greatsword", "shield", "shield", "shield", "ring", "ring", "ring"},
    {"sword", "longsword", "greatsword", "shield", "shield", "shield", "ring", "ring", "ring"},
    {"staff", "staff", "staff", "hat", "cloak", "hat", "book", "book", "book"},
    {"bow", "bow", "bow", "boots", "robe", "hat", "herb", "pendant", "feather"},
    {"sword", "longsword", "longsword", "boots", "bracer", "armour", "ring", "necklace", "ring"},
    {"dagger", "dagger", "dagger", "glove", "bracer", "bracer", "potion", "key", "scroll"},
    {"mace", "staff", "staff", "cloak", "robe", "robe", "potion", "cross", "chalice"},
    {"katana", "katana", "katana", "armour", "armour", "armour", "fan", "fan", "fan"},
    {"staff", "staff", "staff", "hat", "cloak", "robe", "feather", "crystal", "book"},
    {"staff", "staff", "staff", "cloak", "robe", "robe", "ring", "crystal", "pendant"},
    {"longsword", "greatsword", "longsword", "armour", "shield", "armour", "ring", "ring", "emblem"},
    {"whip", "whip", "whip", "tiara", "tiara", "tiara", "necklace", "necklace", "necklace"},
};
constexpr int kFirstItemRow = 3;
struct KeptItemCell {
    int item, column, row;
};
const KeptItemCell kKeptItemCells[] = {{0, 0, 2}, {1, 1, 0}, {2, 4, 1}, {9, 6, 0}, {107, 6, 18}};

Rgba rankColour(int rank) {
    static const Rgba tiers[] = {rgb(200, 130, 70), rgb(200, 210, 225), rgb(255, 210, 60)};
    return tiers[rank % 3];
}

void icon(Canvas& c, int column, int row, const char* glyph, Rgba accent) {
    if (column * kIcon >= c.width() || row * kIcon >= c.height()) return;
    c.setClip(column * kIcon, row * kIcon, kIcon, kIcon);
    c.fill(Rgba{0, 0, 0, 0});
    drawGlyph(c, glyph, column * kIcon + kIcon / 2.0, row * kIcon + kIcon / 2.0, kIcon - 2, accent);
    c.outline(rgb(25, 20, 30));
    c.clearClip();
}

}  // namespace

// icon_set (sheet=1) and icon_set2 (sheet=2): 24 x 24 cells, 16 to a row. Cells the game does not
// cut hold a faint neutral mark.
void drawIconSheet(Canvas& c, const ManifestEntry& e) {
    for (int y = 0; y < c.height(); y += kIcon)
        for (int x = 0; x < c.width(); x += kIcon) {
            c.frameRect(x + 1, y + 1, kIcon - 2, kIcon - 2, 4, 1, rgb(128, 128, 140, 60));
            c.fillCircle(x + kIcon / 2.0, y + kIcon / 2.0, 2, rgb(128, 128, 140, 60));
        }
    const bool second = e.arg("sheet") == "2";
    if (second) {
        for (int cls = 0; cls < 12; ++cls)
            for (int k = 0; k < 9; ++k) icon(c, k, kFirstItemRow + cls, kItemGlyphs[cls][k], rankColour(k));
        for (const auto& kept : kKeptItemCells)
            icon(c, kept.column, kept.row, kItemGlyphs[kept.item / 9][kept.item % 9],
                 rankColour(kept.item % 9));
        for (const auto& cell : kSheet2) icon(c, cell.column, cell.row, cell.glyph, cell.accent);
    } else {
        for (const auto& cell : kSheet1) icon(c, cell.column, cell.row, cell.glyph, cell.accent);
    }
}

}  // namespace assetgen
