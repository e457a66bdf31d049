// The items menu (screen state 60): the ticket counters and collection rate, the four exchange rows
// with their covers, the exchange itself with its chests, and the way back to the list.
//
// Error policy: nothing is reported to the player. A covered row, the hidden close button or empty
// space takes no tap. A won item is owned at once but its multiplier waits for the next
// recalculation (a skill purchase or the next battle scene): this menu never recomputes them.

#include "menus/items_menu.hpp"

#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "menus/item_exchange.hpp"
#include "menus/item_pictures.hpp"
#include "menus/menu_pages.hpp"
#include "menus/screen_states.hpp"

using battle_layout::addLabel;
using battle_layout::addOutlinedLabel;
using battle_layout::addPlate;
using battle_layout::addSprite;
using battle_layout::isTouched;
using battle_layout::removeNode;

namespace {

// Shows the ticket exchange list and plays an exchange over it, with s.subKbn telling the two
// apart: 0 is the list, 1 to 4 the row being played. A tap on an open row sets subKbn and calls
// showItemGet, which settles the whole exchange first and then lets timed chest actions reveal the
// result. The close button stays hidden until those actions bring it back. Closing then rebuilds
// the list, because ticket counts, covers and the collection rate may all have changed.
constexpr int kRows = 4;
constexpr int kListZ = 2101;

// The counters stand with their left edge on these points.
constexpr float kCounterSize = 22;
constexpr engine::Vec2 kTicketAt{410, 836};
constexpr engine::Vec2 kTicket2At{410, 796};
constexpr engine::Vec2 kCollectAt{24, 796};

// The rows.
constexpr float kRowTopY = 700;
constexpr float kRowStep = 140;
constexpr float kMainSize = 30;
constexpr float kSideSize = 20;
constexpr float kSideDy = 34;
constexpr int kMainZ = 2102;
constexpr int kSideZ = 2103;
constexpr int kCoverZ = 2104;
constexpr std::uint8_t kCoverOpacity = 128;
// The special rows are told apart by a red outline.
constexpr engine::Color3 kSpecialOutline{255, 0, 0};

// The exchange plays above the list, under a veil raised over it.
constexpr int kExchangeVeilZ = 2200;
// The layers of the exchange start just above the veil at 2200, while the list ends at 2104, so
// the raised veil covers the whole list.
constexpr int kExchangeTitleZ = 2201;
constexpr int kChestZ = 2201;
constexpr int kNewZ = 2202;
constexpr int kEffectZ = 2203;
constexpr float kChestScale = 6;
constexpr float kChestLeft = 168;
constexpr float kChestTop = 700;
constexpr float kChestStep = 148;
constexpr int kChestsPerLine = 3;
constexpr engine::Rect kNormalChest{16, 0, 16, 16};
constexpr engine::Rect kSpecialChest{32, 0, 16, 16};
constexpr engine::Vec2 kEffectOffset{0, 68};
constexpr float kEffectScale = 4;
constexpr int kEffectFrames = 8;
constexpr float kEffectCell = 120;
constexpr double kEffectFrameSeconds = 0.1;
constexpr engine::Vec2 kNewOffset{-32, 32};
constexpr float kNewSize = 30;
constexpr engine::Color3 kNewOutline{255, 0, 0};

// Each chest waits its turn to appear and to open, so they open one after another.
constexpr double kFirstShow = 1.0;
constexpr double kOpenWait = 1.0;
constexpr double kStagger = 0.2;
constexpr double kRevealWait = 0.4;
constexpr double kCloseWait = 2.0;

// Rows 0 to 3 stand at y 700, 560, 420 and 280.
engine::Vec2 rowAt(int r) {
    return {GameApp::instance().win_width / 2.0f, kRowTopY - kRowStep * static_cast<float>(r)};
}

// Builds the text in the scene's shared stream, so it is emptied first. The result is a separate
// string, which lets rowTexts call this twice for one row.
std::string counted(BattleScene& s, const char* head, int value, const char* tail) {
    s.textOut.str("");
    s.textOut << head << value << tail;
    return s.textOut.str();
}

engine::LabelPtr addCounter(BattleScene& s, const std::string& text, engine::Vec2 at) {
    auto label = addOutlinedLabel(s, text, at, kCounterSize, kListZ);
    label->setAnchor({0, 0.5f});
    return label;
}

// Used both when the list is built and right after an exchange has spent tickets; a counter that
// does not exist is skipped.
void setTicketCounters(BattleScene& s) {
    const auto& app = GameApp::instance();
    if (s.ticketLabel) s.ticketLabel->setText(counted(s, " 兑换券:", app.ticket_cnt, "枚 "));
    if (s.ticket2Label) s.ticket2Label->setText(counted(s, " 特别兑换券:", app.ticket2_cnt, "枚 "));
}

void setCollectionRate(BattleScene& s) {
    const int rate = item_exchange::collectionRate(GameApp::instance());
    if (s.collectLabel) s.collectLabel->setText(counted(s, " 收集率:", rate, "% "));
}

// Main, upper and lower line of each row; the single rows have no upper line.
struct RowTexts {
    std::string main;
    // Empty for rows 0 and 1, the normal-ticket rows; buildRow then creates no label for it.
    std::string upper;
    std::string lower;
};

// x is the number of normal draws on offer and y the number of special ones. With x = 4, row 1
// offers 4 draws for 20 tickets. Counts of 0 or 1 can be written too, but setCovers covers such a
// row.
RowTexts rowTexts(BattleScene& s, int r, int x, int y) {
    switch (r) {
        case 0:
            return {"兑换道具", "", "兑换券5枚"};
        case 1:
            return {counted(s, "兑换道具", x, "回"), "",
                    counted(s, "兑换券", item_exchange::kTicketsPerDraw * x, "枚")};
        case 2:
            return {"兑换道具", "无重复", "特别兑换券5枚"};
        default:
            return {counted(s, "兑换道具", y, "回"), "无重复",
                    counted(s, "特别兑换券", item_exchange::kTicketsPerDraw * y, "枚")};
    }
}

void buildRow(BattleScene& s, int r, const RowTexts& texts) {
    const engine::Vec2 at = rowAt(r);
    const engine::Color3 outline = r < 2 ? engine::colors::black : kSpecialOutline;
    s.itemRow[r] = addSprite(s, "item_menu_bg.png", at, kListZ);
    auto& lines = s.itemRowLabel[r];
    lines[0] = addLabel(s, texts.main, at, kMainSize, kMainZ);
    if (!texts.upper.empty()) lines[1] = addLabel(s, texts.upper, {at.x, at.y + kSideDy}, kSideSize, kSideZ);
    lines[2] = addLabel(s, texts.lower, {at.x, at.y - kSideDy}, kSideSize, kSideZ);
    // The upper line's slot can be empty, hence the test.
    for (auto& line : lines)
        if (line) line->setOutline(outline, battle_layout::kOutlineWidth);
    // Made after the row because it copies the row's size. It lies above the row's texts and so
    // dims them too, and it stays hidden until setCovers decides.
    s.itemRowCover[r] = addPlate(s, at, s.itemRow[r]->contentSize(), engine::colors::black, kCoverZ);
    s.itemRowCover[r]->setOpacity(kCoverOpacity);
    s.itemRowCover[r]->setVisible(false);
}

// Needs all four rows built, since the covers are used without a null test. The many-draw rows
// open only from two draws on, as one draw is what the single rows sell. With 7 tickets row 0 is
// open and row 1 covered; with 12 special tickets and one item missing, row 2 is open and row 3
// covered.
void setCovers(BattleScene& s, int notOwned) {
    const auto& app = GameApp::instance();
    const std::int32_t one = item_exchange::kTicketsPerDraw;
    const bool covered[kRows] = {
        app.ticket_cnt < one,
        app.ticket_cnt < 2 * one,
        app.ticket2_cnt < one || notOwned == 0,
        app.ticket2_cnt < 2 * one || notOwned <= 1,
    };
    for (int r = 0; r < kRows; ++r) s.itemRowCover[r]->setVisible(covered[r]);
}

// Shared by press and tap, so a row that turns gray is also one that acts on release. A non-zero
// subKbn blocks the whole list while an exchange plays.
bool rowOpen(const BattleScene& s, int r, engine::Vec2 p) {
    return s.subKbn == 0 && s.itemRowCover[r] && !s.itemRowCover[r]->isVisible() &&
           isTouched(s.itemRow[r], p);
}

// Each chest's sequence ends here, so this runs several times per exchange; repeating it changes
// nothing.
void showClose(BattleScene& s) {
    if (s.closeButton) s.closeButton->setVisible(true);
    if (s.closeLabel) s.closeLabel->setVisible(true);
}

void openChest(BattleScene& s, int i) {
    const auto& chest = s.getChest[i];
    if (!chest) return;
    removeNode(s.getEffect[i]);
    std::vector<engine::AnimationFrame> frames;
    frames.reserve(kEffectFrames);
    // The frames lie side by side in one strip: frame 3 starts at x 360.
    for (int f = 0; f < kEffectFrames; ++f)
        frames.push_back({"takarabako_effect.png", {kEffectCell * f, 0, kEffectCell, kEffectCell}});
    auto& effect = s.getEffect[i];
    effect = addSprite(s, "takarabako_effect.png", frames.front().rect, chest->position() + kEffectOffset,
                       kEffectZ);
    effect->setScale(kEffectScale);
    // The eight frames take 0.8 seconds, after which the sprite is hidden but keeps its slot until
    // hideItemGet removes it.
    effect->runAction(engine::sequence(
        {engine::hide(), engine::show(), engine::animate(frames, kEffectFrameSeconds), engine::hide()}));
}

// Turns the chest's own node into the item picture, so it keeps its place and hideItemGet removes
// it through the same slot. A repeated item is shown as well, just without the NEW label.
void revealChest(BattleScene& s, int i, item_exchange::Won won) {
    const auto& chest = s.getChest[i];
    if (!chest) return;
    chest->setPicture(item_pictures::sheetOfItem(won.item), item_pictures::cellOfItem(won.item));
    if (!won.isNew) return;
    removeNode(s.getNew[i]);
    s.getNew[i] = addLabel(s, "NEW", chest->position() + kNewOffset, kNewSize, kNewZ);
    s.getNew[i]->setOutline(kNewOutline, battle_layout::kOutlineWidth);
}

void playChest(BattleScene& s, int i, int n, item_exchange::Won won, bool special) {
    const int column = i % kChestsPerLine;
    const int line = i / kChestsPerLine;
    const engine::Vec2 at{kChestLeft + kChestStep * static_cast<float>(column),
                          kChestTop - kChestStep * static_cast<float>(line)};
    auto& chest = s.getChest[i];
    chest = addSprite(s, "takarabako.png", special ? kSpecialChest : kNormalChest, at, kChestZ);
    chest->setScale(kChestScale);
    chest->setFilter(engine::Filter::nearest);
    chest->setVisible(false);
    // Chest i appears after 1.0 + 0.2i seconds, opens at 2.0 + 0.2n + 0.4i and shows its item 0.4
    // later. With ten chests, the last appears at 2.8, the first opens at 4.0 and the last item
    // shows at 8.0. Chest 0 brings back the close button at 8.4, after that last reveal. Changing
    // a wait or raising the limit of ten draws can break this order.
    const double di = kStagger * i;
    const double dn = kStagger * n;
    // The steps run long after this function has returned, so they capture i and won by value and
    // receive the scene as an argument.
    chest->runAction(engine::sequence({
        engine::wait(kFirstShow + di),
        engine::show(),
        engine::wait(kOpenWait + dn + di),
        s.callScene([i](BattleScene& scene) { openChest(scene, i); }),
        engine::wait(kRevealWait),
        s.callScene([i, won](BattleScene& scene) { revealChest(scene, i, won); }),
        engine::wait(kCloseWait + dn),
        s.callScene([](BattleScene& scene) { showClose(scene); }),
    }));
}

}  // namespace

// Clears any earlier list first, so it can also be called to rebuild one that is showing.
void items_menu::showItem(BattleScene& s) {
    hideItem(s);
    menu_pages::replaceVeil(s);
    menu_pages::replaceTitle(s, "道具");

    const auto& app = GameApp::instance();
    s.ticketLabel = addCounter(s, " ", kTicketAt);
    s.ticket2Label = addCounter(s, " ", kTicket2At);
    s.collectLabel = addCounter(s, " ", kCollectAt);
    setTicketCounters(s);
    setCollectionRate(s);

    // Counted once and used for both the draw numbers and the covers, so the texts and the open
    // rows agree.
    const int notOwned = item_exchange::itemsNotOwned(app);
    const int x = item_exchange::normalDraws(app.ticket_cnt);
    const int y = item_exchange::specialDraws(app.ticket2_cnt, notOwned);
    for (int r = 0; r < kRows; ++r) buildRow(s, r, rowTexts(s, r, x, y));
    setCovers(s, notOwned);

    menu_pages::showPageButtons(s, 0, 0);
}

void items_menu::hideItem(BattleScene& s) {
    for (int r = 0; r < kRows; ++r) {
        removeNode(s.itemRow[r]);
        removeNode(s.itemRowCover[r]);
        for (auto& line : s.itemRowLabel[r]) removeNode(line);
    }
    removeNode(s.ticketLabel);
    removeNode(s.ticket2Label);
    removeNode(s.collectLabel);
    menu_pages::closePage(s);
}

// Expects s.subKbn to name the row already, as tap sets it.
void items_menu::showItemGet(BattleScene& s) {
    if (s.dimOverlay) s.dimOverlay->setZOrder(kExchangeVeilZ);
    menu_pages::hidePageButtons(s);

    auto& app = GameApp::instance();
    // Tickets are spent and items owned before the first chest appears; the animation only shows
    // the outcome.
    const std::vector<item_exchange::Won> won =
        item_exchange::exchange(app, s.subKbn, engine::Engine::current().random());
    setTicketCounters(s);
    menu_pages::replaceTitle(s, " 兑换道具 ");
    // Set after replaceTitle, so that it is the new title that gets raised above the veil.
    s.menuTitle->setZOrder(kExchangeTitleZ);

    const int n = static_cast<int>(won.size());
    const bool special = s.subKbn == item_exchange::kOneNewItem || s.subKbn == item_exchange::kManyNewItems;
    // Chests are limited to the slots there are; a win beyond them would still be owned, only not
    // shown.
    for (int i = 0; i < n && i < static_cast<int>(s.getChest.size()); ++i)
        playChest(s, i, n, won[i], special);
    // Nothing drawn (a row that could not be paid) leaves nothing to wait for.
    if (n == 0) showClose(s);
}

// Puts the veil back under the list and clears the chests, effects and NEW labels. The list nodes
// are left as they are.
void items_menu::hideItemGet(BattleScene& s) {
    if (s.dimOverlay) s.dimOverlay->setZOrder(menu_pages::kVeilZ);
    for (auto& chest : s.getChest) removeNode(chest);
    for (auto& effect : s.getEffect) removeNode(effect);
    for (auto& label : s.getNew) removeNode(label);
    menu_pages::replaceTitle(s, "道具");
    setCollectionRate(s);
}

void items_menu::tap(BattleScene& s, engine::Vec2 p) {
    // Undoes the press tint before anything else, so the rows and buttons return to white even if
    // the release hits nothing.
    menu_pages::tintWhite({s.itemRow[0], s.itemRow[1], s.itemRow[2], s.itemRow[3]});
    menu_pages::tintWhite({s.closeButton, s.prevButton, s.nextButton});
    for (int r = 0; r < kRows; ++r) {
        if (!rowOpen(s, r, p)) continue;
        menu_pages::playSelect();
        // Rows count from 0 and exchange rows from 1, so row 0 becomes kOneDraw and row 3
        // kManyNewItems.
        s.subKbn = r + 1;
        showItemGet(s);
        return;
    }
    if (!isTouched(s.closeButton, p)) return;
    menu_pages::playSelect();
    // The same button closes the menu from the list but only ends the exchange when one has been
    // played.
    if (s.subKbn == 0) {
        hideItem(s);
        s.modalKbn = screen_state::field;
        return;
    }
    hideItemGet(s);
    hideItem(s);
    showItem(s);
    // Reset last, once the new list stands, which makes its rows open to taps again.
    s.subKbn = 0;
}

void items_menu::press(BattleScene& s, engine::Vec2 p) {
    // A covered row, or any row while an exchange plays over the list, does not act on release.
    for (int r = 0; r < kRows; ++r)
        if (s.itemRow[r])
            s.itemRow[r]->setColor(rowOpen(s, r, p) ? engine::colors::gray : engine::colors::white);
    menu_pages::pressPageButtons(s, p);
}
