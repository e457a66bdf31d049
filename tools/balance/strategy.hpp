#pragma once
// The buying strategies of the balance runs: what a player of each kind buys next.

#include <cstdint>
#include <optional>
#include <string>

class GameApp;

namespace balance {

enum class Strategy {
    cheapest,    // the cheapest level of any class first
    production,  // production levels first, and what unlocks the next class
    skills,      // skills first
};

std::optional<Strategy> strategyNamed(const std::string& name);
const char* strategyName(Strategy strategy);

// One thing to buy: a level (class `c`, stat `k`: 0 production .. 4 special move) or a skill.
struct Purchase {
    bool skill = false;
    int c = 0;
    int k = 0;
    int skillIndex = 0;
    std::int64_t price = 0;
};

// What the strategy buys next with the coins the player has, or nothing while it saves up. Only
// what the menus would sell: a level below the top on a class the chain has opened, a skill not
// yet mastered.
std::optional<Purchase> nextPurchase(Strategy strategy, const GameApp& app);

}  // namespace balance
