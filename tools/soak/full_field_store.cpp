// Why these levels: production level 100 recruits a unit of each class every 3.07 s (about four a
// second in all), replacing what falls on the field the soak fills; power level 1 keeps the last
// demon lord (the one with most HP) alive for about two game days, so the field never stops for a
// defeat.

#include "tools/soak/full_field_store.hpp"

#include <iostream>

#include "data/keys_table.hpp"
#include "data/table_sizes.hpp"
#include "data/units_table.hpp"
#include "engine/store.hpp"
#include "support/returning_player.hpp"

namespace soak {

namespace {
constexpr int kFullLevel = 100;
constexpr int kLowLevel = 1;
constexpr int kLastMaou = tables::kMaouCount - 1;
constexpr double kCoins = 1e12;
}  // namespace

bool writeFullFieldStore(const std::string& dataDir, std::int64_t clock) {
    engine::Store store;
    if (!store.open(dataDir)) {
        std::cerr << "soak: cannot make the store in " << dataDir << '\n';
        return false;
    }
    support::writeReturningPlayer(store, tables::kClassCount, clock);
    for (std::size_t c = 0; c < tables::kClassCount; ++c) {
        store.setInteger(key_seisan_lv[c], kFullLevel);
        store.setInteger(key_hp_lv[c], kFullLevel);
        store.setInteger(key_hit_lv[c], kFullLevel);
        store.setInteger(key_power_lv[c], kLowLevel);
        store.setInteger(key_ougi_lv[c], kLowLevel);
    }
    store.setInteger("key_maou_kbn", kLastMaou);
    store.setDouble("key_maou_hp", static_cast<double>(maou_hp_max_kihon[kLastMaou]));
    store.setDouble("key_goald", kCoins);
    if (!store.flush()) {
        std::cerr << "soak: cannot write the store in " << dataDir << '\n';
        return false;
    }
    return true;
}

}  // namespace soak
