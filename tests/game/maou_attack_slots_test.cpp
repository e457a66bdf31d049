// The demon lord's effect slots on their own: lowest free first, slot 0 taken back when all are
// busy, and handles that go stale with the effect they named.

#include <gtest/gtest.h>

#include "engine/node.hpp"
#include "field/maou_attack_slots.hpp"

namespace {

class FieldMaouAttackSlotsTest : public ::testing::Test {
  protected:
    // Takes a slot and places a new effect of `kind` in it, on the field.
    MaouAttackId add(std::int32_t kind) {
        const MaouAttackId id = slots.take();
        auto sprite = engine::Sprite::create("e_attack_1.png");
        field->addChild(sprite);
        slots.place(id, sprite, kind);
        return id;
    }

    engine::NodePtr field = engine::Node::create();
    MaouAttackSlots slots;
};

TEST_F(FieldMaouAttackSlotsTest, ANewEffectTakesTheLowestFreeSlot) {
    for (int k = 0; k < 5; ++k) EXPECT_EQ(add(1).index, k);
    slots.remove(3);
    slots.remove(1);
    EXPECT_FALSE(slots.isBusy(1));
    EXPECT_EQ(add(2).index, 1);
    EXPECT_EQ(slots.nextAttackNo, 1);
    EXPECT_EQ(add(2).index, 3);
    EXPECT_EQ(add(2).index, 5);
}

TEST_F(FieldMaouAttackSlotsTest, WithAllBusySlotZeroIsTakenBackAndItsHandleGoesStale) {
    const MaouAttackId zero = add(1);
    const engine::SpritePtr old = slots.sprite(0);
    for (int k = 1; k < MaouAttackSlots::kSlots; ++k) ASSERT_EQ(add(1).index, k);

    const MaouAttackId again = add(4);
    EXPECT_EQ(again.index, 0);
    EXPECT_EQ(slots.nextAttackNo, 0);
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_NE(slots.sprite(0), old);
    EXPECT_EQ(slots.kind(0), 4);
    EXPECT_FALSE(slots.isCurrent(zero));
    EXPECT_TRUE(slots.isCurrent(again));

    // The old effect's handle places nothing in the slot's new occupant.
    slots.place(zero, engine::Sprite::create("e_attack_1.png"), 6);
    EXPECT_EQ(slots.kind(0), 4);
}

TEST_F(FieldMaouAttackSlotsTest, RemovalFreesTheSlotAndLeavesTheKind) {
    const MaouAttackId id = add(3);
    const engine::SpritePtr sprite = slots.sprite(id.index);
    slots.remove(id.index);
    EXPECT_EQ(slots.sprite(id.index), nullptr);
    EXPECT_EQ(sprite->parent(), nullptr);
    EXPECT_EQ(slots.kind(id.index), 3);
    EXPECT_FALSE(slots.isCurrent(id));
    slots.remove(id.index);  // a free slot or one outside the pool is left alone
    slots.remove(-1);
    slots.remove(MaouAttackSlots::kSlots);
    EXPECT_EQ(add(1).index, id.index);
    EXPECT_EQ(add(1).index, id.index + 1);
}

}  // namespace
