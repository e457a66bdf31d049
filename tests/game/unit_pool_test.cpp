// The unit pool's slot rules on their own: recruits, falls, releases and stale unit handles.

#include <gtest/gtest.h>

#include "field/unit_pool.hpp"

namespace {

TEST(FieldUnitPoolTest, ARecruitTakesTheLowestFreeSlotAndAFullPoolLosesIt) {
    UnitPool pool;
    for (int i = 0; i < UnitPool::kSlots; ++i) ASSERT_EQ(pool.recruit(1 + i % 12).index, i);
    EXPECT_EQ(pool.lastUnitNo, UnitPool::kSlots - 1);
    EXPECT_EQ(pool.recruit(1).index, -1);
    EXPECT_EQ(pool.lastUnitNo, UnitPool::kSlots - 1);

    pool.release(700);
    pool.release(300);
    EXPECT_EQ(pool.recruit(3).index, 300);
    EXPECT_EQ(pool.lastUnitNo, 300);
    EXPECT_EQ(pool.kind(300), 3);
    EXPECT_EQ(pool.recruit(4).index, 700);
    EXPECT_EQ(pool.recruit(4).index, -1);
}

TEST(FieldUnitPoolTest, AFallingUnitKeepsItsSlotUntilReleased) {
    UnitPool pool;
    const UnitId id = pool.recruit(5);
    pool[id.index].hp = 7;
    EXPECT_TRUE(pool.isLive(id.index));

    pool.fall(id.index);
    EXPECT_FALSE(pool.isLive(id.index));
    EXPECT_FALSE(pool.isFree(id.index));
    EXPECT_EQ(pool.kind(id.index), UnitPool::kFallenKind);
    EXPECT_TRUE(pool.isCurrent(id));
    EXPECT_EQ(pool.recruit(1).index, 1);  // slot 0 is still taken

    pool.release(id.index);
    EXPECT_TRUE(pool.isFree(id.index));
    EXPECT_FALSE(pool.isCurrent(id));
    pool.fall(id.index);  // a free slot does not start falling
    EXPECT_TRUE(pool.isFree(id.index));
}

TEST(FieldUnitPoolTest, AHandleToARecycledSlotNamesNoUnit) {
    UnitPool pool;
    const UnitId first = pool.recruit(2);
    pool.release(first.index);
    pool.release(first.index);  // a second release must not free the slot twice
    const UnitId second = pool.recruit(9);
    ASSERT_EQ(second.index, first.index);
    EXPECT_FALSE(pool.isCurrent(first));
    EXPECT_TRUE(pool.isCurrent(second));
    EXPECT_EQ(pool.recruit(9).index, first.index + 1);
    EXPECT_EQ(pool.recruit(0).index, -1);  // kind 0 marks a free slot: never a recruit
}

}  // namespace
