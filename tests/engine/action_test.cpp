// Timed actions as the director steps them: exact time carry-over, composites, and call-backs
// that change their own node while its actions step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "engine/sprite.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace action_test {

using engine::ActionPtr;
using engine::Node;
using engine::NodePtr;
using engine::Vec2;
namespace e = engine;

// Length of each step the fixture takes, which makes a frame number a time in sixtieths of a
// second: frame 30 is 0.5 s and frame 180 is 3 s. The expected frames below are worked out from
// it.
constexpr double kFrame = 1.0 / 60.0;

// Gives each test its own engine, with a running scene that holds one plain node. Tests start
// actions on the node and step the director by hand, so no real time passes and the frame of a
// call-back is exact.
class ActionTest : public ::testing::Test {
  protected:
    // The node is in the scene before the scene runs, so an action that a test starts straight
    // away takes its first step in frame 1.
    void SetUp() override {
        scene_->addChild(node_);
        eng_.director().runWithScene(scene_);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Raised before the director steps, because call-backs run inside that step and must
            // read the number of the frame they belong to. The first frame is 1.
            ++frame_;
            eng_.director().frame(kFrame);
        }
    }

    // A call-back that notes the frame it ran in.
    ActionPtr mark(std::vector<int>& into) {
        // Keeps a reference to the caller's vector, which must therefore outlive the last frame
        // stepped. The tests use locals, and no frame is stepped after a test body returns.
        return e::callFunc([this, &into] { into.push_back(frame_); });
    }

    // Declared first, so the engine is built before the scene and the node and destroyed after the
    // fixture's own handles to them.
    e::Engine eng_;
    e::ScenePtr scene_ = e::Scene::create("ActionTest");
    NodePtr node_ = Node::create();
    int frame_ = 0;
};

// ---- exact time ----

struct WaitChainCase {
    const char* name;
    std::vector<double> waits;
    // Sum of the waits in frames: 0.5 + 0.25 + 0.25 s is 1 s, so frame 60.
    int expectedFrame;
    // GoogleTest finds this by argument lookup and prints the case's name in a failure instead of
    // its raw bytes.
    friend void PrintTo(const WaitChainCase& c, std::ostream* os) { *os << c.name; }
};

// Takes only the parameter interface, because ActionTest already derives from ::testing::Test and
// TestWithParam would bring in a second copy of that base.
class WaitChainTest : public ActionTest, public ::testing::WithParamInterface<WaitChainCase> {};

TEST_P(WaitChainTest, EndsOnTheFrameAClockSaysNotOneLater) {
    std::vector<ActionPtr> steps;
    for (double w : GetParam().waits) steps.push_back(e::wait(w));
    std::vector<int> fired;
    steps.push_back(mark(fired));
    node_->runAction(e::sequence(std::move(steps)));
    // The 30 extra frames let a late or repeated call show up. The whole list is compared, so one
    // call on the right frame is the only way to pass.
    frames(GetParam().expectedFrame + 30);
    EXPECT_EQ(fired, std::vector<int>{GetParam().expectedFrame});
}

// In "frame_halves" each wait is 1.5 frames. Rounding each up to whole frames would end on frame
// 4, while carrying the half frame over ends on frame 3. The long chains also check that adding up
// many inexact decimals does not cost an extra frame.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitChainTest,
    ::testing::Values(WaitChainCase{"one_wait", {3.0}, 180}, WaitChainCase{"three_seconds", {1, 1, 1}, 180},
                      WaitChainCase{"uneven", {0.5, 0.25, 0.25}, 60},
                      WaitChainCase{"thirty_tenths", std::vector<double>(30, 0.1), 180},
                      // 0.01 s is 0.6 of a frame: only carried leftovers make a hundred fit in 60 frames.
                      WaitChainCase{"hundred_hundredths", std::vector<double>(100, 0.01), 60},
                      WaitChainCase{"frame_halves", {0.025, 0.025}, 3},
                      WaitChainCase{"zero_waits_around_one_frame", {0, kFrame, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, LeftoverOfAWaitAdvancesTheNextActionInTheSameFrame) {
    node_->runAction(e::sequence({e::wait(0.025), e::moveBy(0.1, {60, 0})}));
    frames(2);  // 1/30 s: the move has had 1/120 s of its 0.1 s
    // 1/120 s is a twelfth of the move's 0.1 s, and a twelfth of 60 is 5. Without the carried time
    // the node would still be at 0.
    EXPECT_NEAR(node_->position().x, 5, 1e-3);
    // Eight frames are 0.133 s, past the 0.125 s that wait and move take together, so the move
    // must have landed on its exact end.
    frames(6);
    EXPECT_FLOAT_EQ(node_->position().x, 60);
}

TEST_F(ActionTest, SpawnRunsItsPartsTogetherAndPassesOnTheLongestsLeftover) {
    std::vector<int> quarter, end;
    // The spawn lasts as long as its longest part, the 1 s move. The wait after it therefore ends
    // at 1.5 s, on frame 90, although the other two parts finish earlier.
    node_->runAction(e::sequence(
        {e::spawn({e::moveBy(1, {60, 0}), e::fadeOut(0.5), e::sequence({e::wait(0.25), mark(quarter)})}),
         e::wait(0.5), mark(end)}));
    // At 0.5 s the move is halfway at 30, the fade has just ended at 0, and the nested sequence
    // fired at 0.25 s, on frame 15.
    frames(30);
    EXPECT_EQ(quarter, std::vector<int>{15});
    EXPECT_NEAR(node_->position().x, 30, 1e-3);
    EXPECT_EQ(node_->opacity(), 0);
    frames(70);
    EXPECT_FLOAT_EQ(node_->position().x, 60);
    EXPECT_EQ(end, std::vector<int>{90});
}

struct RepeatCase {
    const char* name;
    // Wraps the recording call-back in the repeat under test.
    std::function<ActionPtr(ActionPtr call)> make;
    int framesRun;
    std::size_t expectedCalls;
    // Not checked when no call is expected.
    int lastCallFrame;
    friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }
};

class RepeatTest : public ActionTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatTest, RunsTheRightNumberOfRoundsOnTheRightFrames) {
    std::vector<int> calls;
    node_->runAction(GetParam().make(mark(calls)));
    frames(GetParam().framesRun);
    ASSERT_EQ(calls.size(), GetParam().expectedCalls);
    // The "zero_times" case leaves the list empty, and back() on an empty vector is undefined.
    if (!calls.empty()) {
        EXPECT_EQ(calls.back(), GetParam().lastCallFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, RepeatTest,
    ::testing::Values(RepeatCase{"three_half_seconds",
                                 [](ActionPtr c) {
                                     // Rounds end on frames 30, 60 and 90. The run goes on to
                                     // frame 150, so a fourth round would be counted.
                                     return e::repeat(e::sequence({e::wait(0.5), c}), 3);
                                 },
                                 150, 3, 90},
                      // 0.025 s rounds: the leftover of each round starts the next, 40 rounds a second.
                      RepeatCase{"forever_carries_leftover",
                                 [](ActionPtr c) {
                                     // A round is 1.5 frames, so calls fall on frames 2, 3, 5, 6
                                     // and so on, with the fortieth on frame 60. Dropping the
                                     // leftover would give one call every two frames, 30 in all.
                                     return e::repeatForever(e::sequence({e::wait(0.025), c}));
                                 },
                                 60, 40, 60},
                      RepeatCase{"forever_instant_once_a_frame",
                                 [](ActionPtr c) { return e::repeatForever(c); }, 10, 10, 10},
                      RepeatCase{"forever_zero_wait_once_a_frame",
                                 [](ActionPtr c) {
                                     // A round that takes no time could repeat without end inside
                                     // one frame. An endless repeat must give way after one such
                                     // round, unlike the counted repeat below, which runs all five
                                     // calls in frame 1.
                                     return e::repeatForever(e::sequence({c, e::wait(0)}));
                                 },
                                 10, 10, 10},
                      RepeatCase{"forever_tiny_wait_once_a_frame",
                                 [](ActionPtr c) {
                                     // Carrying the leftover strictly would fit over sixteen
                                     // million of these rounds into one frame, so a nearly instant
                                     // round is held to one a frame as well.
                                     return e::repeatForever(e::sequence({e::wait(1e-9), c}));
                                 },
                                 10, 10, 10},
                      RepeatCase{"five_instants_in_one_frame", [](ActionPtr c) { return e::repeat(c, 5); }, 3,
                                 5, 1},
                      RepeatCase{"zero_times", [](ActionPtr c) { return e::repeat(c, 0); }, 3, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- call-backs that change their own node ----

TEST_F(ActionTest, CallBackThatRemovesItsNodeEndsItsActionsAndTheNodeIsFreedAfterTheStep) {
    // The call-back holds the node weakly. A strong handle would let the node own an action that
    // owns the node, and it would never be freed.
    std::weak_ptr<Node> weak = node_;
    int after = 0, other = 0;
    node_->runAction(e::sequence(
        {e::callFunc([weak] { weak.lock()->removeFromParent(); }), e::callFunc([&] { ++after; })}));
    // Started after the sequence, so its turn comes after the removal. The count of 0 shows that
    // it does not get even one step in that frame.
    node_->runAction(e::repeatForever(e::callFunc([&] { ++other; })));
    node_.reset();  // the scene holds the only handle
    frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(scene_->children().empty());
}

TEST_F(ActionTest, CallBackThatStopsItsOwnActionsStopsThemAll) {
    int after = 0;
    node_->runAction(e::moveBy(1, {60, 0}));
    node_->runAction(e::sequence(
        {e::wait(0.1), e::callFunc([this] { node_->stopAllActions(); }), e::callFunc([&] { ++after; })}));
    frames(60);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
    // 0.1 s is six frames at one unit each. The move was started first, so it takes its step of
    // frame 6 before the call-back stops it.
    EXPECT_NEAR(node_->position().x, 6, 1e-3);  // the move stopped with the call-back
}

TEST_F(ActionTest, CallBackThatRestartsItsOwnSequenceRunsItFromTheNextFrame) {
    std::vector<int> calls;
    int after = 0;
    ActionPtr seq;
    // The call-back refers to the variable, not to a copy of the handle: seq is still empty while
    // the lambda is built, and a copy would stay empty.
    seq = e::sequence({e::callFunc([&] {
                           calls.push_back(frame_);
                           // The sequence is stopped and started again from inside its own step.
                           // The old run must not go on to its second call-back, and the new run
                           // must wait for the next frame, which gives one call in each of frames
                           // 1, 2 and 3.
                           node_->stopAction(seq);
                           node_->runAction(seq);
                       }),
                       e::callFunc([&] { ++after; })});
    node_->runAction(seq);
    frames(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTest, ActionStartedByACallBackTakesItsFirstStepInTheNextFrame) {
    // The move lasts exactly one frame, so stepping it in the frame that started it would already
    // show 10 after frame 1.
    node_->runAction(e::callFunc([this] { node_->runAction(e::moveBy(kFrame, {10, 0})); }));
    frames(1);
    EXPECT_FLOAT_EQ(node_->position().x, 0);
    frames(1);
    EXPECT_FLOAT_EQ(node_->position().x, 10);
}

TEST_F(ActionTest, RemoveSelfDetachesTheNodeAndNothingAfterItRuns) {
    int after = 0;
    node_->runAction(e::sequence({e::wait(0.5), e::removeSelf(), e::callFunc([&] { ++after; })}));
    // The 0.5 s wait ends on frame 30, so at frame 29 the node must still be attached. The
    // fixture's own handle keeps it alive for the checks after the removal.
    frames(29);
    EXPECT_EQ(node_->parent(), scene_.get());
    frames(1);
    EXPECT_EQ(node_->parent(), nullptr);
    EXPECT_FALSE(node_->isRunning());
    frames(5);
    EXPECT_EQ(after, 0);
}

// ---- removal and stopping ----

TEST_F(ActionTest, RemovalStopsTheActionsOfTheNodeAndItsChildrenForGood) {
    NodePtr child = Node::create();
    node_->addChild(child);
    node_->runAction(e::moveBy(1, {60, 0}));
    child->runAction(e::moveBy(1, {0, 60}));
    frames(10);
    node_->removeFromParent();
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    // Putting the node back must not revive anything. Both moves had covered 10 units in ten
    // frames, and had they only been paused, the next 20 frames would take them to 30.
    scene_->addChild(node_);
    frames(20);
    EXPECT_NEAR(node_->position().x, 10, 1e-3);
    EXPECT_NEAR(child->position().y, 10, 1e-3);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOutsideTheRunningTree) {
    NodePtr loose = Node::create();
    // Runs at one unit a frame once it steps. The ten frames spent outside the tree do not count,
    // so ten frames inside it give 10, not 20.
    loose->runAction(e::moveBy(0.5, {30, 0}));
    frames(10);
    EXPECT_FLOAT_EQ(loose->position().x, 0);
    scene_->addChild(loose);
    frames(10);
    EXPECT_NEAR(loose->position().x, 10, 1e-3);
}

TEST_F(ActionTest, StopActionStopsOnlyThatAction) {
    // The handle is kept because stopAction picks the action by its pointer.
    ActionPtr move = e::moveBy(1, {60, 0});
    node_->runAction(move);
    node_->runAction(e::fadeOut(1));
    frames(30);
    node_->stopAction(move);
    EXPECT_EQ(node_->numberOfRunningActions(), 1u);
    // A stopped action also lets go of its node.
    EXPECT_EQ(move->target(), nullptr);
    // The fade goes on alone to its end at 1 s and then leaves the list by itself, so the count
    // drops to 0.
    frames(30);
    EXPECT_NEAR(node_->position().x, 30, 1e-3);
    EXPECT_EQ(node_->opacity(), 0);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

// Five actions on one node (more than the node keeps in place), each noting its number once a
// frame; in frame 2 the call-back of one of them stops another, or starts a sixth.
struct ManyActionsCase {
    const char* name;
    int actor;
    int stopped;  // -1: starts a sixth action instead
    // The numbers logged in frame 2, when the actor acts, and in frame 3, when the change has
    // settled.
    std::vector<int> frame2, frame3;
    friend void PrintTo(const ManyActionsCase& c, std::ostream* os) { *os << c.name; }
};

class ManyActionsTest : public ActionTest, public ::testing::WithParamInterface<ManyActionsCase> {};

TEST_P(ManyActionsTest, StopsAndStartsDuringTheStepKeepTheOrderOfTheRest) {
    const ManyActionsCase& c = GetParam();
    std::vector<int> log;
    std::vector<ActionPtr> actions;
    const auto noting = [&](int id) {
        // The id is copied because it is a parameter that is gone when the call-back runs. The
        // log, the list and the case are locals of the test and are held by reference.
        return e::repeatForever(e::callFunc([&, id] {
            log.push_back(id);
            if (frame_ != 2 || id != c.actor) return;
            if (c.stopped >= 0)
                node_->stopAction(actions[static_cast<std::size_t>(c.stopped)]);
            else
                node_->runAction(e::repeatForever(e::callFunc([&] { log.push_back(5); })));
        }));
    };
    // The list is complete before the first frame, so the index used in frame 2 is valid. The
    // order of starting is the order expected in the log.
    for (int id = 0; id < 5; ++id) {
        actions.push_back(noting(id));
        node_->runAction(actions.back());
    }
    frames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4}));
    log.clear();
    frames(1);
    EXPECT_EQ(log, c.frame2);
    log.clear();
    frames(1);
    EXPECT_EQ(log, c.frame3);
}

// Whether a stopped action still logs in frame 2 depends on its turn: 0 has already run when 4
// stops it, but 4 has not when 0 stops it. "SecondStopsFourth" checks that the gap makes the loop
// neither skip 4 nor run 2 twice. A sixth action first logs in frame 3, after the others.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManyActionsTest,
    ::testing::Values(ManyActionsCase{"FirstStopsLast", 0, 4, {0, 1, 2, 3}, {0, 1, 2, 3}},
                      ManyActionsCase{"LastStopsFirst", 4, 0, {0, 1, 2, 3, 4}, {1, 2, 3, 4}},
                      ManyActionsCase{"MiddleStopsItself", 2, 2, {0, 1, 2, 3, 4}, {0, 1, 3, 4}},
                      ManyActionsCase{"SecondStopsFourth", 1, 3, {0, 1, 2, 4}, {0, 1, 2, 4}},
                      ManyActionsCase{"MiddleStartsASixth", 2, -1, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- interval actions ----

struct Look {
    // These start values are set on the node, and a copy is then changed by each case to give the
    // wanted look. Whatever a case leaves alone must stay as it was, so side effects on other
    // properties show up too.
    Vec2 position{10, 20};
    int opacity = 200;
    e::Color3 color{200, 100, 50};
    float scaleX = 2, scaleY = 2, rotation = 30;
};

struct IntervalCase {
    const char* name;
    std::function<ActionPtr()> make;                // each takes 1 s
    std::function<void(Look&, double t)> expected;  // the look at progress t, from the start look
    friend void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }
};

class IntervalTest : public ActionTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalTest, InterpolatesFromTheStartLookAndLandsExactly) {
    const Look start;
    node_->setPosition(start.position);
    node_->setOpacity(static_cast<std::uint8_t>(start.opacity));
    node_->setColor(start.color);
    node_->setScale(start.scaleX, start.scaleY);
    node_->setRotation(start.rotation);
    node_->runAction(GetParam().make());
    // Frame 70 lies past the end of the 1 s action. Progress is capped at 1 there, so the final
    // look must hold.
    for (int at : {15, 30, 45, 60, 70}) {
        // The list holds absolute frame numbers, so only the difference from the current frame is
        // stepped.
        frames(at - frame_);
        Look want = start;
        GetParam().expected(want, std::min(1.0, at / 60.0));
        SCOPED_TRACE("frame " + std::to_string(at));
        EXPECT_NEAR(node_->position().x, want.position.x, 1e-3);
        EXPECT_NEAR(node_->position().y, want.position.y, 1e-3);
        // Opacity and colours are whole numbers, so a difference of one from rounding is allowed.
        EXPECT_NEAR(node_->opacity(), want.opacity, 1);
        EXPECT_NEAR(node_->color().r, want.color.r, 1);
        EXPECT_NEAR(node_->color().g, want.color.g, 1);
        EXPECT_NEAR(node_->color().b, want.color.b, 1);
        EXPECT_NEAR(node_->scaleX(), want.scaleX, 1e-4);
        EXPECT_NEAR(node_->scaleY(), want.scaleY, 1e-4);
        EXPECT_NEAR(node_->rotation(), want.rotation, 1e-3);
    }
}

// Rounds to the nearest whole number. The argument must lie within 0 to 255, as the tint case's
// values do.
std::uint8_t channel(double v) {
    return static_cast<std::uint8_t>(std::lround(v));
}

// Relative and absolute actions all begin at the start look. "fade_in" climbs from 200 to 255 and
// not from 0, "scale_by" halves the present scale from 2 to 1, and "rotate_by" runs from 30 down
// to -60 without wrapping.
INSTANTIATE_TEST_SUITE_P(
    Looks, IntervalTest,
    ::testing::Values(
        IntervalCase{"move_to",
                     [] {
                         return e::moveTo(1, {70, 80});
                     },
                     [](Look& l, double t) {
                         l.position = {float(10 + 60 * t), float(20 + 60 * t)};
                     }},
        IntervalCase{"move_by",
                     [] {
                         return e::moveBy(1, {60, -20});
                     },
                     [](Look& l, double t) {
                         l.position = {float(10 + 60 * t), float(20 - 20 * t)};
                     }},
        IntervalCase{"jump_by_one_arc",
                     [] {
                         return e::jumpBy(1, {60, 0}, 40, 1);
                     },
                     [](Look& l, double t) {
                         // The arc is 4 x 40 x t x (1 - t) on top of the straight path, with its
                         // peak of 40 at half time: y is 20 + 40 = 60 on frame 30.
                         l.position = {float(10 + 60 * t), float(20 + 160 * t * (1 - t))};
                     }},
        IntervalCase{"jump_to_two_arcs",
                     [] {
                         return e::jumpTo(1, {70, 50}, 40, 2);
                     },
                     [](Look& l, double t) {
                         // Progress within the current arc. At t = 0.25 it is 0.5, the top of the
                         // first arc, so y is 20 + 7.5 + 40 = 67.5. At t = 0.5 and t = 1 it is 0,
                         // so the node is back on the straight path.
                         const double f = std::fmod(2 * t, 1.0);
                         l.position = {float(10 + 60 * t), float(20 + 30 * t + 160 * f * (1 - f))};
                     }},
        IntervalCase{"fade_out", [] { return e::fadeOut(1); },
                     [](Look& l, double t) { l.opacity = int(std::lround(200 * (1 - t))); }},
        IntervalCase{"fade_in", [] { return e::fadeIn(1); },
                     [](Look& l, double t) { l.opacity = int(std::lround(200 + 55 * t)); }},
        IntervalCase{"fade_to", [] { return e::fadeTo(1, 100); },
                     [](Look& l, double t) { l.opacity = int(std::lround(200 - 100 * t)); }},
        IntervalCase{"tint_to",
                     [] {
                         return e::tintTo(1, {0, 200, 250});
                     },
                     [](Look& l, double t) {
                         l.color = {channel(200 - 200 * t), channel(100 + 100 * t), channel(50 + 200 * t)};
                     }},
        IntervalCase{"scale_to", [] { return e::scaleTo(1, 3); },
                     [](Look& l, double t) { l.scaleX = l.scaleY = float(2 + t); }},
        IntervalCase{"scale_to_xy", [] { return e::scaleTo(1, 1, 4); },
                     [](Look& l, double t) { l.scaleX = float(2 - t), l.scaleY = float(2 + 2 * t); }},
        IntervalCase{"scale_by", [] { return e::scaleBy(1, 0.5f); },
                     [](Look& l, double t) { l.scaleX = l.scaleY = float(2 - t); }},
        IntervalCase{"rotate_to", [] { return e::rotateTo(1, 90); },
                     [](Look& l, double t) { l.rotation = float(30 + 60 * t); }},
        IntervalCase{"rotate_by", [] { return e::rotateBy(1, -90); },
                     [](Look& l, double t) { l.rotation = float(30 - 90 * t); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, InstantActionsChangeTheNodeInOrder) {
    // None of the four takes time, so a single frame must get through the whole sequence.
    node_->runAction(e::sequence({e::hide(), e::place({5, 6}), e::flipX(true), e::flipY(true)}));
    frames(1);
    EXPECT_FALSE(node_->isVisible());
    EXPECT_EQ(node_->position(), Vec2(5, 6));
    EXPECT_TRUE(node_->flipX());
    EXPECT_TRUE(node_->flipY());
    node_->runAction(e::sequence({e::show(), e::flipX(false)}));
    frames(1);
    EXPECT_TRUE(node_->isVisible());
    EXPECT_FALSE(node_->flipX());
}

// ---- animation ----

const std::vector<e::AnimationFrame> kCells{
    {"sheet_a.png", {0, 0, 16, 16}}, {"sheet_a.png", {16, 0, 16, 16}}, {"sheet_b.png", {0, 32, 8, 24}}};

TEST_F(ActionTest, AnimateShowsEachCellForItsTimeAndStaysOnTheLast) {
    e::SpritePtr sprite = e::Sprite::create("start.png");
    scene_->addChild(sprite);
    std::vector<int> end;
    sprite->runAction(e::sequence({e::animate(kCells, 0.1), mark(end)}));
    // A cell lasts 0.1 s, or six frames, so the picture changes on frames 6 and 12, and the frames
    // just before each change are checked too. The animation ends on frame 18, and frame 25 shows
    // that the last cell stays.
    const struct {
        int frame;
        std::size_t cell;
    } expected[] = {{1, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {17, 2}, {25, 2}};
    for (const auto& want : expected) {
        frames(want.frame - frame_);
        SCOPED_TRACE("frame " + std::to_string(want.frame));
        EXPECT_EQ(sprite->file(), kCells[want.cell].file);
        EXPECT_EQ(sprite->textureRect(), kCells[want.cell].rect);
        EXPECT_EQ(sprite->contentSize(), kCells[want.cell].rect.size);
    }
    EXPECT_EQ(end, std::vector<int>{18});
}

TEST_F(ActionTest, AnimateLoopedStartsOverAfterTheLastCell) {
    e::SpritePtr sprite = e::Sprite::create("start.png");
    scene_->addChild(sprite);
    sprite->runAction(e::repeatForever(e::animate(kCells, 0.1)));
    // Three cells take 18 frames, and the new round shows its first cell in the very frame that
    // ends the old one. Six frames later comes the second.
    frames(18);
    EXPECT_EQ(sprite->textureRect(), kCells[0].rect);
    frames(6);
    EXPECT_EQ(sprite->textureRect(), kCells[1].rect);
}

TEST_F(ActionTest, AnimateOnAPlainNodeChangesNothingAndStillTakesItsTime) {
    std::vector<int> end;
    node_->setContentSize({3, 4});
    // A plain node has no picture to swap, yet the sequence must still wait the full 0.3 s, so the
    // mark falls on frame 18.
    node_->runAction(e::sequence({e::animate(kCells, 0.1), mark(end)}));
    frames(20);
    EXPECT_EQ(end, std::vector<int>{18});
    EXPECT_EQ(node_->contentSize(), e::Size(3, 4));
}

// ---- the action pool ----

// One attack-like cycle: every kind of part the composites keep in pooled blocks.
ActionPtr attackCycle(int& hits) {
    // The call-back comes 0.74 s into a cycle of 1.14 s, that is on frame 45 and next on frame
    // 113.
    return e::repeatForever(e::sequence({
        e::wait(0.2),
        e::jumpBy(0.3, {0, 0}, 24, 1),
        e::animate(kCells, 0.08),
        e::callFunc([&hits] { ++hits; }),
        e::spawn({e::moveBy(0.2, {4, 0}), e::fadeTo(0.2, 200)}),
        e::moveBy(0.2, {-4, 0}),
    }));
}

TEST_F(ActionTest, FinishedActionsGiveTheirBlocksToTheNextOnes) {
    int hits = 0;
    const auto playRound = [&] {
        std::vector<e::SpritePtr> units;
        for (int i = 0; i < 40; ++i) {
            units.push_back(e::Sprite::create("unit.png", {0, 0, 8, 8}));
            scene_->addChild(units.back());
            units.back()->runAction(attackCycle(hits));
        }
        // Ninety frames hold exactly one call-back per unit and end inside the second cycle, so
        // the units are removed with actions still under way and those blocks must come back too.
        frames(90);
        for (const e::SpritePtr& unit : units) unit->removeFromParent();
    };
    // The first round fills the pool. The counts are read after playRound has returned and dropped
    // its sprite handles.
    playRound();
    const e::action_pool::Counts warm = e::action_pool::counts();
    if (warm.made == 0) GTEST_SKIP() << "blocks come from the heap in this build";
    playRound();
    playRound();
    const e::action_pool::Counts after = e::action_pool::counts();
    // An unchanged number of blocks made shows that the later rounds lived on returned ones, and
    // an unchanged number of free blocks shows that none was kept back.
    EXPECT_EQ(after.made, warm.made);
    EXPECT_EQ(after.free, warm.free);
    EXPECT_EQ(hits, 3 * 40);  // every round reached its call-back
}

}  // namespace action_test
}  // namespace
