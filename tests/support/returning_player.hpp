#pragma once
// The store of a returning player, for tests to start from.

#include <cstdint>
#include <string>

#include "engine/store.hpp"

namespace support {

// The store of a returning player: the first battle started, the first demon lord at full health,
// classes 0 .. classes-1 unlocked with every level at 1, no monster on the field, the save and
// awakening clocks at `clock`, default volumes. Tests add their own keys, then flush.
inline void writeReturningPlayer(engine::Store& store, int classes, std::int64_t clock) {
    store.setInteger("key_init_kbn", 1);
    store.setDouble("key_maou_hp", 1'000'000);
    for (int c = 0; c < classes; ++c)
        for (const char* family :
             {"key_seisan_lv_", "key_hp_lv_", "key_power_lv_", "key_hit_lv_", "key_ougi_lv_"})
            store.setInteger(family + std::to_string(c), 1);
    for (int i = 0; i < 30; ++i) store.setInteger("key_show_enemy_kbn_" + std::to_string(i), -1);
    store.setInteger("key_end_time", clock);
    store.setInteger("key_last_ksk_time", clock);
    store.setInteger("key_kidou_cnt", 7);
    store.setFloat("key_se_vol", 0.5f);
    store.setFloat("key_bgm_vol", 0.25f);
}

}  // namespace support
