// The effect multipliers of every class, from its skills, its items and the time-attack factor.

#include <cmath>

#include "app/game_app.hpp"
#include "battle/multipliers.hpp"
#include "data/tables.hpp"

namespace {

constexpr int kSkillCount = 65;
constexpr int kGeneralSkillClass = 12;
constexpr int kItemsPerClass = 9;
// Items 0..2 of a class raise power, 3..5 HP, 6..8 the fall reward; within each group of three
// the factor is 1.1, 1.2, 1.3.
constexpr float kItemFactor[3] = {1.1f, 1.2f, 1.3f};
// Columns of kouka, one for each group of three items. Item 7 has 7 / 3 = 2, hence column 4, and 7
// % 3 = 1, hence the factor 1.2.
constexpr int kItemTarget[3] = {2, 1, 4};

constexpr int kBaseReminderSeconds = 7200;
constexpr int kSecondReminderSeconds = 3600;

}  // namespace

// Starts from zero on each call, so repeating it does not pile up factors. The order matters:
// skills set values, empty factors become 1, and only then do items and time attack multiply.
void multipliers::setKoukaBairitu(BattleField& f) {
    auto& app = GameApp::instance();

    for (auto& row : f.kouka) row.fill(0);
    f.koukaEnemyMax = f.koukaTap = f.koukaGoald = f.koukaTakara = f.koukaOffline = 0;

    for (int i = 0; i < kSkillCount; ++i) {
        const int level = app.skill_kbn[i];
        if (level < 1) continue;
        const float a = static_cast<float>(level);
        const int c = skill_kouka_kbn[i];
        const int e = skill_kouka[i];
        if (c == kGeneralSkillClass) {
            switch (e) {
                // Effects are assigned, not added: if two owned skills shared a class and an
                // effect, the later one would replace the earlier.
                case 0:
                    f.koukaEnemyMax = 4 * a;
                    break;
                case 1:
                    f.koukaTap = 0.3f * a;
                    break;
                case 2:
                    f.koukaGoald = 1.5f * a;
                    break;
                case 3:
                    f.koukaTakara = 5 * a;
                    break;
                case 4:
                    f.koukaOffline = 1800 * a;
                    break;
                default:
                    break;
            }
        } else if (c >= 0 && c < BattleField::kClassCount) {
            switch (e) {
                case 5:
                    f.kouka[c][0] = 0.5f * a;
                    break;
                case 6:
                    // Level 3 gives a factor of 6.
                    f.kouka[c][1] = 2 * a;
                    break;
                case 7:
                    f.kouka[c][2] = 2 * a;
                    break;
                case 8:
                    f.kouka[c][3] = 0.5f * a;
                    break;
                case 9:
                    f.kouka[c][4] = 2 * a;
                    break;
                default:
                    break;
            }
        }
    }

    // Without the skill this is still 0, which would wipe out the coins when used as a factor.
    if (f.koukaGoald < 1.0f) f.koukaGoald = 1.0f;

    for (int c = 0; c < BattleField::kClassCount; ++c) {
        // These three columns are factors and need a neutral 1, or the items below would multiply
        // 0. Columns 0 and 3 stay 0 without their skill.
        for (int m : {1, 2, 4}) {
            if (f.kouka[c][m] < 0.1f) f.kouka[c][m] = 1.0f;
        }
        for (int k = 0; k < kItemsPerClass; ++k) {
            // Items of one group multiply together: all three give 1.1 * 1.2 * 1.3 = 1.716.
            if (app.item_kbn[c * kItemsPerClass + k] != 0)
                f.kouka[c][kItemTarget[k / 3]] *= kItemFactor[k % 3];
        }
    }

    if (f.timeAttack) f.koukaGoald *= TimeAttackMode::kCoinFactor;

    // Skill level 2 gives 3600 + 7200 = 10800 seconds.
    app.tuti_time1 = f.koukaOffline < 0.1f
                         ? kBaseReminderSeconds
                         : static_cast<int>(std::trunc(f.koukaOffline + kBaseReminderSeconds));
    app.tuti_time2 = kSecondReminderSeconds;
}
