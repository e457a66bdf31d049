// MonsterStrike: a monster's kept strike must step its cells as the engine's sequence of a
// call-back, an animation and a call-back would, frame for frame, parked or not, when started
// again and when started again halfway.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/actions.hpp"
#include "engine/sprite.hpp"
#include "monsters/monster_strike.hpp"

namespace {
namespace monster_strike_test {

engine::ActionPtr engineStrike() {
    std::vector<engine::AnimationFrame> frames;
    for (int c = 0; c < MonsterStrike::kCells; ++c)
        frames.push_back(
            {MonsterStrike::picture(),
             {MonsterStrike::kCellSide * c, 0, MonsterStrike::kCellSide, MonsterStrike::kCellSide}});
    return engine::sequence({engine::callFunc([] {}), engine::animate(frames, MonsterStrike::kCellSeconds),
                             engine::callFunc([] {})});
}

TEST(MonsterStrike, StepsItsCellsAsTheEngineSequenceDoesAndWhenStartedAgain) {
    // 1/144 s frames park between cells; a quarter second shows several cells in one frame.
    for (const double dt : {1.0 / 60, 1.0 / 30, 1.0 / 144, 1.0 / 59.94, 0.25, 0.95}) {
        SCOPED_TRACE(dt);
        auto reference = engine::Sprite::create(MonsterStrike::picture());
        auto flat = engine::Sprite::create(MonsterStrike::picture());
        const engine::ActionPtr engineAction = engineStrike();
        // Without a field the blow and the leaving do nothing, as the reference's call-backs.
        const auto flatAction = std::make_shared<MonsterStrike>(std::weak_ptr<BattleField>{}, 0, flat);
        EXPECT_DOUBLE_EQ(flatAction->duration(), engineAction->duration());
        // Three strikes: run out, cut short halfway, run out again.
        for (int strike = 0; strike < 3; ++strike) {
            for (auto* s : {reference.get(), flat.get()}) {
                s->stopAllActions();
                s->setPicture(MonsterStrike::picture());
            }
            reference->runAction(engineAction);
            flat->runAction(flatAction);
            const int frames = strike == 1 ? static_cast<int>(0.45 / dt) : static_cast<int>(1.2 / dt) + 2;
            for (int f = 0; f < frames; ++f) {
                const bool running = reference->numberOfRunningActions() > 0;
                ASSERT_EQ(flat->numberOfRunningActions(), reference->numberOfRunningActions())
                    << strike << " frame " << f;
                if (running) {
                    const auto idle = engineAction->idleFrames(dt);
                    ASSERT_EQ(flatAction->idleFrames(dt), idle) << strike << " frame " << f;
                    if (idle > 1) {
                        // Parked for all but the last idle frame, as the director would.
                        engineAction->skipIdleFrames(idle - 1, dt);
                        flatAction->skipIdleFrames(idle - 1, dt);
                    }
                }
                reference->stepActions(dt);
                flat->stepActions(dt);
                ASSERT_EQ(flat->hasCutOut(), reference->hasCutOut()) << strike << " frame " << f;
                ASSERT_TRUE(flat->textureRect() == reference->textureRect()) << strike << " frame " << f;
            }
        }
        EXPECT_EQ(flat->numberOfRunningActions(), 0u);
        EXPECT_EQ(flat->textureRect().origin.x, MonsterStrike::kCellSide * (MonsterStrike::kCells - 1));
    }
}

}  // namespace monster_strike_test
}  // namespace
