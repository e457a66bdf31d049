// Nodes whose actions only wait are parked by the director and woken when they next act: a parked
// node must behave bit for bit as one stepped every frame, and wake in drawing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "engine/sprite.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace parked_actions_test {

namespace e = engine;

constexpr double kFrame = 1.0 / 60.0;

// What happens between two frames of a twin run.
enum class Event { none, startMove, restart, longerFrames, background, foreground };

struct TwinCase {
    const char* name;
    int frames;
    std::vector<std::pair<int, Event>> events;  // (frame it happens before, event)
    friend void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.name; }
};

// The same actions on two sprites: one in the director's running scene, where waits park, and one
// outside any tree stepped by hand with the same frame times, which never parks.
class ParkedTwinTest : public ::testing::TestWithParam<TwinCase> {
  protected:
    e::ActionPtr cycle(std::vector<int>& hits) {
        return e::repeatForever(e::sequence({
            e::wait(0.7),
            e::moveBy(0.1, {3, 1}),
            e::wait(0.35),
            e::callFunc([this, &hits] { hits.push_back(frame_); }),
            e::animate({{"a.png", {0, 0, 8, 8}}, {"a.png", {8, 0, 8, 8}}, {"a.png", {16, 0, 8, 8}}}, 0.3),
            e::fadeTo(0.05, 100),
            e::wait(1.3),
            e::fadeTo(0.05, 255),
        }));
    }

    e::Engine eng_;
    e::ScenePtr scene_ = e::Scene::create("Twins");
    e::SpritePtr parked_ = e::Sprite::create("a.png", {0, 0, 8, 8});
    e::SpritePtr stepped_ = e::Sprite::create("a.png", {0, 0, 8, 8});
    int frame_ = 0;
};

TEST_P(ParkedTwinTest, ParkedNodeMatchesOneSteppedEveryFrame) {
    std::vector<int> parkedHits, steppedHits;
    scene_->addChild(parked_);
    eng_.director().runWithScene(scene_);
    parked_->runAction(cycle(parkedHits));
    stepped_->runAction(cycle(steppedHits));

    double dt = kFrame;
    bool paused = false;
    for (frame_ = 1; frame_ <= GetParam().frames; ++frame_) {
        for (const auto& [at, event] : GetParam().events) {
            if (at != frame_) continue;
            switch (event) {
                case Event::startMove:
                    parked_->runAction(e::moveBy(0.25, {0, 7}));
                    stepped_->runAction(e::moveBy(0.25, {0, 7}));
                    break;
                case Event::restart:
                    parked_->stopAllActions();
                    stepped_->stopAllActions();
                    parked_->runAction(cycle(parkedHits));
                    stepped_->runAction(cycle(steppedHits));
                    break;
                case Event::longerFrames:
                    dt = 1.0 / 30.0;
                    break;
                // Queued, as the window delivers them: they arrive inside the next frame, after
                // the frame's work was listed.
                case Event::background:
                    eng_.director().pushEvent({e::InputEvent::Kind::background, {}});
                    paused = true;
                    break;
                case Event::foreground:
                    eng_.director().pushEvent({e::InputEvent::Kind::foreground, {}});
                    paused = false;
                    break;
                case Event::none:
                    break;
            }
        }
        eng_.director().frame(dt);
        if (!paused) stepped_->stepActions(dt);
        ASSERT_EQ(parked_->position().x, stepped_->position().x) << "frame " << frame_;
        ASSERT_EQ(parked_->position().y, stepped_->position().y) << "frame " << frame_;
        ASSERT_EQ(parked_->opacity(), stepped_->opacity()) << "frame " << frame_;
        ASSERT_EQ(parked_->textureRect(), stepped_->textureRect()) << "frame " << frame_;
    }
    EXPECT_EQ(parkedHits, steppedHits);
    EXPECT_GE(parkedHits.size(), 2u);  // the cycle went round: the comparison covered its waits
}

INSTANTIATE_TEST_SUITE_P(
    Twins, ParkedTwinTest,
    ::testing::Values(
        TwinCase{"undisturbed", 600, {}},
        // An action started on a parked node wakes it early, mid-wait.
        TwinCase{"move_started_mid_wait", 600, {{20, Event::startMove}, {250, Event::startMove}}},
        TwinCase{"stopped_and_restarted_mid_wait", 600, {{30, Event::restart}, {200, Event::restart}}},
        // Parked on one frame length, the rest of the wait runs on another.
        TwinCase{"frame_length_changes_mid_wait", 600, {{25, Event::longerFrames}}},
        // Frames in the background are no time for the scene's actions.
        TwinCase{"background_mid_wait", 600, {{15, Event::background}, {95, Event::foreground}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Nodes that wake in the same frame act in drawing order as it stands when the frame begins, their
// z-orders having changed while they were parked: call-backs that draw random numbers depend on it.
TEST(ParkedNodes, WakeInDrawingOrderAfterTheirZOrdersChanged) {
    e::Engine eng;
    e::ScenePtr scene = e::Scene::create("Order");
    e::NodePtr layer = e::Node::create();
    scene->addChild(layer);
    eng.director().runWithScene(scene);
    std::vector<int> order;
    std::vector<e::NodePtr> nodes;
    for (int tag = 0; tag < 6; ++tag) {
        e::NodePtr n = e::Node::create();
        n->setTag(tag);
        layer->addChild(n, 10 * tag);
        n->runAction(e::sequence({e::wait(1.0), e::callFunc([&order, tag] { order.push_back(tag); })}));
        nodes.push_back(n);
    }
    // A node without actions between them, and a moving one that never parks.
    layer->addChild(e::Node::create(), 25);
    e::NodePtr mover = e::Node::create();
    layer->addChild(mover, 35);
    mover->runAction(e::moveBy(5.0, {1, 0}));

    for (int f = 0; f < 30; ++f) eng.director().frame(kFrame);
    nodes[0]->setZOrder(45);  // 0 now after 4
    nodes[5]->setZOrder(-1);  // 5 now first
    nodes[2]->setZOrder(10);  // 2 beside 1 (arrived later, so after it)
    for (int f = 0; f < 29; ++f) eng.director().frame(kFrame);
    EXPECT_TRUE(order.empty());
    eng.director().frame(kFrame);
    EXPECT_EQ(order, (std::vector<int>{5, 1, 2, 3, 4, 0}));
}

// The depth sort nudges z-orders by a little each frame while nodes park, wake and stop among
// long stretches of idle siblings: every frame the working nodes still act in (z, arrival) order.
TEST(ParkedNodes, WorkingNodesActInDrawingOrderWhileZOrdersAreNudged) {
    e::Engine eng;
    e::ScenePtr scene = e::Scene::create("Nudged");
    e::NodePtr layer = e::Node::create();
    scene->addChild(layer);
    eng.director().runWithScene(scene);
    std::vector<int> acted;
    std::vector<e::NodePtr> nodes;
    std::vector<bool> repeating;  // by tag: runs the bare repeat, so acts in every frame
    unsigned seed = 4242;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % n);
    };
    auto work = [&acted](int tag) {
        return e::repeatForever(e::callFunc([&acted, tag] { acted.push_back(tag); }));
    };
    for (int tag = 0; tag < 300; ++tag) {
        e::NodePtr n = e::Node::create();
        n->setTag(tag);
        layer->addChild(n, next(600));
        if (tag % 5 == 0) n->runAction(work(tag));                                            // always acts
        if (tag % 5 == 1) n->runAction(e::sequence({e::wait(0.5 + tag * 0.01), work(tag)}));  // parks first
        nodes.push_back(n);
        repeating.push_back(tag % 5 == 0);
    }
    eng.director().frame(kFrame);
    for (int f = 0; f < 240; ++f) {
        for (int k = 0; k < 60; ++k) {
            e::NodePtr& n = nodes[static_cast<std::size_t>(next(300))];
            n->setZOrder(n->zOrder() + next(7) - 3);
        }
        // Work comes and goes, and new nodes arrive among the nudged ones.
        e::NodePtr& toggled = nodes[static_cast<std::size_t>(next(300))];
        const auto toggledTag = static_cast<std::size_t>(toggled->tag());
        if (toggled->numberOfRunningActions() > 0) {
            toggled->stopAllActions();
            repeating[toggledTag] = false;
        } else {
            toggled->runAction(work(toggled->tag()));
            repeating[toggledTag] = true;
        }
        if (f % 20 == 0) {
            e::NodePtr n = e::Node::create();
            n->setTag(static_cast<int>(nodes.size()));
            layer->addChild(n, next(600));
            n->runAction(work(n->tag()));
            nodes.push_back(n);
            repeating.push_back(true);
        }

        std::vector<const e::Node*> expected;
        for (const e::NodePtr& child : layer->children())
            if (child->numberOfRunningActions() > 0) expected.push_back(child.get());
        for (std::size_t i = 1; i < layer->children().size(); ++i) {
            const e::Node& a = *layer->children()[i - 1];
            const e::Node& b = *layer->children()[i];
            ASSERT_TRUE(a.zOrder() < b.zOrder() ||
                        (a.zOrder() == b.zOrder() && a.orderOfArrival() < b.orderOfArrival()))
                << "frame " << f;
        }
        acted.clear();
        eng.director().frame(kFrame);
        std::vector<int> order;
        for (const e::Node* n : expected) {
            const bool didAct = std::find(acted.begin(), acted.end(), n->tag()) != acted.end();
            ASSERT_TRUE(didAct || !repeating[static_cast<std::size_t>(n->tag())]) << "frame " << f;
            if (didAct) order.push_back(n->tag());
        }
        ASSERT_EQ(acted, order) << "frame " << f;
    }
}

// Busy for its first 30 frames, then waiting until it ends in frame 120; it says how long it
// stays busy as told, and counts its steps and the questions whether it idles. Told to, it takes
// the frames that do not end it as a step that only goes on, as an interval does.
class BusyThenIdle final : public e::Action {
  public:
    static constexpr std::uint32_t kBusy = 30;
    static constexpr std::uint32_t kEnd = 120;
    BusyThenIdle(std::uint32_t hintWhileBusy, bool goesOn) : hint_(hintWhileBusy), goesOn_(goesOn) {}
    bool step(double& dt) override {
        ++steps;
        dt = 0;
        return ++frame_ >= kEnd;
    }
    bool goesOnPast(double) const override { return goesOn_ && frame_ + 1 < kEnd; }
    bool stepWithoutEnding(double& dt) override {
        if (!goesOnPast(dt)) return false;
        step(dt);
        return true;
    }
    double duration() const override { return kEnd * kFrame; }
    std::uint32_t idleFrames(double) const override {
        ++questions;
        return frame_ < kBusy ? 0 : kEnd - frame_ - 1;
    }
    void skipIdleFrames(std::uint32_t frames, double) override { frame_ += frames; }
    std::uint32_t busyFrames(double) const override { return frame_ < kBusy ? hint_ : 0; }

    int steps = 0;
    mutable int questions = 0;

  private:
    std::uint32_t hint_;
    bool goesOn_;
    std::uint32_t frame_ = 0;
};

// A busy hint only spares questions: the action still ends on its frame whatever the hint says,
// an honest hint leaves the wait parked, and one far too long costs steps, never a wrong one.
TEST(ParkedNodes, BusyHintSparesQuestionsNeverSteps) {
    struct Case {
        const char* name;
        std::uint32_t hint;
        int mostSteps;
        int mostQuestions;
    };
    const Case cases[] = {
        {"no_hint", 0, 34, 34},
        {"honest", BusyThenIdle::kBusy - 2, 34, 6},
        {"far_too_long", 1000, static_cast<int>(BusyThenIdle::kEnd), 2},
    };
    for (const bool goesOn : {false, true}) {
        SCOPED_TRACE(goesOn ? "frames that go on taken as such" : "every frame a full step");
        for (const Case& c : cases) {
            e::Engine eng;
            e::ScenePtr scene = e::Scene::create("Busy");
            e::NodePtr node = e::Node::create();
            scene->addChild(node);
            eng.director().runWithScene(scene);
            auto action = std::make_shared<BusyThenIdle>(c.hint, goesOn);
            node->runAction(action);
            for (std::uint32_t f = 1; f < BusyThenIdle::kEnd; ++f) eng.director().frame(kFrame);
            EXPECT_EQ(node->numberOfRunningActions(), 1U) << c.name;
            eng.director().frame(kFrame);
            EXPECT_EQ(node->numberOfRunningActions(), 0U) << c.name << ": ends in frame 120";
            EXPECT_LE(action->steps, c.mostSteps) << c.name;
            EXPECT_LE(action->questions, c.mostQuestions) << c.name;
        }
    }
}

}  // namespace parked_actions_test
}  // namespace
