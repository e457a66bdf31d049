// The ticket exchange: prices, draws and ownership, apart from the screen that shows them.

#include "menus/item_exchange.hpp"

#include <algorithm>

#include "app/game_app.hpp"
#include "data/table_sizes.hpp"
#include "engine/random.hpp"

namespace {

// Decides what an exchange costs and yields, working only on the ticket counts and item_kbn in
// GameApp. exchange turns a row into a number of draws, takes the tickets and passes that number
// to drawNormals, which may repeat items, or drawNewItems, which cannot. The counting functions
// are pure, so a screen can use them to announce the same numbers that exchange will apply.
constexpr int kItemsPerGroup = 3;
constexpr int kGroups = 3;  // power, health, coins
constexpr int kTierRoll = 100;
constexpr int kThirdTierBelow = 1;
constexpr int kSecondTierBelow = 6;

// Needs uniform() to stay below 1: cutting off the fraction then gives 0 to n - 1.
int pick(engine::Random& random, int n) {
    return static_cast<int>(random.uniform() * n);
}

bool owned(const GameApp& app, int i) {
    return app.item_kbn[static_cast<std::size_t>(i)] != 0;
}

std::vector<int> notOwnedList(const GameApp& app) {
    std::vector<int> left;
    for (int i = 0; i < tables::kItemCount; ++i)
        if (!owned(app, i)) left.push_back(i);
    return left;
}

void drawNormals(GameApp& app, int n, engine::Random& random, std::vector<item_exchange::Won>& out) {
    for (int d = 0; d < n; ++d) {
        const int item = item_exchange::drawNormal(random);
        const bool isNew = !owned(app, item);
        // Marked at once, so a second draw of the same item in this batch already counts as lost.
        if (isNew) app.item_kbn[static_cast<std::size_t>(item)] = 1;
        out.push_back({item, isNew});
    }
}

void drawNewItems(GameApp& app, int n, engine::Random& random, std::vector<item_exchange::Won>& out) {
    std::vector<int> left = notOwnedList(app);
    for (int d = 0; d < n && !left.empty(); ++d) {
        const auto at = left.begin() + pick(random, static_cast<int>(left.size()));
        const int item = *at;
        // Removing the drawn item keeps the rest of the batch free of repeats.
        left.erase(at);
        app.item_kbn[static_cast<std::size_t>(item)] = 1;
        out.push_back({item, true});
    }
}

}  // namespace

int item_exchange::collectionRate(const GameApp& app) {
    const int have = tables::kItemCount - itemsNotOwned(app);
    // Divides as double, since integer division would give 0 until the set is complete. 107 of 108
    // items show 99.
    return static_cast<int>(static_cast<double>(have) / tables::kItemCount * 100);
}

int item_exchange::itemsNotOwned(const GameApp& app) {
    int n = 0;
    for (int i = 0; i < tables::kItemCount; ++i)
        if (!owned(app, i)) ++n;
    return n;
}

int item_exchange::normalDraws(std::int32_t tickets) {
    // 23 tickets give 4 draws, 60 give 10, and fewer than 5 give 0.
    return std::clamp(tickets / kTicketsPerDraw, 0, kMostDraws);
}

int item_exchange::specialDraws(std::int32_t specialTickets, int notOwned) {
    // 30 special tickets with 4 items missing give 4 draws, not 6.
    return std::clamp(std::min(specialTickets / kTicketsPerDraw, notOwned), 0, kMostDraws);
}

int item_exchange::drawNormal(engine::Random& random) {
    const int c = pick(random, tables::kClassCount);
    const int g = pick(random, kGroups);
    const int p = pick(random, kTierRoll);
    // Roll 0 is the third tier, 1 to 5 the second and 6 to 99 the first.
    const int tier = p < kThirdTierBelow ? 2 : p < kSecondTierBelow ? 1 : 0;
    // Items are numbered by class, then group, then tier: group 2, tier 1 is the eighth item of
    // its class.
    return tables::kItemsPerClass * c + kItemsPerGroup * g + tier;
}

std::vector<item_exchange::Won> item_exchange::exchange(GameApp& app, int row, engine::Random& random) {
    std::vector<Won> won;
    int n = 0;
    switch (row) {
        case kOneDraw:
            n = app.ticket_cnt >= kTicketsPerDraw ? 1 : 0;
            break;
        case kManyDraws:
            n = normalDraws(app.ticket_cnt);
            break;
        case kOneNewItem:
            n = app.ticket2_cnt >= kTicketsPerDraw && itemsNotOwned(app) > 0 ? 1 : 0;
            break;
        case kManyNewItems:
            n = specialDraws(app.ticket2_cnt, itemsNotOwned(app));
            break;
        default:
            return won;
    }
    if (n == 0) return won;
    won.reserve(static_cast<std::size_t>(n));
    if (row == kOneDraw || row == kManyDraws) {
        // n never exceeds what the tickets cover, so the count cannot fall below zero: 23 tickets
        // pay for 4 draws and leave 3.
        app.ticket_cnt -= kTicketsPerDraw * n;
        drawNormals(app, n, random, won);
    } else {
        app.ticket2_cnt -= kTicketsPerDraw * n;
        drawNewItems(app, n, random, won);
    }
    return won;
}
