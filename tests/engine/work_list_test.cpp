// The children with work a parent keeps for the frame's walk: whatever moves, gains or loses work,
// arrives or leaves, the walk lists exactly the nodes with work, in drawing order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.hpp"
#include "engine/node.hpp"

namespace {
namespace work_list_test {

using engine::Node;
using engine::NodePtr;

// What the walk must list: the subtree in drawing order, the nodes with an update scheduled and
// the nodes with actions (nothing parks without a director's walk).
struct Listing {
    std::vector<Node*> updates;
    std::vector<Node*> stepping;
};

Listing expectedOf(Node& root) {
    std::vector<NodePtr> all;
    root.collectSubtree(all);
    Listing want;
    for (const NodePtr& n : all) {
        if (n->isUpdateScheduled()) want.updates.push_back(n.get());
        if (n->numberOfRunningActions() > 0) want.stepping.push_back(n.get());
    }
    return want;
}

Listing walked(Node& root) {
    Listing got;
    root.collectFrameWork(got.updates, got.stepping);
    Listing copy = got;
    Node::releaseFrameWork(got.updates, got.stepping);
    return copy;
}

class Rng {
  public:
    explicit Rng(unsigned seed) : seed_(seed) {}
    int below(int n) {
        seed_ = seed_ * 1103515245u + 12345u;
        return static_cast<int>((seed_ >> 16) % static_cast<unsigned>(n));
    }

  private:
    unsigned seed_;
};

void toggleActions(Node& n) {
    if (n.numberOfRunningActions() > 0)
        n.stopAllActions();
    else
        n.runAction(engine::moveBy(100.0, {1, 0}));
}

struct Case {
    const char* name;
    unsigned seed;
    int zSpan;      // z-orders the children start among
    int nudge;      // a move's largest change of z-order
    int workOneIn;  // one child in this many starts with work
};

class WorkList : public ::testing::TestWithParam<Case> {};

// Z-orders nudged a step (the child keeps its place or passes a few siblings) or moved far,
// work started and stopped, updates scheduled, children added, removed and given children of
// their own, the layer emptied and filled again: after every change the walk is checked.
TEST_P(WorkList, ListsTheNodesWithWorkInDrawingOrderThroughEveryChange) {
    const Case& c = GetParam();
    Rng rng(c.seed);
    const NodePtr layer = Node::create();
    std::vector<NodePtr> kids;
    const auto addKid = [&] {
        NodePtr n = Node::create();
        layer->addChild(n, rng.below(c.zSpan));
        if (rng.below(c.workOneIn) == 0) toggleActions(*n);
        kids.push_back(n);
    };
    for (int i = 0; i < 120; ++i) addKid();

    for (int step = 0; step < 3000; ++step) {
        const int op = rng.below(100);
        NodePtr& kid = kids[static_cast<std::size_t>(rng.below(static_cast<int>(kids.size())))];
        if (op < 55) {
            kid->setZOrder(kid->zOrder() + rng.below(2 * c.nudge + 1) - c.nudge);
        } else if (op < 60) {
            kid->setZOrder(rng.below(c.zSpan * 3) - c.zSpan);
        } else if (op < 75) {
            toggleActions(*kid);
        } else if (op < 80) {
            if (kid->isUpdateScheduled())
                kid->unscheduleUpdate();
            else
                kid->scheduleUpdate();
        } else if (op < 85) {
            // A grandchild with work, or its work gone: the kid is listed for it alone.
            if (kid->childCount() == 0) {
                NodePtr grandchild = Node::create();
                kid->addChild(grandchild, rng.below(3) - 1);
                toggleActions(*grandchild);
            } else {
                toggleActions(*kid->children().front());
            }
        } else if (op < 92) {
            kid->removeFromParent();
            kid = kids.back();
            kids.pop_back();
            addKid();
        } else if (op < 99) {
            addKid();
        } else {
            // Emptied and filled again: nothing of the old children is left to be found.
            layer->removeAllChildren();
            kids.clear();
            for (int i = 0; i < 10; ++i) addKid();
        }
        const Listing want = expectedOf(*layer);
        const Listing got = walked(*layer);
        ASSERT_EQ(got.stepping, want.stepping) << "step " << step;
        ASSERT_EQ(got.updates, want.updates) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, WorkList,
                         ::testing::Values(Case{"dense_few_working", 7, 40, 1, 6},
                                           Case{"dense_most_working", 11, 40, 2, 1},
                                           Case{"sparse_far_moves", 23, 2000, 30, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace work_list_test
}  // namespace
