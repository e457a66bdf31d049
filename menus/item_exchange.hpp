#pragma once
// The rules of the ticket exchange: what each row offers and costs, the draws and the collection rate.

#include <cstdint>
#include <vector>

class GameApp;
namespace engine {
class Random;
}

namespace item_exchange {

inline constexpr std::int32_t kTicketsPerDraw = 5;
inline constexpr int kMostDraws = 10;

// The exchange rows as `subKbn` numbers them while one is played.
inline constexpr int kOneDraw = 1;
inline constexpr int kManyDraws = 2;
inline constexpr int kOneNewItem = 3;
inline constexpr int kManyNewItems = 4;

struct Won {
    int item;
    // False for a normal draw of an item already owned: that draw is lost.
    bool isNew;
};

// Items owned (item_kbn not 0) in percent of all, truncated.
int collectionRate(const GameApp& app);
int itemsNotOwned(const GameApp& app);
// Draws the many-draws row offers: one per five tickets, at most ten.
int normalDraws(std::int32_t tickets);
// The same for special tickets, never more than the items still to win.
int specialDraws(std::int32_t specialTickets, int notOwned);

// One normal draw: class, then stat group, then a roll of 100 for the tier (1 % the third,
// 5 % the second, the rest the first).
int drawNormal(engine::Random& random);

// Spends the tickets of exchange row `row` (kOneDraw..kManyNewItems) and draws its items, which are
// owned from now on, in the order drawn. A row that cannot be paid, or an unknown row, gives
// nothing and spends nothing.
std::vector<Won> exchange(GameApp& app, int row, engine::Random& random);

}  // namespace item_exchange
