// The unit pool's depths: sorted through them, every unit's sprite gets the z-order a look at
// every live unit and its sprite would give it, as units move, join, fall and leave.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "engine/node.hpp"
#include "engine/sprite.hpp"
#include "field/unit_pool.hpp"

namespace {
namespace unit_depths_test {

constexpr int kRecruitZ = 3;

int depthOf(const engine::Sprite& sprite) {
    return static_cast<int>(1000.0f - sprite.position().y);
}

// Every live unit with a sprite, read from the units and the sprites themselves.
void sortByLooking(UnitPool& pool) {
    for (int i = 0; i < UnitPool::kSlots; ++i) {
        if (!pool.isLive(i) || !pool[i].sprite) continue;
        engine::Sprite& sprite = *pool[i].sprite;
        if (sprite.zOrder() != depthOf(sprite)) sprite.setZOrder(depthOf(sprite));
    }
}

void sortByDepths(UnitPool& pool) {
    for (UnitPool::Depth& depth : pool.depths()) {
        if (depth.sprite == nullptr || depth.z == depthOf(*depth.sprite)) continue;
        depth.sprite->setZOrder(depthOf(*depth.sprite));
        depth.z = depthOf(*depth.sprite);
    }
}

// A field sorted one way: its stage, its pool, and the recruits still waiting for their sprites.
struct Field {
    engine::NodePtr stage = engine::Node::create();
    UnitPool pool;
    std::vector<std::pair<int, float>> late;

    void give(int slot, float y) {
        auto sprite = engine::Sprite::create("dot_white.png");
        sprite->setPosition(100, y);
        stage->addChild(sprite, kRecruitZ);
        pool[slot].sprite = sprite;
    }
    // A recruit standing at y, given its sprite now or only after the next sort.
    void recruit(float y, bool spriteLate) {
        const int slot = pool.recruit(1).index;
        if (slot < 0) return;
        if (pool[slot].sprite) pool[slot].sprite->removeFromParent();
        if (spriteLate)
            late.emplace_back(slot, y);
        else
            give(slot, y);
    }
    void giveLate() {
        for (const auto& [slot, y] : late) give(slot, y);
        late.clear();
    }
};

void expectSameOrder(const Field& looked, const Field& sorted, int frame) {
    for (int i = 0; i < UnitPool::kSlots; ++i) {
        const auto& a = looked.pool[i].sprite;
        const auto& b = sorted.pool[i].sprite;
        ASSERT_EQ(a == nullptr, b == nullptr) << "slot " << i << " frame " << frame;
        if (a) {
            ASSERT_EQ(a->zOrder(), b->zOrder()) << "slot " << i << " frame " << frame;
        }
    }
    const auto& drawnA = looked.stage->children();
    const auto& drawnB = sorted.stage->children();
    ASSERT_EQ(drawnA.size(), drawnB.size()) << "frame " << frame;
    for (std::size_t k = 0; k < drawnA.size(); ++k)
        ASSERT_EQ(drawnA[k]->position().y, drawnB[k]->position().y) << "child " << k << " frame " << frame;
}

TEST(UnitDepths, SortGivesTheZOrdersOfALookAtEveryUnit) {
    Field looked, sorted;
    std::mt19937 random(11);
    auto height = [&random] {
        return static_cast<float>(std::uniform_int_distribution<int>(0, 3000)(random)) / 4;
    };
    auto chance = [&random](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    std::array<Field*, 2> both = {&looked, &sorted};
    for (int frame = 0; frame < 200; ++frame) {
        const bool fill = frame < 3;
        for (int n = fill ? 400 : 6; n > 0; --n) {
            const float y = height();
            const bool spriteLate = chance(20);
            for (Field* f : both) f->recruit(y, spriteLate);
        }
        for (int slot = 0; slot < UnitPool::kSlots; ++slot) {
            if (!looked.pool[slot].sprite) continue;
            const bool move = chance(15), fall = chance(2), leave = !looked.pool.isLive(slot) && chance(30);
            const float y = height();
            for (Field* f : both) {
                if (move) f->pool[slot].sprite->setPosition(100, y);
                if (fall) {
                    f->pool.fall(slot);
                    f->pool[slot].sprite->setZOrder(1);
                }
                if (leave) f->pool.release(slot);
            }
        }
        // Into the slots just left, at the heights the leavers stood at: a depth kept for the
        // slot's last unit would pass the new one over.
        for (int slot = 0; slot < UnitPool::kSlots && frame % 10 == 5; ++slot) {
            if (!looked.pool.isLive(slot) || !looked.pool[slot].sprite || !chance(5)) continue;
            const float y = looked.pool[slot].sprite->position().y;
            for (Field* f : both) {
                f->pool.fall(slot);
                f->pool.release(slot);
                f->recruit(y, false);
            }
        }
        sortByLooking(looked.pool);
        sortByDepths(sorted.pool);
        expectSameOrder(looked, sorted, frame);
        for (Field* f : both) f->giveLate();
    }
}

TEST(UnitDepths, ARecruitInALeaversSlotAtItsHeightIsSorted) {
    Field field;
    field.recruit(400, false);
    sortByDepths(field.pool);
    ASSERT_EQ(field.pool[0].sprite->zOrder(), 600);
    field.pool.fall(0);
    field.pool.release(0);
    field.recruit(400, false);
    sortByDepths(field.pool);
    EXPECT_EQ(field.pool[0].sprite->zOrder(), 600);
}

TEST(UnitDepths, ARecruitGivenItsSpriteAfterASortIsSortedByTheNext) {
    Field field;
    field.recruit(250, true);
    sortByDepths(field.pool);
    field.giveLate();
    for (int frame = 0; frame < 2; ++frame) sortByDepths(field.pool);
    EXPECT_EQ(field.pool[0].sprite->zOrder(), 750);
}

}  // namespace unit_depths_test
}  // namespace
