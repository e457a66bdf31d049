// The short-lived sprite pools (which entry a sprite takes, the take-back of entry 0, stale
// releases) and the monster slots over their saved kinds.

#include <gtest/gtest.h>

#include "engine/node.hpp"
#include "field/monster_slots.hpp"
#include "field/sprite_pool.hpp"

namespace {

class SpritePoolTest : public ::testing::Test {
  protected:
    engine::NodePtr stage = engine::Node::create();

    template <int N>
    SpritePoolId add(SpritePool<N>& pool) {
        const SpritePoolId id = pool.take();
        auto sprite = engine::Sprite::create("hamon.png");
        stage->addChild(sprite);
        pool.place(id, sprite);
        return id;
    }
};

TEST_F(SpritePoolTest, FullPoolTakesBackEntryZeroAndItsOldReleaseDoesNothing) {
    SpritePool<3> pool(FreeSlots::Order::highestFirst);
    const SpritePoolId a = add(pool), b = add(pool), c = add(pool);
    EXPECT_EQ(a.index, 2);
    EXPECT_EQ(b.index, 1);
    EXPECT_EQ(c.index, 0);
    const engine::SpritePtr old = pool[0];

    const SpritePoolId again = add(pool);
    EXPECT_EQ(again.index, 0);
    EXPECT_EQ(old->parent(), nullptr);  // the sprite there was removed from the field
    EXPECT_FALSE(pool.isCurrent(c));

    // The first sprite's end comes later: it must not take the new sprite with it.
    pool.release(c);
    EXPECT_NE(pool[0], nullptr);
    EXPECT_NE(pool[0], old);
    pool.release(again);
    EXPECT_EQ(pool[0], nullptr);
    EXPECT_EQ(add(pool).index, 0);  // the only free entry
}

TEST_F(SpritePoolTest, LowestFirstReusesTheLowestReleasedEntry) {
    SpritePool<4> pool(FreeSlots::Order::lowestFirst);
    SpritePoolId ids[4];
    for (auto& id : ids) id = add(pool);
    pool.release(ids[3]);
    pool.release(ids[1]);
    EXPECT_EQ(pool[1], nullptr);
    EXPECT_EQ(add(pool).index, 1);
    EXPECT_EQ(add(pool).index, 3);
}

// The saved kinds are the record of which slots are empty: a kind written by a load shows at once.
TEST(MonsterSlotsTest, EmptySlotsAreTheSavedOnesBelowTheCap) {
    std::array<std::int32_t, MonsterSlots::kSlots> saved{};
    saved.fill(4);
    MonsterSlots slots(saved);
    EXPECT_EQ(slots.firstEmpty(MonsterSlots::kSlots), -1);
    saved[7] = MonsterSlots::kEmpty;
    saved[2] = MonsterSlots::kEmpty;
    EXPECT_EQ(slots.firstEmpty(MonsterSlots::kSlots), 2);
    EXPECT_EQ(slots.firstEmpty(2), -1);  // the cap is exclusive
    EXPECT_EQ(slots.firstEmpty(3), 2);
    EXPECT_EQ(slots.firstEmpty(99), 2);  // a cap above the field is the field

    engine::NodePtr stage = engine::Node::create();
    slots[5].sprite = engine::Sprite::create("enemy_1.png");
    stage->addChild(slots[5].sprite);
    const engine::SpritePtr monster = slots[5].sprite;
    slots.clear(5);
    EXPECT_EQ(saved[5], MonsterSlots::kEmpty);
    EXPECT_EQ(slots[5].sprite, nullptr);
    EXPECT_EQ(monster->parent(), nullptr);
}

}  // namespace
