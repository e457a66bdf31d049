// The player's strike: only a standing monster under the finger is struck, a rank-n monster
// falls on the n-th strike, and its fade-out pays tickets, the bestiary entry and coins.

#include <gtest/gtest.h>

#include "game/battle_scene_fixture.hpp"
#include "monsters/monster_defeat.hpp"

namespace {

class MonsterDefeatTest : public BattleSceneFixture {
  protected:
    // The kind must be in the store before startScene, because the scene fills slot 0 from it
    // while starting.
    void startWithMonster(int kind) {
        prepareReturningPlayer();
        engine.store().setInteger("key_show_enemy_kbn_0", kind);
        startScene();
        quietField();
    }
    // Usable only while slot 0 has a sprite; the pointer is null once a defeated monster has faded
    // out.
    engine::Vec2 monsterAt() const { return battle->monsters[0].sprite->position(); }
    int tapEffects() const {
        int n = 0;
        for (const auto& e : battle->tapEffects.sprites()) n += e != nullptr;
        return n;
    }
};

// Follows one monster from fade-in to payout. The defeat is counted and its trophy given at the
// third strike, while the ticket, the bestiary entry and the coins wait until the fade-out ends
// about a second later.
TEST_F(MonsterDefeatTest, RankThreeFallsOnTheThirdStrikeAndPaysOnceFadedOut) {
    startWithMonster(20);  // row 2: rank 3
    // A multiplier other than 1 makes its effect visible: with goald_cnt[0] at 40, kind 20 pays 40
    // x 15 = 600, times 1.5 = 900.
    battle->koukaGoald = 1.5f;
    battle->kouka[0][4] = 0;
    // Coins are compared as goald + goald_add because a payment may still be waiting in goald_add;
    // moving it across leaves the sum unchanged.
    struct {
        std::int32_t enemy_del_cnt, ticket_cnt;
        std::int64_t coins;
    } const before{app.enemy_del_cnt, app.ticket_cnt, app.goald + app.goald_add};

    // Strikes during the fade-in miss.
    runSeconds(0.5);
    monster_defeat::delEnemy(*battle, monsterAt());
    EXPECT_EQ(battle->monsters[0].rank, 3);
    EXPECT_EQ(tapEffects(), 0);
    runSeconds(0.6);

    monster_defeat::delEnemy(*battle, monsterAt());
    monster_defeat::delEnemy(*battle, monsterAt());
    EXPECT_EQ(battle->monsters[0].rank, 1);
    EXPECT_EQ(battle->monsters[0].sprite->opacity(), 255);
    EXPECT_EQ(app.enemy_del_cnt, before.enemy_del_cnt);
    // Strike effects take the highest free entries.
    EXPECT_NE(battle->tapEffects[29], nullptr);
    EXPECT_NE(battle->tapEffects[28], nullptr);

    monster_defeat::delEnemy(*battle, monsterAt());
    EXPECT_EQ(battle->monsters[0].rank, 0);
    // One step below full opacity shows that the fade-out began within the striking call itself,
    // with no frame run in between.
    EXPECT_EQ(battle->monsters[0].sprite->opacity(), 254);
    EXPECT_EQ(app.enemy_del_cnt, before.enemy_del_cnt + 1);
    EXPECT_EQ(app.jisseki_kbn[23], 1);               // the first defeat
    monster_defeat::delEnemy(*battle, monsterAt());  // a dying monster cannot be struck
    EXPECT_EQ(battle->monsters[0].rank, 0);
    // Three hits left three effects; the strikes during the fade-in and on the dying monster left
    // none.
    EXPECT_EQ(tapEffects(), 3);
    // Nothing is paid until the fade-out ends.
    runSeconds(0.95);
    EXPECT_EQ(app.ticket_cnt, before.ticket_cnt);
    EXPECT_EQ(app.show_enemy_kbn[0], 20);

    runSeconds(0.1);
    EXPECT_EQ(app.ticket_cnt, before.ticket_cnt + 1);
    // -1 marks the slot as empty. It kept kind 20 through the whole fade-out.
    EXPECT_EQ(app.show_enemy_kbn[0], -1);
    EXPECT_EQ(battle->monsters[0].sprite, nullptr);
    EXPECT_EQ(app.zukan_enemy_kbn[20], 1);
    EXPECT_TRUE(ui->newMark->isVisible());
    // Class 0's fall reward x (20 + 10) / 2, times the coin multiplier; counted into goald.
    EXPECT_EQ(app.goald + app.goald_add, before.coins + app.goald_cnt[0] * 15 * 3 / 2);
    EXPECT_EQ(tapEffects(), 0);  // each effect went after its ten cells
}

TEST_F(MonsterDefeatTest, OnlyPointsInsideTheDrawnBoxStrike) {
    startWithMonster(98);  // rank 11: five strikes never defeat it
    // Waits out the fade-in, during which every strike would miss and the hits below would fail.
    runSeconds(1.1);
    const auto& m = *battle->monsters[0].sprite;
    // contentSize is unscaled, so the scale is applied to get the box as drawn, centred on the
    // sprite's position.
    const float halfW = m.contentSize().width * m.scaleX() / 2;
    const float halfH = m.contentSize().height * m.scaleY() / 2;
    const engine::Vec2 c = monsterAt();
    struct Case {
        engine::Vec2 offset;
        bool strikes;
    };
    int rank = 11;
    // Two opposite corners count as hits and half a unit beyond an edge does not, so the rank goes
    // 10, 9, 9, 9, 8. The closing centre hit shows that the monster could still be struck after
    // the misses.
    for (const Case k :
         {Case{{halfW, halfH}, true}, Case{{-halfW, -halfH}, true}, Case{{halfW + 0.5f, 0}, false},
          Case{{0, -halfH - 0.5f}, false}, Case{{0, 0}, true}}) {
        monster_defeat::delEnemy(*battle, c + k.offset);
        if (k.strikes) --rank;
        EXPECT_EQ(battle->monsters[0].rank, rank) << k.offset.x << "," << k.offset.y;
    }
}

// The stored 150 becomes 151 with this defeat, which earns trophy 24. Trophy 23, given for the
// first defeat, is not handed out late to a player whose count is already past it.
TEST_F(MonsterDefeatTest, DefeatTrophyFollowsTheStoredCount) {
    prepareReturningPlayer();
    engine.store().setInteger("key_enemy_del_cnt", 150);
    engine.store().setInteger("key_show_enemy_kbn_0", 0);
    startScene();
    quietField();
    runSeconds(1.1);
    monster_defeat::delEnemy(*battle, monsterAt());
    EXPECT_EQ(app.enemy_del_cnt, 151);
    EXPECT_EQ(app.jisseki_kbn[24], 1);
    EXPECT_EQ(app.jisseki_kbn[23], 0);
}

TEST_F(MonsterDefeatTest, TwentyOneRipplesRecycleTheFirstAndEachGoesAfterFourTenths) {
    prepareReturningPlayer();
    startScene();
    quietField();
    // No frame runs between these calls, so all the ripples have the same age and expire together.
    // Their x values, 100 to 119, stay clear of the 320 used for the extra one.
    for (int k = 0; k < 20; ++k) monster_defeat::showHamon(*battle, {100.0f + k, 500});
    // Holding the pointer keeps the first sprite alive after its entry is reused, so its removal
    // from the scene can be checked.
    const engine::SpritePtr first = battle->hamonSprites[0];
    monster_defeat::showHamon(*battle, {320, 320});
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(battle->hamonSprites[0]->position(), (engine::Vec2{320, 320}));
    EXPECT_EQ(countSprites("hamon.png"), 20);
    runSeconds(0.35);
    EXPECT_EQ(countSprites("hamon.png"), 20);
    runSeconds(0.1);
    EXPECT_EQ(countSprites("hamon.png"), 0);
    // The entries must be emptied as well as the sprites taken off the screen.
    for (const auto& h : battle->hamonSprites.sprites()) EXPECT_EQ(h, nullptr);
}

}  // namespace
