// The dump's invariants: coins in range, the unit pool and its count, the monster and effect pools,
// and no number lost to NaN (nlohmann writes NaN and the infinities as null).

#include "tools/monkey/invariants.hpp"

#include "app/coins.hpp"
#include "field/battle_field.hpp"
#include "tools/monkey/text.hpp"

namespace monkey {

static_assert(InvariantLimits::kCoinCap == ::kCoinCap, "the monkey checks coins against the game's cap");
static_assert(InvariantLimits::kUnits == UnitPool::kSlots);
static_assert(InvariantLimits::kMonsters == MonsterSlots::kSlots);
static_assert(InvariantLimits::kEffects == MaouAttackSlots::kSlots);

namespace {

using Json = nlohmann::json;
using L = InvariantLimits;

// Apart from the scene's name before any scene runs, every null of the dump stands where a number
// belongs: one that was NaN or infinite. Only the first few are named.
void findNulls(const Json& node, const std::string& path, std::vector<std::string>& out, int& left) {
    if (left == 0) return;
    if (node.is_null()) {
        if (path == "/scene") return;  // no scene runs yet: not a number
        out.push_back(text("no null or NaN in the dump: ", path.empty() ? "/" : path, " is null"));
        --left;
        return;
    }
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end() && left > 0; ++it)
            findNulls(it.value(), text(path, '/', it.key()), out, left);
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size() && left > 0; ++i)
            findNulls(node[i], text(path, '/', i), out, left);
    }
}

void checkCoins(const Json& state, const char* field, std::vector<std::string>& out) {
    const auto it = state.find(field);
    if (it == state.end()) {
        out.push_back(text("coins in range: state.", field, " is missing"));
        return;
    }
    if (it->is_null()) return;  // named by the null walk
    if (it->is_number_unsigned()) {
        // The parser keeps every whole number from 0 up as unsigned.
        if (it->get<std::uint64_t>() > static_cast<std::uint64_t>(L::kCoinCap))
            out.push_back(
                text("coins in range: state.", field, " = ", it->dump(), " is above the cap ", L::kCoinCap));
    } else if (!it->is_number_integer()) {
        out.push_back(text("coins in range: state.", field, " = ", it->dump(), " is not a whole number"));
    } else if (const auto v = it->get<std::int64_t>(); v < 0 || v > L::kCoinCap) {
        out.push_back(text("coins in range: state.", field, " = ", v, " is outside 0 .. ", L::kCoinCap));
    }
}

// The array field, or null and a broken invariant when it is not an array.
const Json* arrayField(const Json& battle, const char* field, std::vector<std::string>& out) {
    const auto it = battle.find(field);
    if (it == battle.end() || !it->is_array()) {
        out.push_back(text("battle pools listed: battle.", field, " is not an array"));
        return nullptr;
    }
    return &*it;
}

void checkUnits(const Json& battle, std::vector<std::string>& out) {
    const Json* units = arrayField(battle, "units", out);
    if (!units) return;
    if (units->size() > L::kUnits)
        out.push_back(text("at most ", L::kUnits, " units: battle.units lists ", units->size()));
    std::int64_t live = 0;
    int reported = 0;
    constexpr int kMostReportedUnits = 5;
    for (const auto& unit : *units) {
        const auto kind = unit.find("kind");
        const auto hp = unit.find("hp");
        if (kind == unit.end() || !kind->is_number_integer()) continue;  // the null walk names it
        const auto k = kind->get<std::int64_t>();
        const bool isLive = k >= L::kFirstLiveKind && k <= L::kLastLiveKind;
        if (!isLive && k != L::kFallingKind && reported < kMostReportedUnits) {
            out.push_back(text("units are live or falling: ", unit.dump(), " has kind ", k));
            ++reported;
        }
        if (!isLive) continue;
        ++live;
        if (hp != unit.end() && hp->is_number() && hp->get<double>() <= 0 && reported < kMostReportedUnits) {
            out.push_back(text("no live unit at 0 HP: ", unit.dump()));
            ++reported;
        }
    }
    const auto count = battle.find("battleCnt");
    if (count == battle.end() || !count->is_number_integer()) {
        out.push_back(text("battleCnt counts the live units: battle.battleCnt is ",
                           count == battle.end() ? std::string("missing") : count->dump()));
    } else if (count->get<std::int64_t>() != live) {
        out.push_back(text("battleCnt counts the live units: battleCnt = ", count->dump(),
                           ", live units listed = ", live, " (of ", units->size(), " listed)"));
    }
}

void checkPool(const Json& battle, const char* field, std::size_t most, const char* what,
               std::vector<std::string>& out) {
    const Json* pool = arrayField(battle, field, out);
    if (pool && pool->size() > most)
        out.push_back(text("at most ", most, " ", what, ": battle.", field, " lists ", pool->size()));
}

}  // namespace

std::vector<std::string> brokenInvariants(const Json& dump) {
    std::vector<std::string> out;
    if (!dump.is_object()) {
        out.push_back(text("the dump is one JSON object: it did not parse"));
        return out;
    }
    constexpr int kMostNulls = 5;
    int nullsLeft = kMostNulls;
    findNulls(dump, "", out, nullsLeft);

    if (const auto state = dump.find("state"); state != dump.end() && state->is_object()) {
        checkCoins(*state, "goald", out);
        checkCoins(*state, "goald_add", out);
    }
    if (const auto battle = dump.find("battle"); battle != dump.end()) {
        if (!battle->is_object()) {
            out.push_back(text("battle is an object: it is ", battle->dump()));
            return out;
        }
        checkUnits(*battle, out);
        checkPool(*battle, "enemies", L::kMonsters, "monsters", out);
        checkPool(*battle, "effects", L::kEffects, "effects", out);
    }
    return out;
}

}  // namespace monkey
