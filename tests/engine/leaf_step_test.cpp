// A node steps the innermost running part of a composite directly while that part only moves on:
// the frames must come out bit for bit as the composites' own steps make them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "engine/sprite.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace leaf_step_test {

namespace e = engine;

constexpr double kFrame = 1.0 / 60.0;

std::vector<e::AnimationFrame> cells() {
    return {{"a.png", {0, 0, 8, 8}}, {"a.png", {8, 0, 8, 8}}, {"a.png", {16, 0, 8, 8}}};
}

struct TreeCase {
    const char* name;
    std::function<e::ActionPtr()> make;
    std::vector<double> frameTimes;  // cycled through
    int frames;
    int restartAt;  // the running tree is started again from outside before this frame (0: never)
    friend void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }
};

// One tree run by the director on a sprite of the running scene, its twin started and stepped
// by hand on a sprite of no tree: the twin's steps are the composites' own, part by part.
class LeafStepTest : public ::testing::TestWithParam<TreeCase> {
  protected:
    e::Engine eng_;
    e::ScenePtr scene_ = e::Scene::create("Leaves");
    e::SpritePtr run_ = e::Sprite::create("a.png", {0, 0, 8, 8});
    e::SpritePtr byHand_ = e::Sprite::create("a.png", {0, 0, 8, 8});
};

TEST_P(LeafStepTest, DirectorStepsMatchTheCompositesOwn) {
    const TreeCase& c = GetParam();
    scene_->addChild(run_);
    eng_.director().runWithScene(scene_);
    const e::ActionPtr run = c.make();
    const e::ActionPtr byHand = c.make();
    run_->runAction(run);
    byHand->start(byHand_.get());
    bool handDone = false;
    for (int frame = 1; frame <= c.frames; ++frame) {
        if (frame == c.restartAt) {
            run->start(run_.get());
            byHand->start(byHand_.get());
            handDone = false;
        }
        const double dt = c.frameTimes[static_cast<std::size_t>(frame) % c.frameTimes.size()];
        eng_.director().frame(dt);
        double left = dt;
        if (!handDone) handDone = byHand->step(left);
        ASSERT_EQ(run_->position().x, byHand_->position().x) << "frame " << frame;
        ASSERT_EQ(run_->position().y, byHand_->position().y) << "frame " << frame;
        ASSERT_EQ(run_->opacity(), byHand_->opacity()) << "frame " << frame;
        ASSERT_EQ(run_->textureRect(), byHand_->textureRect()) << "frame " << frame;
        ASSERT_EQ(run_->numberOfRunningActions(), handDone ? 0u : 1u) << "frame " << frame;
    }
}

e::ActionPtr unitCycle() {
    return e::repeatForever(e::sequence({
        e::wait(0.3),
        e::jumpBy(0.3, {0, 0}, 24, 1),
        e::animate(cells(), 0.08),
        e::spawn({e::moveBy(0.2, {4, 0}), e::fadeTo(0.2, 200)}),
        e::moveBy(0.2, {-4, 0}),
        e::fadeTo(0.1, 255),
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Trees, LeafStepTest,
    ::testing::Values(
        TreeCase{"unit_cycle", unitCycle, {kFrame}, 400, 0},
        TreeCase{"unit_cycle_uneven_frames", unitCycle, {kFrame, 0.013, 0.041, 0.0}, 400, 0},
        // Restarted mid-way, from a later part than its first: the next step is the first part's.
        TreeCase{"unit_cycle_restarted_outside", unitCycle, {kFrame}, 300, 70},
        // Parts shorter than a frame: several end in one frame, each handing on its leftover.
        TreeCase{"hundredths",
                 [] {
                     return e::repeat(e::sequence({e::moveBy(0.01, {1, 0}), e::moveBy(0.012, {0, 1}),
                                                   e::fadeTo(0.005, 10), e::moveBy(0.03, {2, 2})}),
                                      40);
                 },
                 {kFrame},
                 200,
                 0},
        // Parts ending on different frames, and one that is a sequence itself.
        TreeCase{"spawns",
                 [] {
                     return e::repeat(
                         e::sequence({e::spawn({e::moveBy(0.25, {5, 0}), e::fadeTo(0.1, 50)}),
                                      e::spawn({e::moveBy(0.1, {0, 5}),
                                                e::sequence({e::wait(0.05), e::fadeTo(0.2, 255)})}),
                                      e::spawn({})}),
                         6);
                 },
                 {kFrame, 0.02},
                 200,
                 0},
        TreeCase{"nested_repeats",
                 [] {
                     return e::repeat(
                         e::sequence({e::repeat(e::moveBy(0.07, {1, 3}), 3), e::repeat(e::wait(1), 0),
                                      e::rotateBy(0.2, 30), e::scaleTo(0.15, 2)}),
                         5);
                 },
                 {kFrame},
                 150,
                 40}),
    [](const auto& info) { return std::string(info.param.name); });

class LeafStepNodeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene_->addChild(a_);
        scene_->addChild(b_);
        eng_.director().runWithScene(scene_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng_.director().frame(kFrame);
    }

    e::Engine eng_;
    e::ScenePtr scene_ = e::Scene::create("Leaves");
    e::NodePtr a_ = e::Node::create();
    e::NodePtr b_ = e::Node::create();
};

// Run on a second node, a running action starts over bound to it: the first node, which still
// steps it, now moves the second one through its first part.
TEST_F(LeafStepNodeTest, ActionRunOnASecondNodeIsNoLongerSteppedWhereTheFirstLeftIt) {
    const e::ActionPtr shared = e::sequence({e::moveBy(1, {60, 0}), e::moveBy(1, {0, 60})});
    a_->runAction(shared);
    frames(90);
    const e::Vec2 left = a_->position();
    ASSERT_GT(left.y, 0);
    b_->runAction(shared);
    frames(6);
    EXPECT_EQ(a_->position().x, left.x);
    EXPECT_EQ(a_->position().y, left.y);
    // Stepped twice a frame, once by each node: 12 steps of the first part's 60.
    EXPECT_NEAR(b_->position().x, 12.0, 1e-3);
    EXPECT_EQ(b_->position().y, 0);
}

// Stopped from outside and run on a second node, a running action starts over there; the first
// node, which still holds it, steps it from its beginning too.
TEST_F(LeafStepNodeTest, ActionStoppedAndRunElsewhereIsSteppedFromItsBeginningByBoth) {
    const e::ActionPtr shared = e::sequence({e::moveBy(1, {60, 0}), e::moveBy(1, {0, 60})});
    a_->runAction(shared);
    frames(90);
    const e::Vec2 left = a_->position();
    shared->stop();
    b_->runAction(shared);
    frames(6);
    EXPECT_EQ(a_->position().x, left.x);
    EXPECT_EQ(a_->position().y, left.y);
    EXPECT_NEAR(b_->position().x, 12.0, 1e-3);
}

// Stopping the running part from outside leaves its node in place; a new action then runs alone.
TEST_F(LeafStepNodeTest, StoppedAndReplacedActionsAreNotSteppedAgain) {
    const e::ActionPtr first =
        e::repeatForever(e::sequence({e::moveBy(0.5, {30, 0}), e::moveBy(0.5, {-30, 0})}));
    a_->runAction(first);
    frames(10);
    a_->stopAction(first);
    a_->runAction(e::moveBy(1, {0, 60}));
    const float x = a_->position().x;
    frames(30);
    EXPECT_EQ(a_->position().x, x);
    EXPECT_NEAR(a_->position().y, 30.0, 1e-3);
}

}  // namespace leaf_step_test
}  // namespace
