// The damage-number ring on its own: entries come out in the order written, across the wrap.

#include <gtest/gtest.h>

#include "field/damage_queue.hpp"

namespace {

TEST(FieldDamageQueueTest, EntriesComeOutInWritingOrderAcrossTheWrap) {
    DamageQueue queue;
    queue.damageRead = queue.damageWrite = DamageQueue::kSlots - 2;
    for (int n = 1; n <= 4; ++n) queue.push(1000 + n, n, {static_cast<float>(n), 0});
    EXPECT_EQ(queue.damageWrite, 2);
    for (int n = 1; n <= 4; ++n) {
        ASSERT_EQ(queue.next().kind, 1000 + n);
        EXPECT_EQ(queue.next().amount, n);
        EXPECT_EQ(queue.next().pos.x, static_cast<float>(n));
        queue.pop();
    }
    EXPECT_EQ(queue.damageRead, 2);
    EXPECT_EQ(queue.next().kind, 0);  // nothing waits
    EXPECT_EQ(queue[DamageQueue::kSlots - 1].kind, 0);
}

TEST(FieldDamageQueueTest, ACursorOutOfRangeWritesAtTheStart) {
    DamageQueue queue;
    for (int bad : {-1, DamageQueue::kSlots}) {
        queue.damageWrite = bad;
        queue.push(-1, 9, {});
        EXPECT_EQ(queue[0].amount, 9);
        EXPECT_EQ(queue.damageWrite, 1);
        // A writer holding its own cursor gets the same: written at 0, the next one after it.
        EXPECT_EQ(queue.pushAt(bad, 1002, 11, {}), 1);
        EXPECT_EQ(queue[0].amount, 11);
        EXPECT_EQ(queue.damageWrite, 1);  // left to the writer
    }
    EXPECT_EQ(queue.pushAt(DamageQueue::kSlots - 1, 1002, 5, {}), 0);
    EXPECT_EQ(queue[DamageQueue::kSlots - 1].amount, 5);
}

}  // namespace
