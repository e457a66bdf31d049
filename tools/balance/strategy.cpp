// The three buying strategies, over the prices and the chain unlock the menus use.

#include "tools/balance/strategy.hpp"

#include <array>
#include <vector>

#include "app/game_app.hpp"
#include "data/table_sizes.hpp"
#include "menus/level_menu.hpp"
#include "menus/skills_menu.hpp"

namespace balance {

namespace {

// While saving for its main choice, a strategy still buys anything that costs at most this share
// of it: a player does not leave a cheap level unbought for an hour.
constexpr double kSideShare = 0.25;

using level_menu::classOpen;
using level_menu::kChainNeed;
using level_menu::level;

// Every level the level-up menu would sell now, whatever the coins.
std::vector<Purchase> levelsOnSale(const GameApp& app) {
    std::vector<Purchase> sale;
    for (int c = 0; c < tables::kClassCount; ++c) {
        if (!classOpen(app, c)) break;
        for (int k = 0; k < tables::kLevelKinds; ++k) {
            const std::int32_t lv = level(app, c, k);
            if (lv >= GameApp::kLevelMax || (k >= 1 && app.seisan_lv[c] == 0)) continue;
            sale.push_back({false, c, k, 0, level_menu::getLvKingaku(c, k, lv + 1)});
        }
    }
    return sale;
}

std::vector<Purchase> skillsOnSale(const GameApp& app) {
    std::vector<Purchase> sale;
    for (int i = 0; i < tables::kSkillCount; ++i) {
        const int v = app.skill_kbn[static_cast<std::size_t>(i)];
        if (v >= tables::kSkillLevelMax) continue;
        sale.push_back({true, 0, 0, i, skills_menu::skillPrice(i, v)});
    }
    return sale;
}

template <typename Keep>
std::optional<Purchase> cheapestOf(const std::vector<Purchase>& sale, Keep keep) {
    std::optional<Purchase> best;
    for (const Purchase& p : sale)
        if (keep(p) && (!best || p.price < best->price)) best = p;
    return best;
}

// The highest open class below the last, while its levels do not yet open the next one.
bool unlocksNext(const GameApp& app, const Purchase& p) {
    return p.c + 1 < tables::kClassCount && !classOpen(app, p.c + 1) && level(app, p.c, p.k) < kChainNeed;
}

// The main choice if the coins reach it; else the cheapest of the rest if it is cheap beside it.
std::optional<Purchase> mainOrSide(const GameApp& app, const std::optional<Purchase>& main,
                                   const std::optional<Purchase>& side) {
    const auto coins = app.goald;
    if (main && main->price <= coins) return main;
    if (side && side->price <= coins &&
        (!main || static_cast<double>(side->price) <= kSideShare * static_cast<double>(main->price)))
        return side;
    return std::nullopt;
}

}  // namespace

std::optional<Strategy> strategyNamed(const std::string& name) {
    for (Strategy s : {Strategy::cheapest, Strategy::production, Strategy::skills})
        if (name == strategyName(s)) return s;
    return std::nullopt;
}

const char* strategyName(Strategy strategy) {
    switch (strategy) {
        case Strategy::cheapest:
            return "cheapest";
        case Strategy::production:
            return "production";
        default:
            return "skills";
    }
}

std::optional<Purchase> nextPurchase(Strategy strategy, const GameApp& app) {
    const auto levels = levelsOnSale(app);
    auto any = [](const Purchase&) { return true; };
    switch (strategy) {
        case Strategy::cheapest: {
            const auto best = cheapestOf(levels, any);
            if (best && best->price <= app.goald) return best;
            return std::nullopt;
        }
        case Strategy::production: {
            auto wanted = [&](const Purchase& p) { return p.k == 0 || unlocksNext(app, p); };
            auto rest = [&](const Purchase& p) { return !wanted(p); };
            return mainOrSide(app, cheapestOf(levels, wanted), cheapestOf(levels, rest));
        }
        default:
            return mainOrSide(app, cheapestOf(skillsOnSale(app), any), cheapestOf(levels, any));
    }
}

}  // namespace balance
