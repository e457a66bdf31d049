// The free-slot heap: the order slots are handed out in, and stale handles.

#include <gtest/gtest.h>

#include <vector>

#include "field/free_slots.hpp"

namespace {

using TestId = SlotId<struct TestTag>;

struct OrderCase {
    const char* name;
    FreeSlots::Order order;
    std::vector<int> releaseAfterFull;
    std::vector<int> nextTakes;  // then -1 once the pool is full again
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class FreeSlotsOrderTest : public ::testing::TestWithParam<OrderCase> {};

// The slot handed out must be the one a scan in the pool's order would find, however the slots
// were freed.
INSTANTIATE_TEST_SUITE_P(
    Orders, FreeSlotsOrderTest,
    ::testing::Values(OrderCase{"lowest_first", FreeSlots::Order::lowestFirst, {5, 1, 7, 3}, {1, 3, 5, 7}},
                      OrderCase{"highest_first", FreeSlots::Order::highestFirst, {5, 1, 7, 3}, {7, 5, 3, 1}},
                      OrderCase{
                          "released_twice_is_free_once", FreeSlots::Order::lowestFirst, {0, 0, 9}, {0, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(FreeSlotsOrderTest, HandsOutTheSlotAScanWouldFind) {
    const OrderCase& c = GetParam();
    FreeSlots slots(10, c.order);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(slots.take());
    const bool lowest = c.order == FreeSlots::Order::lowestFirst;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(first[static_cast<std::size_t>(i)], lowest ? i : 9 - i);
    EXPECT_EQ(slots.take(), -1);
    EXPECT_FALSE(slots.hasFree());

    // Releasing a slot twice frees it once.
    for (int s : c.releaseAfterFull) slots.release(s);
    for (int expected : c.nextTakes) EXPECT_EQ(slots.take(), expected);
    EXPECT_EQ(slots.take(), -1);
}

TEST(FreeSlotsTest, AHandleGoesStaleWhenItsSlotIsFreedAndStaysStaleAfterReuse) {
    FreeSlots slots(3);
    const int s = slots.take();
    const TestId old = slots.id<TestTag>(s);
    EXPECT_TRUE(slots.isCurrent(old));

    slots.release(s);
    EXPECT_FALSE(slots.isCurrent(old));
    ASSERT_EQ(slots.take(), s);  // the same slot, a new occupant
    const TestId fresh = slots.id<TestTag>(s);
    EXPECT_FALSE(slots.isCurrent(old));
    EXPECT_TRUE(slots.isCurrent(fresh));
    EXPECT_NE(old, fresh);

    EXPECT_FALSE(slots.isCurrent(TestId{}));
    EXPECT_FALSE(slots.isCurrent(TestId{3, 0}));
    slots.release(-1);  // outside the pool: left alone
    slots.release(3);
    EXPECT_EQ(slots.take(), 1);
    EXPECT_EQ(slots.take(), 2);
    EXPECT_EQ(slots.take(), -1);
}

}  // namespace
