// The director's frame: input, updates, actions; the single finger; pause and lifecycle; scene
// hand-over through a fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions.hpp"
#include "engine/engine.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace director_test {

using engine::InputEvent;
using engine::Node;
using engine::NodePtr;
using engine::ScenePtr;
namespace e = engine;

// Drives a Director frame by frame and compares a shared text log with the expected order of
// events. Probes write to that log: a touch listener notes a letter and a finger id, a node notes
// its name on each update, and a repeating action notes the name again. Tests queue input, run
// frames of a sixtieth of a second, then read what the log gained. Touch entries contain no dot,
// which is how they are told from updates and actions. Fades are timed by counting frames: one
// second is 60 of them, and the scene drawn changes at the 30th.
constexpr double kFrame = 1.0 / 60.0;
using Log = std::vector<std::string>;

// A node that notes each update under its name.
class UpdateProbe : public Node {
  public:
    // Asks for updates before the node is in a tree; they begin only once it hangs in a running
    // scene.
    UpdateProbe(Log& log, std::string name) : log_(log), name_(std::move(name)) { scheduleUpdate(); }
    void update(float) override {
        log_.push_back(name_ + ".update");
        // Comes after the log line, so whatever the hook causes is logged behind this node's own
        // update.
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

  private:
    Log& log_;
    std::string name_;
};

// "b3" for a began of touch 3, and so on.
std::string tagged(char phase, int id) {
    std::string s(1, phase);
    s += std::to_string(id);
    return s;
}

// A scene's single-touch listener that notes what it is told; a began at x < 0 is refused.
class TouchProbe : public e::Layer, public e::TouchListener {
  public:
    explicit TouchProbe(Log& log) : log_(log) {}
    bool onTouchBegan(const e::Touch& t) override {
        // Noted before the answer is given, so a refused began still shows up as "b1" with nothing
        // after it.
        log_.push_back(tagged('b', t.id));
        return t.location.x >= 0;
    }
    void onTouchMoved(const e::Touch& t) override { log_.push_back(tagged('m', t.id)); }
    void onTouchEnded(const e::Touch& t) override { log_.push_back(tagged('e', t.id)); }

  private:
    Log& log_;
};

// Writes to the same log as the nodes, so that the order of lifecycle calls and updates can be
// compared.
class Lifecycle : public e::ApplicationDelegate {
  public:
    explicit Lifecycle(Log& log) : log_(log) {}
    void applicationDidFinishLaunching() override {}
    void applicationDidEnterBackground() override { log_.push_back("background"); }
    void applicationWillEnterForeground() override { log_.push_back("foreground"); }

  private:
    Log& log_;
};

// The default x of 10 is one TouchProbe accepts; a test passes a negative x to have the began
// refused.
InputEvent touch(InputEvent::Kind kind, int id, float x = 10) {
    InputEvent ev;
    ev.kind = kind;
    ev.touch.id = id;
    ev.touch.location = {x, 10};
    return ev;
}

InputEvent lifecycle(InputEvent::Kind kind) {
    InputEvent ev;
    ev.kind = kind;
    return ev;
}

using K = InputEvent::Kind;

class DirectorTest : public ::testing::Test {
  protected:
    // A scene with a touch probe and an updating node, under the given name.
    ScenePtr makeScene(const std::string& name) {
        ScenePtr scene = e::Scene::create(name);
        auto probe = std::make_shared<TouchProbe>(log_);
        scene->addChild(probe);
        scene->setTouchListener(probe);
        // Keeps the probe alive for the whole test, even after its scene has been released. It
        // holds no handle on the scene, so it does not delay that release.
        listeners_.push_back(probe);
        auto updater = std::make_shared<UpdateProbe>(log_, name);
        scene->addChild(updater);
        // The name is captured by value, since the parameter ends with this call while the action
        // runs in every later frame.
        updater->runAction(e::repeatForever(e::callFunc([this, name] { log_.push_back(name + ".action"); })));
        return scene;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) director().frame(kFrame);
    }

    // What the log gained since the last call.
    Log fresh() {
        // With five lines in the log and seen_ at 3, this returns the last two and moves the mark
        // to 5. A call whose result is dropped just skips what has been logged so far.
        Log out(log_.begin() + static_cast<std::ptrdiff_t>(seen_), log_.end());
        seen_ = log_.size();
        return out;
    }

    e::Director& director() { return eng_.director(); }

    e::Engine eng_;
    Log log_;
    std::size_t seen_ = 0;
    std::vector<std::shared_ptr<TouchProbe>> listeners_;
};

TEST_F(DirectorTest, EachFrameDeliversInputThenRunsUpdatesThenActions) {
    director().runWithScene(makeScene("A"));
    EXPECT_TRUE(director().runningScene()->isRunning());
    // Only queued here: the listener hears of it when the next frame starts, ahead of the updates.
    director().pushEvent(touch(K::touchBegan, 1));
    frames(1);
    EXPECT_EQ(fresh(), (Log{"b1", "A.update", "A.action"}));
    EXPECT_EQ(director().framesRun(), 1u);
}

TEST_F(DirectorTest, WhatAFrameAddsStartsInTheNextFrameAndWhatItRemovesIsSkipped) {
    ScenePtr scene = e::Scene::create("S");
    auto first = std::make_shared<UpdateProbe>(log_, "first");
    auto doomed = std::make_shared<UpdateProbe>(log_, "doomed");
    auto late = std::make_shared<UpdateProbe>(log_, "late");
    scene->addChild(first);
    scene->addChild(doomed);
    doomed->runAction(e::repeatForever(e::callFunc([this] { log_.push_back("doomed.action"); })));
    // Each step first tests whether it is still needed, so the tree changes in the first frame
    // only. The locals are captured by reference, which holds because all frames run inside this
    // test.
    first->onUpdate = [&] {
        // doomed comes after first among the children, so it is taken out before its own turn in
        // the same frame.
        if (doomed->parent()) doomed->removeFromParent();
        if (!late->parent()) scene->addChild(late);
        if (first->numberOfRunningActions() == 0)
            first->runAction(e::repeatForever(e::callFunc([this] { log_.push_back("first.action"); })));
    };
    director().runWithScene(scene);
    frames(1);
    // doomed has lost both its update and its action, while late and the new action have to wait
    // for the next frame.
    EXPECT_EQ(fresh(), Log{"first.update"});
    frames(1);
    EXPECT_EQ(fresh(), (Log{"first.update", "late.update", "first.action"}));
}

struct TouchCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    std::vector<InputEvent> events;
    Log expected;
    friend void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }
};

class SingleTouchTest : public DirectorTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(SingleTouchTest, OnlyTheOneAcceptedFingerIsFollowed) {
    director().runWithScene(makeScene("A"));
    // The scene's first frame is run and its log lines skipped, so that only the pushed touches
    // are judged.
    frames(1);
    fresh();
    // The whole sequence is delivered within one frame, so following a finger cannot depend on
    // frames passing in between.
    for (const InputEvent& ev : GetParam().events) director().pushEvent(ev);
    frames(1);
    Log touches;
    for (const std::string& s : fresh())
        if (s.find('.') == std::string::npos) touches.push_back(s);
    EXPECT_EQ(touches, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fingers, SingleTouchTest,
    ::testing::Values(
        TouchCase{"second_finger_is_neither_begun_nor_ended",
                  {touch(K::touchBegan, 1), touch(K::touchBegan, 2), touch(K::touchMoved, 2),
                   touch(K::touchEnded, 2), touch(K::touchMoved, 1), touch(K::touchEnded, 1)},
                  {"b1", "m1", "e1"}},
        TouchCase{"refused_began_gets_no_moved_or_ended",
                  {touch(K::touchBegan, 1, -5), touch(K::touchMoved, 1), touch(K::touchEnded, 1),
                   touch(K::touchBegan, 2), touch(K::touchEnded, 2)},
                  {"b1", "b2", "e2"}},
        TouchCase{"end_without_begin_is_ignored", {touch(K::touchMoved, 3), touch(K::touchEnded, 3)}, {}},
        TouchCase{"another_finger_after_the_first_lifts",
                  {touch(K::touchBegan, 1), touch(K::touchEnded, 1), touch(K::touchBegan, 2),
                   touch(K::touchEnded, 2)},
                  {"b1", "e1", "b2", "e2"}},
        TouchCase{"repeated_began_of_the_down_finger",
                  {touch(K::touchBegan, 1), touch(K::touchBegan, 1), touch(K::touchEnded, 1)},
                  {"b1", "e1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectorTest, PauseStopsTheFrameButNotTheLifecycle) {
    Lifecycle app(log_);
    director().setApplicationDelegate(&app);
    director().runWithScene(makeScene("A"));
    director().pushEvent(lifecycle(K::background));
    // Queued behind the background event, so the director is already paused when it reaches this
    // touch.
    director().pushEvent(touch(K::touchBegan, 1));  // after the background: not delivered
    frames(3);
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(fresh(), Log{"background"});
    // Frames asked for while paused are not counted.
    EXPECT_EQ(director().framesRun(), 0u);

    director().pushEvent(touch(K::touchEnded, 1));
    director().pushEvent(lifecycle(K::foreground));
    // The queue is still read during a pause, or the foreground event could never end it. The same
    // frame then goes on to its updates and actions, and the end of finger 1 is dropped because
    // its began was never delivered.
    frames(1);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(fresh(), (Log{"foreground", "A.update", "A.action"}));

    // Acts inside the call: the log has the entry although no frame was run.
    director().deliverNow(lifecycle(K::background));
    EXPECT_EQ(fresh(), Log{"background"});
    director().deliverNow(lifecycle(K::quit));
    EXPECT_TRUE(director().quitRequested());
    // The delegate is a local of this test while the engine belongs to the fixture and lives
    // longer, so the pointer is cleared before app goes away.
    director().setApplicationDelegate(nullptr);
}

// Replacing from outside a frame (a script between frames) or from inside one (a call-back):
// the fade and the new scene both count from the next frame.
struct FadeCase {
    const char* name;
    // Chooses who calls replaceScene: an action of the old scene in the middle of a frame, or the
    // test between two frames.
    bool fromCallBack;
    friend void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }
};

class FadeTest : public DirectorTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, OldSceneIsFrozenAndDrawnUntilTheMidpointAndReleasedAtTheEnd) {
    ScenePtr a = makeScene("A");
    std::weak_ptr<e::Scene> weakA = a;
    director().runWithScene(a);
    ScenePtr b = makeScene("B");
    if (GetParam().fromCallBack) {
        a->runAction(e::callFunc([this, b] { director().replaceScene(b, 1.0); }));
        frames(1);  // the call-back's frame
    } else {
        director().replaceScene(b, 1.0);
    }
    // Gives up the test's own handle, so that weakA expires exactly when the director lets go of
    // the scene.
    a.reset();
    EXPECT_EQ(director().runningScene(), b);
    // The old scene stops running at once but stays alive, because it is still drawn for the first
    // half of the fade.
    EXPECT_FALSE(weakA.lock()->isRunning());
    fresh();

    float darkness = 0;
    // 29 frames stop one short of the middle of a one-second fade, and each must be darker than
    // the one before.
    for (int i = 1; i <= 29; ++i) {
        frames(1);
        EXPECT_GT(director().fadeDarkness(), darkness) << "frame " << i;
        darkness = director().fadeDarkness();
    }
    EXPECT_EQ(director().sceneToDraw(), weakA.lock());
    frames(1);  // the midpoint
    EXPECT_EQ(director().sceneToDraw(), b);
    EXPECT_NEAR(director().fadeDarkness(), 1, 1e-4);
    // Now 59 of the 60 frames are done: nearly clear again, with the old scene still held until
    // the last one.
    frames(29);
    EXPECT_TRUE(director().inTransition());
    EXPECT_LT(director().fadeDarkness(), 0.05f);
    EXPECT_FALSE(weakA.expired());
    frames(1);
    EXPECT_FALSE(director().inTransition());
    EXPECT_EQ(director().fadeDarkness(), 0);
    EXPECT_EQ(director().outgoingScene(), nullptr);
    EXPECT_TRUE(weakA.expired());

    // Only the new scene worked, every frame from the hand-over.
    const Log log = fresh();
    // Exactly 60 in both rows. When the call came from inside a frame, that frame must not count,
    // or there would be 61.
    EXPECT_EQ(std::count(log.begin(), log.end(), "B.update"), 60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B.action"), 60);
    // Scene A's entries begin with a capital A and touch entries with a small letter, so the first
    // character is enough.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s[0] == 'A'; }), 0);
}

INSTANTIATE_TEST_SUITE_P(Calls, FadeTest,
                         ::testing::Values(FadeCase{"between_frames", false},
                                           FadeCase{"from_a_call_back", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectorTest, NoTouchReachesEitherSceneDuringAFadeNorAFingerThatWentDownBefore) {
    director().runWithScene(makeScene("A"));
    director().pushEvent(touch(K::touchBegan, 1));
    frames(1);
    // Half a second is 30 frames, just what the test runs below before it expects the fade to be
    // over.
    director().replaceScene(makeScene("B"), 0.5);
    director().pushEvent(touch(K::touchEnded, 1));  // the finger that went down on A
    director().pushEvent(touch(K::touchBegan, 2));  // down during the fade ...
    frames(30);
    ASSERT_FALSE(director().inTransition());
    director().pushEvent(touch(K::touchEnded, 2));  // ... and up after it
    director().pushEvent(touch(K::touchBegan, 3));
    director().pushEvent(touch(K::touchEnded, 3));
    frames(1);
    Log touches;
    // Reads the whole log and not only the fresh part, because "b1" was written before the fade.
    for (const std::string& s : log_)
        if (s.find('.') == std::string::npos) touches.push_back(s);
    // There is no "e1": the new scene is not told of a finger that went down on the old one.
    // Finger 2 stays ignored even though it lifts after the fade, and finger 3 is the first that B
    // hears of.
    EXPECT_EQ(touches, (Log{"b1", "b3", "e3"}));
}

TEST_F(DirectorTest, ReplacingWithoutAFadeReleasesTheOldSceneAtOnceEvenIfItsCallBacksNameIt) {
    ScenePtr a = makeScene("A");
    // The action belongs to the scene and its lambda owns the scene, a cycle that reference
    // counting alone cannot free. The scene can expire only if replacing it also drops its
    // actions.
    a->runAction(e::repeatForever(e::callFunc([a] { (void)a; })));  // a handle on its own scene
    std::weak_ptr<e::Scene> weakA = a;
    director().runWithScene(a);
    a.reset();
    frames(2);
    // With a duration of 0 there is no outgoing scene to keep, so the old one is gone when the
    // call returns, before any frame runs.
    director().replaceScene(makeScene("B"), 0);
    EXPECT_TRUE(weakA.expired());
    EXPECT_FALSE(director().inTransition());
    EXPECT_EQ(director().sceneToDraw()->name(), "B");
    fresh();
    frames(1);
    EXPECT_EQ(fresh(), (Log{"B.update", "B.action"}));
}

TEST_F(DirectorTest, ASecondReplaceDuringAFadeDropsTheFadingSceneAndFadesAgain) {
    director().runWithScene(makeScene("A"));
    // makeScene's handle was a temporary, so no shared handle to A is left in the test.
    std::weak_ptr<e::Scene> weakA = director().runningScene();
    director().replaceScene(makeScene("B"), 1.0);
    frames(10);
    director().replaceScene(makeScene("C"), 1.0);
    EXPECT_TRUE(weakA.expired());
    // B was still fading in and now becomes the scene that fades out. Only one outgoing scene is
    // kept, which is why A is released early.
    EXPECT_EQ(director().outgoingScene()->name(), "B");
    // The new fade takes its own full 60 frames; the 10 already spent on the first one do not
    // shorten it.
    frames(59);
    EXPECT_TRUE(director().inTransition());
    frames(1);
    EXPECT_FALSE(director().inTransition());
    EXPECT_EQ(director().runningScene()->name(), "C");
}

}  // namespace director_test
}  // namespace
