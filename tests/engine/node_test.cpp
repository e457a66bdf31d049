// The node tree: drawing order, visibility through ancestors, boxes, and handles that outlive
// their place in the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/node.hpp"

namespace {

using engine::Node;
using engine::NodePtr;
using engine::Rect;
using engine::Vec2;

// The tag is a node's identity in these tests, so orders can be written as plain numbers.
NodePtr tagged(int tag) {
    NodePtr n = Node::create();
    n->setTag(tag);
    return n;
}

std::vector<int> tagsOf(const std::vector<NodePtr>& nodes) {
    std::vector<int> tags;
    for (const NodePtr& n : nodes) tags.push_back(n->tag());
    return tags;
}

// By z the tags fall into 2 and 5 at -1, 1 and 3 at 0, and 4 at 2, each pair in the order it was
// added.
TEST(NodeTree, ChildrenAreOrderedByZThenByArrivalAndReorderAfterSetZOrder) {
    NodePtr root = Node::create();
    root->addChild(tagged(1), 0);
    root->addChild(tagged(2), -1);
    root->addChild(tagged(3), 0);
    root->addChild(tagged(4), 2);
    root->addChild(tagged(5), -1);
    EXPECT_EQ(tagsOf(root->children()), (std::vector<int>{2, 5, 1, 3, 4}));

    // A new z keeps the node's arrival stamp: among equal z-orders it still sorts by when it was added.
    NodePtr first = root->children()[2];
    // Tag 1 joins tag 4 at z 2 but was added earlier, so the order becomes 2, 5, 3, 1, 4. The next
    // line relies on that: index 4 must still be tag 4.
    first->setZOrder(2);
    root->children()[4]->setZOrder(-1);  // tag 4, which arrived before 5
    EXPECT_EQ(tagsOf(root->children()), (std::vector<int>{2, 4, 5, 3, 1}));
}

// The depth sort nudges a few z-orders a frame, an edited field may reshuffle them all: either way
// the children end in (z, arrival) order, and removal finds the right child among equal z-orders.
TEST(NodeTree, ReorderingAndRemovalKeepZThenArrivalOrderFromNudgesToFullShuffles) {
    // Three changes leave nearly all of the 200 children in place, while 200 changes disturb most
    // of them, so both a small repair and a full sort are covered.
    for (int changesPerRound : {3, 200}) {
        NodePtr root = Node::create();
        std::vector<NodePtr> kids;
        for (int i = 0; i < 200; ++i) {
            kids.push_back(tagged(i));
            // Seven z values for 200 nodes put over 28 in each group, so arrival order matters
            // from the start.
            root->addChild(kids.back(), i % 7);
        }
        // A fixed seed repeats the same sequence on each run, so a failing round can be
        // reproduced. Unsigned overflow wraps by definition, and the upper bits are used because
        // the low bits of such a generator repeat quickly.
        unsigned seed = 12345;
        auto next = [&seed](unsigned n) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % n;
        };
        for (int round = 0; round < 20; ++round) {
            for (int k = 0; k < changesPerRound; ++k)
                kids[next(kids.size())]->setZOrder(static_cast<int>(next(9)) - 4);
            // The removal comes before children() is read again, so it must find its node although
            // z-orders have just changed. Twenty rounds leave 180 nodes, so next() is never asked
            // for a remainder by zero.
            const std::size_t gone = next(kids.size());
            root->removeChild(kids[gone]);
            EXPECT_EQ(kids[gone]->parent(), nullptr);
            kids.erase(kids.begin() + static_cast<std::ptrdiff_t>(gone));

            // The expected order is sorted afresh from the test's own list, independently of how
            // the tree keeps its children.
            std::vector<NodePtr> expected = kids;
            std::stable_sort(expected.begin(), expected.end(), [](const NodePtr& a, const NodePtr& b) {
                return a->zOrder() != b->zOrder() ? a->zOrder() < b->zOrder()
                                                  : a->orderOfArrival() < b->orderOfArrival();
            });
            ASSERT_EQ(tagsOf(root->children()), tagsOf(expected)) << "round " << round;
        }
    }
}

// A z-order counts only among siblings: 11 has the lowest z of all, yet it comes after 2 and 0
// because it belongs to the subtree of 1. Within that subtree it precedes its parent, while 12 at
// z 0 follows it.
TEST(NodeTree, SubtreeIsCollectedInDrawingOrderWithNegativeChildrenBeforeTheirParent) {
    NodePtr root = tagged(0);
    NodePtr a = tagged(1);
    root->addChild(a, 1);
    a->addChild(tagged(11), -3);
    a->addChild(tagged(12), 0);
    root->addChild(tagged(2), -1);
    std::vector<NodePtr> out;
    root->collectSubtree(out);
    EXPECT_EQ(tagsOf(out), (std::vector<int>{2, 0, 11, 1, 12}));
}

// isVisible() reports the node's own flag and isShown() the combined result, so hiding the root
// leaves the leaf's flag true. Hiding the leaf has no effect upwards.
TEST(NodeTree, IsShownOnlyWhenItAndEveryAncestorAreVisible) {
    NodePtr root = Node::create(), mid = Node::create(), leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    EXPECT_TRUE(leaf->isShown());
    root->setVisible(false);
    EXPECT_FALSE(leaf->isShown());
    EXPECT_TRUE(leaf->isVisible());
    root->setVisible(true);
    leaf->setVisible(false);
    EXPECT_FALSE(leaf->isShown());
    EXPECT_TRUE(mid->isShown());
}

// The leaf is attached while mid is still outside the running tree, so it can only start running
// when mid brings its whole subtree in. Removing mid must likewise stop both.
TEST(NodeTree, RunningStateFollowsTheSubtreeInAndOut) {
    NodePtr root = Node::create(), mid = Node::create(), leaf = Node::create();
    root->setRunningRecursive(true);
    mid->addChild(leaf);
    root->addChild(mid);
    EXPECT_TRUE(leaf->isRunning());
    mid->removeFromParent();
    EXPECT_FALSE(mid->isRunning());
    EXPECT_FALSE(leaf->isRunning());
}

// The inner scope ends the parent's only handle while the child's is still held. The child must
// then report no parent rather than a pointer to a destroyed node.
TEST(NodeTree, HandlesOutliveTheTreeWithoutDanglingParents) {
    NodePtr child = Node::create();
    {
        NodePtr parent = Node::create();
        parent->addChild(child);
        EXPECT_EQ(child->parent(), parent.get());
    }
    EXPECT_EQ(child->parent(), nullptr);
    child->removeFromParent();  // no parent: nothing to do

    NodePtr other = Node::create(), stranger = Node::create();
    other->removeChild(stranger);  // not its child: nothing to do
    other->removeChild(nullptr);
    EXPECT_TRUE(other->children().empty());
}

// A node that became its own ancestor would make walks through the tree endless, so such additions
// must leave both sides unchanged.
TEST(NodeTree, BadAdditionsAreRefusedAndAMoveDetachesFromTheOldParent) {
    NodePtr root = Node::create(), mid = Node::create(), leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    leaf->addChild(root);  // would make a cycle
    mid->addChild(mid);
    root->addChild(nullptr);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(mid->children().size(), 1u);
    EXPECT_EQ(root->children().size(), 1u);

    // The leaf still has mid as its parent here; adding it elsewhere must take it out of mid
    // first, or it would be listed under two parents.
    root->addChild(leaf, 5);
    EXPECT_TRUE(mid->children().empty());
    EXPECT_EQ(leaf->parent(), root.get());
    EXPECT_EQ(leaf->zOrder(), 5);
    EXPECT_EQ(root->children().size(), 2u);
}

// The handles a and b keep the nodes alive after removal, so their cleared parents can be checked.
TEST(NodeTree, RemoveAllChildrenDetachesEveryChild) {
    NodePtr root = Node::create(), a = Node::create(), b = Node::create();
    root->addChild(a);
    root->addChild(b);
    root->removeAllChildren();
    EXPECT_TRUE(root->children().empty());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), nullptr);
}

struct BoxCase {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY;
    Rect expected;
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

class BoundingBoxTest : public ::testing::TestWithParam<BoxCase> {};

// The box starts at the position minus anchor times scaled size. For "scaled", 40 by 20 becomes 80
// by 10, so x is 100 - 40 = 60 and y is 50 - 5 = 45. For "mirrored", the content reaches 10 left
// and 30 right of the anchor; flipped, it spans 70 to 110, still 40 wide.
TEST_P(BoundingBoxTest, PlacesTheScaledContentAroundTheAnchor) {
    NodePtr n = Node::create();
    n->setPosition(100, 50);
    n->setContentSize({40, 20});
    n->setAnchor(GetParam().anchor);
    n->setScale(GetParam().scaleX, GetParam().scaleY);
    n->setRotation(45);  // not part of the box
    EXPECT_EQ(n->boundingBox(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoundingBoxTest,
                         ::testing::Values(BoxCase{"centre", {0.5f, 0.5f}, 1, 1, {80, 40, 40, 20}},
                                           BoxCase{"bottom_left", {0, 0}, 1, 1, {100, 50, 40, 20}},
                                           BoxCase{"scaled", {0.5f, 0.5f}, 2, 0.5f, {60, 45, 80, 10}},
                                           BoxCase{"top_right", {1, 1}, 1, 1, {60, 30, 40, 20}},
                                           // Mirrored about the anchor, the box stays positive.
                                           BoxCase{"mirrored", {0.25f, 0}, -1, 1, {70, 50, 40, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
