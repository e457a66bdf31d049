// NumberRise: a damage number's stay, fade and rise must match, frame for frame and bit for bit,
// the engine's spawn of a wait, a fade, a hiding call-back and a move, also when started again.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "battle/number_rise.hpp"
#include "engine/actions.hpp"
#include "engine/node.hpp"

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

}  // namespace number_rise_test
}  // namespace
