#pragma once

// What must hold in every dump the monkey takes, whatever it did before.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace monkey {

// The limits the checks use: the coin cap of app/coins.hpp and the battle's pool sizes.
struct InvariantLimits {
    static constexpr std::int64_t kCoinCap = 7'777'777'777'777'777'777;
    static constexpr std::size_t kUnits = 1000;
    static constexpr std::size_t kMonsters = 30;
    static constexpr std::size_t kEffects = 50;
    // Unit kinds in the dump: a live unit is one of the classes' kinds, a falling one this kind.
    static constexpr int kFirstLiveKind = 1;
    static constexpr int kLastLiveKind = 99;
    static constexpr int kFallingKind = 100;
};

// Every broken invariant of one parsed dump, each as one line naming the invariant and the values
// that break it; empty when the dump is sound. A dump that did not parse is itself broken.
std::vector<std::string> brokenInvariants(const nlohmann::json& dump);

}  // namespace monkey
