// The state record's rules: a class's fall reward from its levels, awakening charges, a new day.

#include <algorithm>

#include "app/coins.hpp"
#include "app/game_app.hpp"
#include "data/units_table.hpp"
#include "engine/engine.hpp"

namespace {
constexpr float kLevelGrowth = 1.02f;
constexpr std::int64_t kKskPeriodSeconds = 1800;

// Multiplies a by 1.02 once per level above the first, one single-precision step at a time.
// The count is bounded by the highest level so no stored value can make this loop long.
void grow(float& a, std::int32_t level) {
    const int times = std::min(level, GameApp::kLevelMax) - 1;
    for (int i = 0; i < times; ++i) a *= kLevelGrowth;
}
}  // namespace

void GameApp::setGoaldCnt(int unit) {
    float a = static_cast<float>(goald_cnt_kihon[unit]);
    grow(a, seisan_lv[unit]);
    grow(a, hp_lv[unit]);
    grow(a, power_lv[unit]);
    grow(a, hit_lv[unit]);
    grow(a, hit_lv[unit]);  // the hit level counts twice
    grow(a, ougi_lv[unit]);
    goald_cnt[unit] = a >= static_cast<float>(kCoinCap) ? kCoinCap : static_cast<std::int64_t>(a);
}

void GameApp::keikaTime() {
    if (init_kbn < 1 || time_attack_kbn == 1) return;
    const std::int64_t now = engine::Engine::current().clock().now();
    const std::int64_t elapsed = now - last_ksk_time;
    if (elapsed >= 1) {
        const std::int64_t n = elapsed / kKskPeriodSeconds;
        const std::int64_t charges = std::min<std::int64_t>(ksk_cnt + n, kKskMax);
        if (charges >= kKskMax) {
            ksk_cnt = kKskMax;
            last_ksk_time = now;
        } else {
            ksk_cnt = static_cast<std::int32_t>(charges);
            last_ksk_time += n * kKskPeriodSeconds;
        }
    }
    resumed = true;
}

bool GameApp::isOneDayCourse(std::int64_t t) const {
    const std::tm now = engine::Clock::localTime(engine::Engine::current().clock().now());
    const std::tm then = engine::Clock::localTime(t);
    return now.tm_mday != then.tm_mday || now.tm_mon != then.tm_mon || now.tm_year != then.tm_year;
}
