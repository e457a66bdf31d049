// NumberRises with crowds of numbers begun in the same frame: each number must still rise, fade
// and hide as its label's own action would, when some of a crowd are begun again, when numbers of
// other lengths are begun among them, when a label's opacity is changed before its fade and when
// frames differ in length.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>

#include "battle/number_rise.hpp"
#include "engine/director.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"

namespace {
namespace number_rise_crowd_test {

constexpr int kLabels = 90;

// What happens to every label, frame by frame: the same for both scenes.
struct Plan {
    std::mt19937 random{7};
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }
};

class CrowdScene final : public engine::Scene {
  public:
    explicit CrowdScene(bool driven) : engine::Scene("Crowd") {
        for (int k = 0; k < kLabels; ++k) {
            labels[k] = engine::Node::create();
            addChild(labels[k], k % 4);
            // Two lengths of number, as two kinds of number would have.
            quick[k] = std::make_shared<NumberRise>(0.1, 0.35, 0.5, engine::Vec2{0, 30});
            slow[k] = std::make_shared<NumberRise>(0.3, 0.7, 1.0, engine::Vec2{2, 48});
        }
        if (driven) {
            driver = std::make_shared<NumberRises>();
            runAction(driver);
        }
        scheduleUpdate();
    }

    void update(float /*dt*/) override {
        ++frame;
        // A crowd every so often, single numbers in between.
        const int begun = frame % 25 == 1 ? 40 : plan.pick(4);
        for (int n = 0; n < begun; ++n) {
            const int k = plan.pick(kLabels);
            show(k, plan.pick(3) == 0);
        }
        // A label's opacity set by someone else: the fade then starts from it.
        if (plan.pick(3) == 0)
            labels[plan.pick(kLabels)]->setOpacity(static_cast<std::uint8_t>(plan.pick(256)));
    }

    std::array<engine::NodePtr, kLabels> labels;

  private:
    void show(int k, bool quickOne) {
        engine::Node& label = *labels[k];
        label.stopAllActions();
        label.setPosition(3.5f * static_cast<float>(k), 200.25f + static_cast<float>(frame % 13));
        label.setVisible(true);
        label.setOpacity(255);
        const std::shared_ptr<NumberRise>& rise = quickOne ? quick[k] : slow[k];
        if (driver)
            driver->begin(k, rise, label);
        else
            label.runAction(rise);
    }

    Plan plan;
    std::array<std::shared_ptr<NumberRise>, kLabels> quick, slow;
    std::shared_ptr<NumberRises> driver;
    int frame = 0;
};

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(NumberRiseCrowds, EveryNumberOfACrowdStepsAsItsLabelsOwnActionWould) {
    engine::Director ownActions, oneDriver;
    const auto reference = std::make_shared<CrowdScene>(false);
    const auto driven = std::make_shared<CrowdScene>(true);
    ownActions.runWithScene(reference);
    oneDriver.runWithScene(driven);
    std::mt19937 frames(5);
    const std::array<double, 4> lengths = {1.0 / 60, 1.0 / 60, 1.0 / 30, 0.0437};
    int fading = 0, hidden = 0;
    for (int f = 0; f < 1500; ++f) {
        const double dt = lengths[std::uniform_int_distribution<std::size_t>(0, lengths.size() - 1)(frames)];
        ownActions.frame(dt);
        oneDriver.frame(dt);
        for (int k = 0; k < kLabels; ++k) {
            const engine::Node& a = *reference->labels[k];
            const engine::Node& b = *driven->labels[k];
            ASSERT_TRUE(sameBits(a.position().x, b.position().x)) << "label " << k << " frame " << f;
            ASSERT_TRUE(sameBits(a.position().y, b.position().y)) << "label " << k << " frame " << f;
            ASSERT_EQ(a.opacity(), b.opacity()) << "label " << k << " frame " << f;
            ASSERT_EQ(a.isVisible(), b.isVisible()) << "label " << k << " frame " << f;
            fading += a.isVisible() && a.opacity() > 0 && a.opacity() < 255 ? 1 : 0;
            hidden += a.isVisible() ? 0 : 1;
        }
    }
    // The numbers really fade and run out, not only start over.
    EXPECT_GT(fading, 10000);
    EXPECT_GT(hidden, 10000);
}

}  // namespace number_rise_crowd_test
}  // namespace
