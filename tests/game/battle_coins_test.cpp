// Tests of the coin counter: thousands separators and pending coins counted in by slices.

#include <gtest/gtest.h>

#include <limits>

#include "app/coins.hpp"
#include "game/battle_scene_fixture.hpp"

namespace {

struct CanmaCase {
    long long value;
    const char* shown;
    // The amount as a test name: digits, and "minus_" before a negative one.
    std::string name() const {
        return (value < 0 ? "minus_" : "") + std::to_string(value < 0 ? -value : value);
    }
    friend void PrintTo(const CanmaCase& c, std::ostream* os) { *os << c.value; }
};

class SetCanmaTest : public ::testing::TestWithParam<CanmaCase> {};

TEST_P(SetCanmaTest, SeparatesThousandsBetweenBlanks) {
    EXPECT_EQ(BattleScene::setCanma(GetParam().value), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, SetCanmaTest,
    ::testing::Values(CanmaCase{1'000'000, " 1,000,000 "}, CanmaCase{5, " 5 "}, CanmaCase{1'000, " 1,000 "},
                      CanmaCase{0, " 0 "}, CanmaCase{999, " 999 "}, CanmaCase{12'345, " 12,345 "},
                      // inner groups keep their zeros
                      CanmaCase{1'000'005, " 1,000,005 "}, CanmaCase{1'050'020, " 1,050,020 "},
                      // a negative amount is written unseparated
                      CanmaCase{-1'234, " -1234 "}, CanmaCase{kCoinCap, " 7,777,777,777,777,777,777 "}),
    [](const auto& info) { return info.param.name(); });

using AddGoaldTest = BattleSceneFixture;

TEST_F(AddGoaldTest, PendingCoinsDrainBySliceAndCountInFullBelow660) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();
    struct Case {
        std::int64_t pending;
        std::int64_t movedFirstFrame;
    };
    for (const Case c : {Case{659, 659}, Case{660, 11}, Case{6'000, 100}, Case{1, 1}}) {
        app.goald = 1'000;
        app.goald_add = c.pending;
        scene.addGoald();
        EXPECT_EQ(app.goald, 1'000 + c.movedFirstFrame) << c.pending;
        EXPECT_EQ(app.goald_add, c.pending - c.movedFirstFrame) << c.pending;
        EXPECT_EQ(scene.goaldLabel->text(), BattleScene::setCanma(app.goald));
    }

    // 660 pending: 11 per frame until fewer than 660 remain, then the rest at once.
    app.goald = 0;
    app.goald_add = 660;
    int frames = 0;
    while (app.goald_add > 0 && frames < 100) {
        scene.addGoald();
        ++frames;
    }
    EXPECT_EQ(app.goald, 660);
    EXPECT_EQ(frames, 2);
}

TEST_F(AddGoaldTest, CounterClampsAtTheCapAndClearsANegativePool) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();

    app.goald = kCoinCap - 10;
    app.goald_add = 500;
    scene.addGoald();
    EXPECT_EQ(app.goald, kCoinCap);

    // A pool that would overflow 64 bits is still capped, not wrapped.
    app.goald = kCoinCap;
    app.goald_add = std::numeric_limits<std::int64_t>::max();
    scene.addGoald();
    EXPECT_EQ(app.goald, kCoinCap);
    EXPECT_EQ(scene.goaldLabel->text(), " 7,777,777,777,777,777,777 ");

    app.goald = 42;
    app.goald_add = -5;
    scene.addGoald();
    EXPECT_EQ(app.goald_add, 0);
    EXPECT_EQ(app.goald, 42);
}

TEST_F(AddGoaldTest, MainLoopCountsPendingCoinsIntoTheCounterEveryFrame) {
    prepareReturningPlayer();
    engine.store().setDouble("key_goald", 1'234'567);
    engine.store().setDouble("key_goald_add", 600);
    engine.store().flush();
    BattleScene& scene = startScene();
    runFrames(1);
    EXPECT_EQ(app.goald, 1'235'167);
    EXPECT_EQ(scene.goaldLabel->text(), " 1,235,167 ");
}

}  // namespace
