// Damage to units: the pop-up, the fall at 0 HP with its reward and casualty count, the tumble
// and the slot freed 1.5 s later; a fallen unit is never hit again.

#include <gtest/gtest.h>

#include "game/battle_fixture.hpp"
#include "maou/unit_damage.hpp"
#include "units/recruiting.hpp"

namespace {

class MaouUnitDamageTest : public BattleFixture {
  protected:
    void SetUp() override {
        prepareReturningPlayer();
        start();
        quietField();
        battle->koukaGoald = 1.0f;
        battle->kouka[0][4] = 0;
        app.goald_cnt[0] = 40;
    }
    // A unit of class 0 standing still at p.
    int unitAt(engine::Vec2 p) {
        recruiting::addUnit(*battle, 1);
        const int u = battle->units.lastUnitNo;
        battle->units[u].sprite->stopAllActions();
        battle->units[u].sprite->setPosition(p);
        return u;
    }
    // The pop-ups queued since `from`, as (kind, amount).
    std::vector<std::pair<std::int32_t, std::int64_t>> queued(int from) const {
        std::vector<std::pair<std::int32_t, std::int64_t>> out;
        for (int k = from; k != battle->damages.damageWrite; k = (k + 1) % DamageQueue::kSlots)
            out.emplace_back(battle->damages[k].kind, battle->damages[k].amount);
        return out;
    }
};

TEST_F(MaouUnitDamageTest, ExactlyZeroHpFallsPaysAndFreesTheSlotAfterTheTumble) {
    const int u = unitAt({450, 600});
    battle->units[u].hp = 100;
    const int live = battle->units.battleCnt;
    const std::int64_t coins = app.goald + app.goald_add;
    const int from = battle->damages.damageWrite;

    unit_damage::unitDamage(*battle, u, 99);
    EXPECT_EQ(battle->units[u].hp, 1);
    EXPECT_EQ(battle->units.kind(u), 1);
    unit_damage::unitDamage(*battle, u, 1);
    EXPECT_EQ(battle->units[u].hp, 0);
    EXPECT_EQ(battle->units.kind(u), 100);
    EXPECT_EQ(battle->units.battleCnt, live - 1);
    EXPECT_EQ(app.unit_higai[0], 1);
    EXPECT_EQ(app.goald + app.goald_add, coins + 40);
    const engine::SpritePtr sprite = battle->units[u].sprite;
    EXPECT_EQ(sprite->file(), "unit_1_" + std::to_string(battle->units[u].variant) + "_1.png");
    EXPECT_EQ(sprite->textureRect(), (engine::Rect{0, 128, 64, 64}));
    EXPECT_EQ(sprite->zOrder(), 1001);
    // A fallen unit takes nothing more: no pop-up, no second reward or casualty.
    unit_damage::unitDamage(*battle, u, 500);
    EXPECT_EQ(queued(from), (std::vector<std::pair<std::int32_t, std::int64_t>>{{1002, 99}, {1002, 1}}));
    EXPECT_EQ(app.unit_higai[0], 1);

    runSeconds(0.55);
    EXPECT_EQ(sprite->file(), "unit_1_" + std::to_string(battle->units[u].variant) + "_2.png");
    EXPECT_EQ(sprite->textureRect(), (engine::Rect{64, 192, 64, 64}));
    runSeconds(0.9);
    EXPECT_EQ(battle->units.kind(u), 100);
    runSeconds(0.1);
    EXPECT_EQ(battle->units.kind(u), 0);
    EXPECT_EQ(battle->units[u].sprite, nullptr);
    EXPECT_EQ(sprite->parent(), nullptr);
    // Three hops of 100 to 300 down each.
    EXPECT_LE(sprite->position().y, 600 - 300);
    EXPECT_GE(sprite->position().y, 600 - 900);
    EXPECT_EQ(app.goald + app.goald_add, coins + 40);
}

TEST_F(MaouUnitDamageTest, ABlowBeyondThirtyTwoBitsFellsInsteadOfWrapping) {
    const int u = unitAt({450, 600});
    battle->units[u].hp = 100;
    unit_damage::unitDamage(*battle, u, 4'294'967'346);  // 2^32 + 50: wrapped to 32 bits it would leave 50 HP
    EXPECT_EQ(battle->units.kind(u), 100);
    const int v = unitAt({450, 700});
    battle->units[v].hp = 100;
    unit_damage::unitDamage(*battle, v, -5'000'000'000);
    EXPECT_EQ(battle->units[v].hp, std::numeric_limits<std::int32_t>::max());
}

TEST_F(MaouUnitDamageTest, AwakeningAndTheChestBonusMultiplyTheFallReward) {
    battle->speed = 2.0f;
    battle->takaraBonusKbn = 3;
    const int u = unitAt({450, 600});
    const std::int64_t coins = app.goald + app.goald_add;
    unit_damage::unitDamage(*battle, u, battle->units[u].hp);
    EXPECT_EQ(app.goald + app.goald_add, coins + 6 * 40);
}

}  // namespace
