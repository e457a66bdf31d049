// NumberRise: a damage number's stay, fade and rise must match, frame for frame and bit for bit,
// the engine's spawn of a wait, a fade, a hiding call-back and a move, also when started again.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "battle/number_rise.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"

namespace {
namespace number_rise_test {

constexpr double kStill = 0.3, kFade = 0.7, kRise = 1.0;
constexpr engine::Vec2 kBy{0, 48};

engine::ActionPtr engineRise(const engine::NodePtr& node) {
    std::weak_ptr<engine::Node> weak = node;
    return engine::spawn({
        engine::sequence({engine::wait(kStill), engine::fadeOut(kFade), engine::callFunc([weak] {
                              if (auto n = weak.lock()) {
                                  n->stopAllActions();
                                  n->setVisible(false);
                              }
                          })}),
        engine::moveBy(kRise, kBy),
    });
}

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(NumberRise, MatchesTheEngineActionsFrameForFrameAndWhenShownAgain) {
    // A tenth of a second sums to just under the whole: the ends fall on the tolerance.
    for (const double dt : {1.0 / 60, 1.0 / 30, 0.037, 1.0 / 59.94, 0.1}) {
        SCOPED_TRACE(dt);
        auto reference = engine::Node::create();
        auto flat = engine::Node::create();
        const engine::ActionPtr engineAction = engineRise(reference);
        const engine::ActionPtr flatAction = std::make_shared<NumberRise>(kStill, kFade, kRise, kBy);
        // Three numbers on the label: shown, shown again halfway, then left to run out.
        for (int number = 0; number < 3; ++number) {
            for (auto* n : {reference.get(), flat.get()}) {
                n->stopAllActions();
                n->setPosition(100.5f + number * 7.25f, 333.3f - number);
                n->setVisible(true);
                n->setOpacity(255);
            }
            reference->runAction(engineAction);
            flat->runAction(flatAction);
            const int frames = number == 1 ? static_cast<int>(0.5 / dt) : static_cast<int>(1.5 / dt);
            for (int f = 0; f < frames; ++f) {
                reference->stepActions(dt);
                flat->stepActions(dt);
                ASSERT_TRUE(sameBits(flat->position().x, reference->position().x))
                    << number << " frame " << f;
                ASSERT_TRUE(sameBits(flat->position().y, reference->position().y))
                    << number << " frame " << f;
                ASSERT_EQ(flat->opacity(), reference->opacity()) << number << " frame " << f;
                ASSERT_EQ(flat->isVisible(), reference->isVisible()) << number << " frame " << f;
                ASSERT_EQ(flat->numberOfRunningActions(), reference->numberOfRunningActions())
                    << number << " frame " << f;
            }
        }
        EXPECT_FALSE(flat->isVisible());
        EXPECT_EQ(flat->numberOfRunningActions(), 0u);
    }
}

// A ring of labels showing numbers from the scene's update, as the battle shows them: labels
// begin numbers on their own rhythms, often while the one before still rises. Driven, the numbers
// all rise through one NumberRises; otherwise each label runs its own NumberRise.
class RingScene final : public engine::Scene {
  public:
    static constexpr int kLabels = 12;

    explicit RingScene(bool driven) : engine::Scene("Ring") {
        for (int k = 0; k < kLabels; ++k) {
            labels[k] = engine::Node::create();
            addChild(labels[k], k % 3);
            rises[k] = std::make_shared<NumberRise>(kStill, kFade, kRise, kBy);
        }
        if (driven) {
            driver = std::make_shared<NumberRises>();
            runAction(driver);
        }
        scheduleUpdate();
    }

    void update(float /*dt*/) override {
        ++frame;
        for (int k = 0; k < kLabels; ++k)
            if ((frame + 3 * k) % (9 + 9 * k) == 0) show(k);
    }

    std::array<engine::NodePtr, kLabels> labels;

  private:
    void show(int k) {
        engine::Node& label = *labels[k];
        label.stopAllActions();
        label.setPosition(10.5f * static_cast<float>(k), 200.25f + static_cast<float>(frame % 17));
        label.setVisible(true);
        label.setOpacity(255);
        if (driver)
            driver->begin(k, rises[k], label);
        else
            label.runAction(rises[k]);
    }

    std::array<std::shared_ptr<NumberRise>, kLabels> rises;
    std::shared_ptr<NumberRises> driver;
    int frame = 0;
};

TEST(NumberRises, StepsEveryNumberAsItsLabelsOwnActionWould) {
    for (const double dt : {1.0 / 60, 0.037, 0.1}) {
        SCOPED_TRACE(dt);
        engine::Director ownActions, oneDriver;
        const auto reference = std::make_shared<RingScene>(false);
        const auto driven = std::make_shared<RingScene>(true);
        ownActions.runWithScene(reference);
        oneDriver.runWithScene(driven);
        int hidden = 0;
        for (int f = 0; f < 400; ++f) {
            ownActions.frame(dt);
            oneDriver.frame(dt);
            for (int k = 0; k < RingScene::kLabels; ++k) {
                const engine::Node& a = *reference->labels[k];
                const engine::Node& b = *driven->labels[k];
                ASSERT_TRUE(sameBits(a.position().x, b.position().x)) << "label " << k << " frame " << f;
                ASSERT_TRUE(sameBits(a.position().y, b.position().y)) << "label " << k << " frame " << f;
                ASSERT_EQ(a.opacity(), b.opacity()) << "label " << k << " frame " << f;
                ASSERT_EQ(a.isVisible(), b.isVisible()) << "label " << k << " frame " << f;
                hidden += a.isVisible() ? 0 : 1;
            }
        }
        // The rhythms leave numbers time to run out as well as to be cut short.
        EXPECT_GT(hidden, 0);
    }
}

TEST(NumberRises, RefusesAnEntryOutsideItsRing) {
    NumberRises rises;
    const auto label = engine::Node::create();
    const auto rise = std::make_shared<NumberRise>(kStill, kFade, kRise, kBy);
    testing::internal::CaptureStderr();
    rises.begin(NumberRises::kEntries, rise, *label);
    rises.begin(-1, rise, *label);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no entry"), std::string::npos);
    EXPECT_EQ(rise->target(), nullptr);
}

}  // namespace number_rise_test
}  // namespace
