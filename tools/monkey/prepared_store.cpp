// A returning player is the tests' prepared store (tests/support/returning_player.hpp) with its
// levels, coins, demon lord, monsters, counters and clocks drawn at random within what the game
// itself could have saved; a new player is a store with nothing in it.

#include "tools/monkey/prepared_store.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

#include "data/table_sizes.hpp"
#include "data/units_table.hpp"
#include "engine/store.hpp"
#include "support/returning_player.hpp"

namespace monkey {

namespace {

constexpr std::int64_t kCoinCap = 7'777'777'777'777'777'777;
constexpr int kLevelMax = 100;
constexpr int kOugiMax = 300;
constexpr int kKskMax = 5;
constexpr int kFewestClasses = 4;
constexpr double kSecondsPerDay = 24 * 3600;

const char* const kLevelFamilies[] = {"key_seisan_lv_", "key_hp_lv_", "key_power_lv_", "key_hit_lv_",
                                      "key_ougi_lv_"};

std::string numbered(const char* family, int i) {
    return family + std::to_string(i);
}

// Plenty of coins, mostly; now and then a hair below the cap, so that every payment meets it.
std::int64_t drawCoins(MonkeyRandom& random) {
    if (random.chance(0.1)) return kCoinCap - random.between(0, 1'000'000);
    return static_cast<std::int64_t>(random.logUniform(1e4, 1e16));
}

// One level profile for the whole store: weak, middling, strong or any level at all.
int drawLevel(MonkeyRandom& random, int profile) {
    switch (profile) {
        case 0:
            return static_cast<int>(random.between(1, 10));
        case 1:
            return static_cast<int>(random.between(10, 60));
        case 2:
            return static_cast<int>(random.between(60, kLevelMax));
        default:
            return static_cast<int>(random.between(1, kLevelMax));
    }
}

void writeReturning(engine::Store& store, std::int64_t clock, MonkeyRandom& random,
                    std::ostringstream& what) {
    const int classes = static_cast<int>(random.between(kFewestClasses, tables::kClassCount));
    support::writeReturningPlayer(store, classes, clock);
    const int profile = static_cast<int>(random.between(0, 3));
    for (int c = 0; c < classes; ++c)
        for (const char* family : kLevelFamilies)
            store.setInteger(numbered(family, c), drawLevel(random, profile));

    const std::int64_t goald = drawCoins(random);
    const std::int64_t goaldAdd = random.chance(0.3) ? drawCoins(random) : 0;
    // Coins are saved as doubles, as the game saves them.
    store.setDouble("key_goald", static_cast<double>(goald));
    store.setDouble("key_goald_add", static_cast<double>(goaldAdd));

    // Only the first demon lord attacks so far; it is the one met most.
    const int maou = random.chance(0.5) ? 0 : static_cast<int>(random.between(0, tables::kMaouCount - 1));
    const auto full = static_cast<double>(maou_hp_max_kihon[static_cast<std::size_t>(maou)]);
    const double hp = random.chance(0.2) ? random.uniform(1, 1000) : full * random.uniform(0.001, 1);
    store.setInteger("key_maou_kbn", maou);
    store.setDouble("key_maou_hp", std::floor(hp));

    // Monsters left on the field at the last save.
    int monsters = 0;
    if (random.chance(0.5)) {
        for (int i = 0; i < 30; ++i) {
            if (!random.chance(0.3)) continue;
            store.setInteger(numbered("key_show_enemy_kbn_", i),
                             random.between(0, tables::kMonsterCount - 1));
            ++monsters;
        }
    }
    for (int i = 0; i < tables::kSkillCount; ++i)
        if (random.chance(0.2))
            store.setInteger(numbered("key_skill_kbn_", i), random.between(0, tables::kSkillLevelMax));
    for (int i = 0; i < tables::kItemCount; ++i)
        if (random.chance(0.2)) store.setInteger(numbered("key_item_kbn_", i), random.between(0, 2));
    for (int i = 0; i < tables::kMonsterCount; ++i)
        if (random.chance(0.3)) store.setInteger(numbered("key_zukan_enemy_kbn_", i), random.between(0, 2));
    for (int i = 0; i < tables::kTrophyCount; ++i)
        if (random.chance(0.3)) store.setInteger(numbered("key_jisseki_kbn_", i), 1);
    for (int c = 0; c < classes; ++c)
        store.setInteger(numbered("key_unit_higai_", c), random.between(0, 100'000));

    store.setInteger("key_ticket_cnt", random.between(0, 200));
    store.setInteger("key_ticket2_cnt", random.between(0, 200));
    // Near the full special-move gauge now and then, so that a few taps fire it.
    store.setInteger("key_ougi_cnt", random.chance(0.3) ? random.between(kOugiMax - 5, kOugiMax)
                                                        : random.between(0, kOugiMax));
    store.setInteger("key_ksk_cnt", random.between(0, kKskMax));
    store.setFloat("key_all_seisan", static_cast<float>(random.logUniform(1, 1e7)));
    store.setInteger("key_max_battle_cnt", random.between(0, 1000));
    store.setInteger("key_enemy_del_cnt", random.between(0, 100'000));
    store.setInteger("key_takara_cnt", random.between(0, 1000));
    store.setInteger("key_kidou_cnt", random.between(0, 100));
    store.setInteger("key_review_kbn", random.between(0, 1));
    store.setFloat("key_se_vol", static_cast<float>(random.uniform()));
    store.setFloat("key_bgm_vol", static_cast<float>(random.uniform()));

    // Away for a while since the last save: the offline earnings and awakening charges are owed.
    const auto away = static_cast<std::int64_t>(random.logUniform(1, 60 * kSecondsPerDay));
    const std::int64_t endTime = std::max<std::int64_t>(0, clock - away);
    store.setInteger("key_end_time", endTime);
    store.setInteger("key_last_ksk_time", std::max<std::int64_t>(0, endTime - random.between(0, 3600)));

    what << "returning player: " << classes << " classes, levels "
         << (profile == 0   ? "1-10"
             : profile == 1 ? "10-60"
             : profile == 2 ? "60-100"
                            : "1-100")
         << ", " << goald << " coins, demon lord " << maou << " at " << static_cast<std::int64_t>(hp)
         << " HP, " << monsters << " monsters, away " << away << " s";
}

}  // namespace

std::string prepareStore(const std::string& dataDir, Player player, std::int64_t clock,
                         MonkeyRandom& random) {
    std::ostringstream what;
    if (player == Player::newcomer && random.chance(0.5)) {
        // No store file at all: the game makes one.
        what << "new player (no store file)";
        return what.str();
    }
    engine::Store store;
    if (!store.open(dataDir)) {
        std::cerr << "monkey: cannot make the store in " << dataDir << '\n';
        return "";
    }
    if (player == Player::returning) {
        writeReturning(store, clock, random, what);
    } else {
        what << "new player (empty store)";
    }
    if (!store.flush()) {
        std::cerr << "monkey: cannot write the store in " << dataDir << '\n';
        return "";
    }
    return what.str();
}

}  // namespace monkey
