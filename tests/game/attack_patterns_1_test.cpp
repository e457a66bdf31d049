// The first demon lord's six attacks, row by row: how many effects, their kind, picture and look,
// when they show and when the last one goes, the banner's wording and timing, the next delay.

#include <gtest/gtest.h>

#include "game/battle_fixture.hpp"
#include "maou/attack_loop.hpp"
#include "maou/attack_patterns_1.hpp"
#include "units/recruiting.hpp"

namespace {

struct PatternCase {
    int kind;
    int effects;
    const char* banner;  // the plate's text while and after it shows
    double bannerAt;
    float next;
    double firstShown;  // the earliest an effect shows
    double lastGone;    // when the last effect's animation ends
    const char* firstFile;
    float firstScale;
    bool firstMirrored;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << "kind " << c.kind;
}

class MaouAttackPatterns1Test : public BattleFixture, public ::testing::WithParamInterface<PatternCase> {
  protected:
    void SetUp() override {
        prepareReturningPlayer();
        start();
        quietField();
    }
    std::vector<int> busySlots() const {
        std::vector<int> out;
        for (int k = 0; k < MaouAttackSlots::kSlots; ++k)
            if (battle->maouAttacks.sprite(k)) out.push_back(k);
        return out;
    }
    int visibleEffects() const {
        int n = 0;
        for (int k = 0; k < MaouAttackSlots::kSlots; ++k)
            n += battle->maouAttacks.sprite(k) && battle->maouAttacks.sprite(k)->isVisible();
        return n;
    }
};

// Shown-at and frame times from the table: e.g. 真空波's last wave shows at 5 + 0.5 x 7 and plays
// nine 0.1 s cells; the orb of 审判之光 plays 8 cells, waits 4 s and plays 3 more.
INSTANTIATE_TEST_SUITE_P(
    Rows, MaouAttackPatterns1Test,
    ::testing::Values(PatternCase{1, 8, " 真空波 ", 5, 8, 5, 8.5 + 0.9, "e_attack_1.png", 2, false},
                      PatternCase{2, 5, " 強打 ", 5, 8, 5, 7 + 0.5, "e_attack_2.png", 1, false},
                      PatternCase{3, 3, " 暗炎 ", 7, 12, 7, 9 + 0.8, "e_attack_3.png", 1, false},
                      PatternCase{4, 30, " 烈焰之墙 ", 7, 12, 7, 8.8 + 1.0, "e_attack_4.png", 1, false},
                      PatternCase{5, 4, " 魔力解放 ", 7, 10, 7, 7.9 + 0.6, "e_attack_5_1.png", 2, false},
                      PatternCase{6, 11, " 审判之光 ", 7, 10, 7, 7 + 0.8 + 4 + 0.3, "e_attack_6_1.png", 2,
                                  false},
                      // The draw that rounds up to 7: nothing, the old wording, the banner at 5 s.
                      PatternCase{7, 0, " 暗炎 ", 5, 10, 0, 0, "", 0, false}));

TEST_P(MaouAttackPatterns1Test, BuildsTheRowAndNamesIt) {
    const PatternCase& c = GetParam();
    const float next = maou_attack::firstMaouAttack(*battle, c.kind);
    EXPECT_FLOAT_EQ(next, c.next);
    const auto slots = busySlots();
    ASSERT_EQ(static_cast<int>(slots.size()), c.effects);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        EXPECT_EQ(slots[k], static_cast<int>(k));  // one slot per effect, lowest first
        EXPECT_EQ(battle->maouAttacks.kind(slots[k]), c.kind);
        EXPECT_EQ(battle->maouAttacks.sprite(slots[k])->zOrder(), 1000);
        EXPECT_EQ(battle->maouAttacks.sprite(slots[k])->filter(), engine::Filter::nearest);
    }
    EXPECT_EQ(battle->wazaLabel->text(), c.banner);
    EXPECT_EQ(visibleEffects(), 0);

    if (c.effects > 0) {
        const auto& first = *battle->maouAttacks.sprite(0);
        EXPECT_EQ(first.file(), c.firstFile);
        EXPECT_FLOAT_EQ(first.scaleX(), c.firstScale);
        EXPECT_EQ(first.flipX(), c.firstMirrored);
        runSeconds(c.firstShown - 0.05);
        EXPECT_EQ(visibleEffects(), 0);
        runSeconds(0.1);
        EXPECT_GT(visibleEffects(), 0);
        runSeconds(c.lastGone - c.firstShown - 0.1);
        EXPECT_FALSE(busySlots().empty());
        runSeconds(0.1);
        EXPECT_TRUE(busySlots().empty());
    }

    // The banner shows for 3 s from its delay, all three parts together.
    battle->wazaBg1->stopAllActions();
    maou_attack::showWaza(*battle, false);
    maou_attack::firstMaouAttack(*battle, c.kind);
    runSeconds(c.bannerAt - 0.05);
    EXPECT_FALSE(battle->wazaBg1->isVisible());
    runSeconds(0.1);
    EXPECT_TRUE(battle->wazaBg1->isVisible());
    EXPECT_TRUE(battle->wazaBg2->isVisible());
    EXPECT_TRUE(battle->wazaLabel->isVisible());
    runSeconds(3.0);
    EXPECT_FALSE(battle->wazaLabel->isVisible());
}

class MaouAttackPatterns1PlacementTest : public MaouAttackPatterns1Test {};

TEST_F(MaouAttackPatterns1PlacementTest, EffectsStandWhereTheirRowPutsThem) {
    const engine::Vec2 m = battle->maouSprite->position();
    auto at = [this](int slot) { return battle->maouAttacks.sprite(slot)->position(); };

    maou_attack::firstMaouAttack(*battle, 1);
    for (int k = 0; k < 8; ++k) {
        EXPECT_GE(at(k).x, m.x + 100);
        EXPECT_LT(at(k).x, m.x + 232);
        EXPECT_GE(at(k).y, 200);
        EXPECT_LT(at(k).y, 700);
    }
    for (int k = 0; k < 8; ++k) battle->maouAttacks.remove(k);

    maou_attack::firstMaouAttack(*battle, 4);  // three rows of ten: rising, falling, level
    const float rise[] = {34, -34, 0};
    for (int row = 0; row < 3; ++row)
        for (int j = 0; j < 10; ++j)
            EXPECT_EQ(at(10 * row + j), (engine::Vec2{m.x + 64 + 64.0f * j, m.y + rise[row] * j}))
                << row << j;
    for (int k = 0; k < 30; ++k) battle->maouAttacks.remove(k);

    maou_attack::firstMaouAttack(*battle, 5);  // circle, blast, circle, blast
    EXPECT_EQ(at(0), (engine::Vec2{m.x, m.y + 150}));
    EXPECT_EQ(at(1), (engine::Vec2{m.x + 220, m.y + 150}));
    EXPECT_EQ(at(2), (engine::Vec2{m.x, m.y - 150}));
    EXPECT_EQ(at(3), (engine::Vec2{m.x + 220, m.y - 150}));
    EXPECT_TRUE(battle->maouAttacks.sprite(1)->flipX());
    EXPECT_FLOAT_EQ(battle->maouAttacks.sprite(1)->scaleX(), 4);
}

TEST_F(MaouAttackPatterns1PlacementTest, DarkFlameHitsThreeTimesAtItsMoments) {
    maou_attack::firstMaouAttack(*battle, 3);
    recruiting::addUnit(*battle, 1);
    const int u = battle->units.lastUnitNo;
    battle->units[u].sprite->stopAllActions();
    battle->units[u].sprite->setPosition(battle->maouAttacks.sprite(0)->position());
    constexpr std::int32_t kTough = 1'000'000'000;
    battle->units[u].hp = kTough;
    std::vector<int> hitsAt;  // frames at which the unit's HP dropped
    std::int32_t last = kTough;
    for (int f = 1; f <= static_cast<int>(7.95 * 60); ++f) {
        runFrames(1);
        if (battle->units[u].hp != last) hitsAt.push_back(f);
        last = battle->units[u].hp;
    }
    // Effect 0 shows at 7 s and hits 0.2, 0.4 and 0.6 s later; effect 1 hits from 8.2 s.
    ASSERT_EQ(hitsAt.size(), 3u);
    const double expected[] = {7.2, 7.4, 7.6};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(hitsAt[k], expected[k] * 60, 1) << k;
}

}  // namespace
