// Monsters arriving on the field: the 30-second spawner and its cap, the kinds a fresh bestiary
// allows, where they stand, and the saved field put back on the next start.

#include <gtest/gtest.h>

#include <string>

#include "game/battle_fixture.hpp"
#include "monsters/monster_defeat.hpp"
#include "monsters/monster_spawn.hpp"

namespace {

class MonsterSpawnTest : public BattleFixture {
  protected:
    // The spawner alone runs: no production, no demon lord, no unit cycles.
    void startQuiet() {
        prepareReturningPlayer();
        start();
        quietField();
        monster_spawn::showEnemySec(*battle);
    }
    int onField() const {
        int n = 0;
        for (int i = 0; i < MonsterSlots::kSlots; ++i)
            if (app.show_enemy_kbn[i] >= 0 && battle->monsters[i].sprite) ++n;
        return n;
    }
    // Every monster on the field is where and what its kind says.
    void expectWellFormed() {
        for (int i = 0; i < MonsterSlots::kSlots; ++i) {
            const int kind = app.show_enemy_kbn[i];
            const auto& m = battle->monsters[i].sprite;
            if (kind < 0) {
                EXPECT_EQ(m, nullptr) << i;
                continue;
            }
            ASSERT_NE(m, nullptr) << i;
            char file[32];
            std::snprintf(file, sizeof file, "enemy_%03d.png", kind + 1);
            EXPECT_EQ(m->file(), file);
            EXPECT_EQ(battle->monsters[i].rank, kind / 9 + 1);
            const engine::Vec2 at = m->position();
            EXPECT_GE(at.x, 30);
            EXPECT_LE(at.x, 289);
            EXPECT_TRUE((at.y >= 250 && at.y <= 419) || (at.y >= 630 && at.y <= 769)) << at.y;
            const float drawn = std::max(m->contentSize().width, m->contentSize().height) * m->scaleX();
            EXPECT_TRUE(std::abs(drawn - 80) < 0.01 || std::abs(drawn - 120) < 0.01 ||
                        std::abs(drawn - 160) < 0.01)
                << drawn;
            const int half = static_cast<int>(m->contentSize().height * m->scaleY()) / 2;
            EXPECT_EQ(m->zOrder(), static_cast<int>(1200 - at.y - half));
        }
    }
};

TEST_F(MonsterSpawnTest, OneMonsterEveryThirtySecondsUpToTheCap) {
    startQuiet();
    EXPECT_EQ(onField(), 0);
    runSeconds(29.9);
    EXPECT_EQ(onField(), 0);
    runSeconds(0.2);
    ASSERT_EQ(onField(), 1);
    // It fades in over a second and only then stands at full opacity.
    EXPECT_LT(battle->monsters[0].sprite->opacity(), 255);
    runSeconds(1.0);
    EXPECT_EQ(battle->monsters[0].sprite->opacity(), 255);

    runSeconds(9 * 30.0);
    EXPECT_EQ(onField(), 10);
    runSeconds(60.0);
    EXPECT_EQ(onField(), 10);
    for (int i = 10; i < MonsterSlots::kSlots; ++i) EXPECT_EQ(app.show_enemy_kbn[i], -1) << i;

    // More room from the skill is used on the following spawns.
    battle->koukaEnemyMax = 4;
    runSeconds(5 * 30.0);
    EXPECT_EQ(onField(), 14);
    expectWellFormed();
    // A fresh bestiary opens rows 0..4 only.
    for (int i = 0; i < 14; ++i) EXPECT_LT(app.show_enemy_kbn[i], 45) << i;
}

TEST_F(MonsterSpawnTest, AFreedSlotIsRefilledFirst) {
    startQuiet();
    battle->koukaEnemyMax = 20;
    for (int i = 0; i < 30; ++i) monster_spawn::showEnemy(*battle);
    EXPECT_EQ(onField(), 30);
    monster_spawn::showEnemy(*battle);  // no room: nothing happens
    EXPECT_EQ(onField(), 30);
    monster_defeat::getEnemyReward(*battle, 12);
    EXPECT_EQ(app.show_enemy_kbn[12], -1);
    monster_spawn::showEnemy(*battle);
    EXPECT_GE(app.show_enemy_kbn[12], 0);
    expectWellFormed();
}

TEST_F(MonsterSpawnTest, ASeenBestiaryOpensRarerRows) {
    prepareReturningPlayer();
    for (int k = 0; k < 98; ++k) engine.store().setInteger("key_zukan_enemy_kbn_" + std::to_string(k), 2);
    start();
    quietField();
    battle->koukaEnemyMax = 20;
    for (int i = 0; i < 30; ++i) monster_spawn::showEnemy(*battle);
    bool rare = false;
    for (int i = 0; i < 30; ++i) rare = rare || app.show_enemy_kbn[i] >= 45;
    EXPECT_TRUE(rare);  // eleven rows open: all thirty in rows 0..4 would be odds of (5/11)^30
    expectWellFormed();
}

TEST_F(MonsterSpawnTest, RestartPutsTheSavedKindsBackAtFullRank) {
    prepareReturningPlayer();
    engine.store().setInteger("key_show_enemy_kbn_3", 50);
    engine.store().setInteger("key_show_enemy_kbn_7", 0);
    engine.store().setInteger("key_show_enemy_kbn_29", 98);
    start();
    quietField();
    EXPECT_EQ(onField(), 3);
    EXPECT_EQ(battle->monsters[3].rank, 6);
    EXPECT_EQ(battle->monsters[7].rank, 1);
    EXPECT_EQ(battle->monsters[29].rank, 11);
    EXPECT_EQ(battle->monsters[3].sprite->opacity(), 0);
    expectWellFormed();
    runSeconds(1.05);
    EXPECT_EQ(battle->monsters[29].sprite->opacity(), 255);
}

}  // namespace
