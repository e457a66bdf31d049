// The demon lord's health and its gauge: never below 0, the bar's length follows the ratio, and
// its colour only darkens (yellow below half, red below a fifth).

#include <gtest/gtest.h>

#include "game/battle_fixture.hpp"
#include "monsters/enemy_damage.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace enemy_damage_test {

constexpr engine::Color3 kBlue{0, 0, 255};
constexpr engine::Color3 kYellow{255, 255, 0};
constexpr engine::Color3 kRed{255, 0, 0};

class MonsterEnemyDamageTest : public BattleFixture {
  protected:
    void SetUp() override {
        prepareReturningPlayer();
        start();
        quietField();
        ASSERT_EQ(app.maou_hp_max, 1'000'000);
    }
    float barLength() const { return battle->maouHpBar->scaleX() * battle->maouHpBar->contentSize().width; }
};

TEST_F(MonsterEnemyDamageTest, BarFollowsHealthAndOnlyEverDarkens) {
    struct Step {
        std::int64_t damage;
        std::int64_t hp;
        engine::Color3 colour;
    };
    EXPECT_FLOAT_EQ(barLength(), 136);
    EXPECT_EQ(battle->maouHpBar->color(), kBlue);
    for (const Step s :
         {Step{0, 1'000'000, kBlue}, Step{500'000, 500'000, kBlue}, Step{1, 499'999, kYellow},
          Step{300'000, 199'999, kRed}, Step{-700'000, 899'999, kRed}, Step{5'000'000, 0, kRed}}) {
        enemy_damage::enemyDamage(*battle, s.damage);
        EXPECT_EQ(app.maou_hp, s.hp) << s.damage;
        EXPECT_NEAR(barLength(), 136.0 * static_cast<double>(s.hp) / 1e6, 1e-3) << s.damage;
        EXPECT_EQ(battle->maouHpBar->color(), s.colour) << s.damage;
    }
}

TEST_F(MonsterEnemyDamageTest, ExtremeDamageNeitherWrapsNorLeavesTheFrame) {
    enemy_damage::enemyDamage(*battle, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(app.maou_hp, 0);
    app.maou_hp = 5;
    enemy_damage::enemyDamage(*battle, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(app.maou_hp, 5);
    app.maou_hp = 3'000'000;  // more than full, as only an edited record could hold
    enemy_damage::enemyDamage(*battle, 0);
    EXPECT_FLOAT_EQ(barLength(), 136);
}

}  // namespace enemy_damage_test
}  // namespace
