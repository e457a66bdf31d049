// What each balance strategy buys next: only what the menus sell (the chain unlock, production
// before the other stats, mastered skills and top levels left out), the main choice before a side
// purchase, and nothing while it saves up.

#include "tools/balance/strategy.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/game_app.hpp"
#include "data/table_sizes.hpp"
#include "menus/level_menu.hpp"
#include "menus/skills_menu.hpp"

namespace {

using balance::Purchase;
using balance::Strategy;

void allLevels(GameApp& app, int c, int lv) {
    app.seisan_lv[c] = app.hp_lv[c] = app.power_lv[c] = app.hit_lv[c] = app.ougi_lv[c] = lv;
}

// Classes 0 to 10 at level 10, class 11 at level 1: the chain has nothing left to open.
void allOpen(GameApp& app) {
    for (int c = 0; c < 11; ++c) allLevels(app, c, 10);
    allLevels(app, 11, 1);
}

std::string describe(const std::optional<Purchase>& p) {
    if (!p) return "nothing";
    if (p->skill) return "skill " + std::to_string(p->skillIndex);
    return "class " + std::to_string(p->c) + " stat " + std::to_string(p->k);
}

struct Case {
    const char* what;
    Strategy strategy;
    std::function<void(GameApp&)> setUp;  // from class 0 at level 1, no skills, no coins
    std::function<std::int64_t(const GameApp&)> coins;
    std::string buys;
};

std::int64_t price(const GameApp& app, int c, int k) {
    const std::array<std::int32_t, 5> lv = {app.seisan_lv[c], app.hp_lv[c], app.power_lv[c], app.hit_lv[c],
                                            app.ougi_lv[c]};
    return level_menu::getLvKingaku(c, k, lv[static_cast<std::size_t>(k)] + 1);
}

TEST(BalanceStrategy, BuysWhatTheMenusSellInTheStrategysOrder) {
    auto none = [](GameApp&) {};
    // Class 0 prices at level 1: production and attack speed 288, health and special move 576,
    // power 864; the first of the cheapest wins.
    const Case cases[] = {
        {"cheapest: the cheapest level", Strategy::cheapest, none, [](const GameApp&) { return 1'000'000; },
         "class 0 stat 0"},
        {"cheapest: one coin short saves up", Strategy::cheapest, none,
         [](const GameApp& a) { return price(a, 0, 0) - 1; }, "nothing"},
        {"cheapest: production dearer, attack speed bought", Strategy::cheapest,
         [](GameApp& a) { a.seisan_lv[0] = 2; }, [](const GameApp&) { return 1'000'000; }, "class 0 stat 3"},
        {"the next class stays shut while one level of the last is below 10", Strategy::cheapest,
         [](GameApp& a) {
             allLevels(a, 0, 100);
             a.ougi_lv[0] = 9;
         },
         [](const GameApp&) { return 1'000'000'000; }, "class 0 stat 4"},
        {"an opened class sells its production first, and nothing else before it", Strategy::cheapest,
         [](GameApp& a) { allLevels(a, 0, 100); }, [](const GameApp&) { return 1'000'000'000; },
         "class 1 stat 0"},
        // Every class open (none left to unlock), the last at level 1, the rest at 10; class 0's
        // production dearer than its attack speed (2,140 against 1,486).
        {"production: production although dearer", Strategy::production,
         [](GameApp& a) {
             allOpen(a);
             a.seisan_lv[0] = 12;
         },
         [](const GameApp& a) { return price(a, 0, 0); }, "class 0 stat 0"},
        {"cheapest: in the same state, the cheaper attack speed", Strategy::cheapest,
         [](GameApp& a) {
             allOpen(a);
             a.seisan_lv[0] = 12;
         },
         [](const GameApp& a) { return price(a, 0, 0); }, "class 0 stat 3"},
        {"production: a cheap side level while saving up", Strategy::production,
         [](GameApp& a) {
             allOpen(a);
             a.seisan_lv[0] = 30;  // class 1's production (7,430) is now the cheapest
         },
         [](const GameApp& a) { return price(a, 1, 0) - 1; }, "class 0 stat 3"},
        {"production: no side level dearer than a quarter", Strategy::production,
         [](GameApp& a) {
             allOpen(a);
             a.seisan_lv[0] = 12;
         },
         [](const GameApp& a) { return price(a, 0, 0) - 1; }, "nothing"},
        {"production: the levels that open the next class count as production", Strategy::production,
         [](GameApp& a) {
             allLevels(a, 0, 10);
             a.seisan_lv[0] = 60;
             a.power_lv[0] = 9;
         },
         [](const GameApp& a) { return price(a, 0, 2); }, "class 0 stat 2"},
        {"skills: a mastered skill is not sold", Strategy::skills,
         [](GameApp& a) {
             a.skill_kbn.fill(5);
             a.skill_kbn[7] = 2;
         },
         [](const GameApp&) { return 1'000'000'000'000; }, "skill 7"},
        {"skills: all mastered, levels", Strategy::skills, [](GameApp& a) { a.skill_kbn.fill(5); },
         [](const GameApp&) { return 1'000'000; }, "class 0 stat 0"},
        {"skills: a cheap level while saving for a skill", Strategy::skills, none,
         [](const GameApp& a) { return price(a, 0, 0); }, "class 0 stat 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameApp app;
        allLevels(app, 0, 1);
        c.setUp(app);
        app.goald = c.coins(app);
        const auto bought = balance::nextPurchase(c.strategy, app);
        EXPECT_EQ(describe(bought), c.buys);
        if (bought) {
            EXPECT_LE(bought->price, app.goald);
            const std::int64_t listed =
                bought->skill ? skills_menu::skillPrice(bought->skillIndex, app.skill_kbn[bought->skillIndex])
                              : price(app, bought->c, bought->k);
            EXPECT_EQ(bought->price, listed);
        }
    }
}

TEST(BalanceStrategy, SkillsFirstTakesTheFirstOfTheCheapestSkills) {
    GameApp app;
    allLevels(app, 0, 1);
    app.goald = 1'000'000'000;
    int cheapest = 0;
    for (int i = 1; i < tables::kSkillCount; ++i)
        if (skills_menu::skillPrice(i, 0) < skills_menu::skillPrice(cheapest, 0)) cheapest = i;
    ASSERT_NE(skills_menu::skillPrice(cheapest, 0), skills_menu::skillPrice(0, 0));  // not merely the first
    const auto bought = balance::nextPurchase(Strategy::skills, app);
    ASSERT_TRUE(bought && bought->skill);
    EXPECT_EQ(bought->skillIndex, cheapest);
}

}  // namespace
