// The hit test of one demon-lord effect: every live unit inside the kind's box, edges included,
// takes its own 80..120 % roll of the kind's damage; fallen units and removed effects are skipped.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "game/battle_fixture.hpp"
#include "maou/attack_area.hpp"
#include "maou/attack_builder.hpp"
#include "maou/attack_loop.hpp"
#include "maou/unit_damage.hpp"
#include "units/recruiting.hpp"

namespace {

constexpr std::int32_t kTough = 1'000'000'000;

class MaouAttackHitTest : public BattleFixture {
  protected:
    void SetUp() override {
        prepareReturningPlayer();
        start();
        quietField();
    }
    int unitAt(engine::Vec2 p, std::int32_t hp = kTough) {
        recruiting::addUnit(*battle, 1);
        const int u = battle->units.lastUnitNo;
        battle->units[u].sprite->stopAllActions();
        battle->units[u].sprite->setPosition(p);
        battle->units[u].hp = hp;
        return u;
    }
    // An effect that would show and hit only far in the future: the test calls the hit itself.
    int effectAt(int kind, engine::Vec2 at) {
        return maou_attack::addEffect(*battle, {.kind = kind,
                                                .at = at,
                                                .showAt = 1000,
                                                .frames = {.file = "e_attack_1.png", .cell = {120, 120}},
                                                .hits = {1}});
    }
};

class MaouAttackHitKindTest : public MaouAttackHitTest, public ::testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(FirstDemonLord, MaouAttackHitKindTest, ::testing::Range(1, 7));

TEST_P(MaouAttackHitKindTest, UnitsOnTheBoxEdgeAreHitAndJustOutsideAreNot) {
    const int kind = GetParam();
    const auto area = attack_area::lookup(false, 0, kind);
    const engine::Vec2 c{320, 500};
    const float hw = area.width / 2, hh = area.height / 2;
    struct Spot {
        engine::Vec2 offset;
        bool hit;
    };
    const Spot spots[] = {{{hw, 0}, true},          {{-hw, 0}, true},        {{0, hh}, true},
                          {{0, -hh}, true},         {{hw, -hh}, true},       {{hw + 0.5f, 0}, false},
                          {{-hw - 0.5f, 0}, false}, {{0, hh + 0.5f}, false}, {{0, -hh - 0.5f}, false}};
    std::vector<int> units;
    for (const Spot& s : spots) units.push_back(unitAt(c + s.offset));
    const int fallen = unitAt(c, 100);
    battle->units.fall(fallen);

    maou_attack::checkEnemyAttack(*battle, effectAt(kind, c));
    for (std::size_t k = 0; k < units.size(); ++k) {
        const std::int64_t dealt = kTough - battle->units[units[k]].hp;
        if (spots[k].hit) {
            EXPECT_GE(dealt, area.damage * 8 / 10) << k;
            EXPECT_LT(dealt, area.damage * 12 / 10) << k;
        } else {
            EXPECT_EQ(dealt, 0) << k;
        }
    }
    EXPECT_EQ(battle->units[fallen].hp, 100);
}

TEST_F(MaouAttackHitTest, EachUnitRollsItsOwnDamage) {
    std::vector<int> units;
    for (int k = 0; k < 12; ++k) units.push_back(unitAt({300.0f + k, 500}));
    maou_attack::checkEnemyAttack(*battle, effectAt(2, {300, 500}));
    std::set<std::int32_t> left;
    for (int u : units) left.insert(battle->units[u].hp);
    EXPECT_GT(left.size(), 6u);
}

TEST_F(MaouAttackHitTest, AUnitFelledByOneEffectIsSkippedByTheNextInTheSameInstant) {
    const int u = unitAt({300, 500}, 1);
    const int first = effectAt(1, {300, 500});
    const int second = effectAt(1, {310, 500});
    maou_attack::checkEnemyAttack(*battle, first);
    maou_attack::checkEnemyAttack(*battle, second);
    EXPECT_EQ(battle->units.kind(u), 100);
    EXPECT_EQ(app.unit_higai[0], 1);
}

TEST_F(MaouAttackHitTest, NoKindOrNoSpriteTestsNothing) {
    const int u = unitAt({300, 500});
    const int slot = effectAt(1, {300, 500});
    battle->maouAttacks.setKind(slot, 0);
    maou_attack::checkEnemyAttack(*battle, slot);
    battle->maouAttacks.setKind(slot, 1);
    battle->maouAttacks.remove(slot);
    EXPECT_EQ(battle->maouAttacks.sprite(slot), nullptr);
    EXPECT_EQ(battle->maouAttacks.kind(slot), 1);  // removal leaves the kind
    maou_attack::checkEnemyAttack(*battle, slot);
    maou_attack::checkEnemyAttack(*battle, -1);
    maou_attack::checkEnemyAttack(*battle, 50);
    EXPECT_EQ(battle->units[u].hp, kTough);
}

TEST_F(MaouAttackHitTest, TheFiftyFirstEffectRecyclesSlotZeroAndCancelsItsHits) {
    const int u = unitAt({300, 500});
    // Slot 0 would hit the unit 0.6 s from now; the other 49 stand far away.
    const int zero =
        maou_attack::addEffect(*battle, {.kind = 1,
                                         .at = {300, 500},
                                         .showAt = 0.5,
                                         .frames = {.file = "e_attack_1.png", .cell = {120, 120}, .count = 9},
                                         .hits = {0.1}});
    ASSERT_EQ(zero, 0);
    const engine::SpritePtr old = battle->maouAttacks.sprite(0);
    for (int k = 1; k < MaouAttackSlots::kSlots; ++k) EXPECT_EQ(effectAt(1, {300, -2000}), k);
    EXPECT_EQ(effectAt(4, {300, -2000}), 0);
    EXPECT_EQ(battle->maouAttacks.nextAttackNo, 0);
    EXPECT_EQ(battle->maouAttacks.kind(0), 4);
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_NE(battle->maouAttacks.sprite(0), old);
    runSeconds(1.0);
    EXPECT_EQ(battle->units[u].hp, kTough);
}

// The hits a test of every unit against the box would give: the live units inside it in slot
// order, each with the next roll of `random`.
std::vector<std::pair<int, std::int64_t>> plainHits(BattleField& f, int effect, engine::Random& random) {
    const auto area = attack_area::lookup(false, GameApp::instance().maou_kbn, f.maouAttacks.kind(effect));
    const engine::Vec2 c = f.maouAttacks.sprite(effect)->position();
    std::vector<std::pair<int, std::int64_t>> hits;
    for (int u = 0; u < UnitPool::kSlots; ++u) {
        if (!f.units.isLive(u) || !f.units[u].sprite) continue;
        const engine::Vec2 at = f.units[u].sprite->position();
        if (attack_area::inside(area, c.x, c.y, at.x, at.y))
            hits.emplace_back(u, attack_area::roll(area.damage, random.uniform()));
    }
    return hits;
}

// A crowd spread over the field and beyond it (on cell edges, far off, not numbers at all), tested
// by effects of every lord's every kind while units move, join and fall between the tests: each
// test strikes exactly the units a test of every unit would, in slot order, with the same draws.
TEST_F(MaouAttackHitTest, EveryTestHitsWhatATestOfEveryUnitWouldHit) {
    std::mt19937 place(3);
    auto spot = [&place] {
        // Half units, so many stand exactly on box and cell edges.
        std::uniform_int_distribution<int> across(-200, 1480), upDown(-200, 2500);
        return engine::Vec2{across(place) / 2.0f, upDown(place) / 2.0f};
    };
    std::vector<int> units;
    for (int k = 0; k < 400; ++k) units.push_back(unitAt(spot()));
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (engine::Vec2 stray :
         {engine::Vec2{kNaN, 500}, {300, kInf}, {1e7f, 500}, {-3e9f, -3e9f}, {320, 1e8f}})
        units.push_back(unitAt(stray));
    // Nobody falls here (a fall draws its own numbers): the units already on the field are as tough.
    for (int u = 0; u < UnitPool::kSlots; ++u) battle->units[u].hp = kTough;

    auto& app = GameApp::instance();
    auto& random = engine::Engine::current().random();
    int struckInAll = 0;
    for (int round = 0; round < 120; ++round) {
        app.maou_kbn = round % attack_area::kMaouRows;
        engine::Vec2 at = spot();
        if (round % 40 == 39) at = {5e6f, 300};  // a box too far out for the cells
        const int effect = effectAt(round % attack_area::kKinds + 1, at);
        // Between tests: a unit moves, one joins, one falls (it stays in the copy, not on the field).
        if (round % 3 == 1) battle->units[units[static_cast<std::size_t>(round)]].sprite->setPosition(at);
        if (round % 5 == 2) units.push_back(unitAt(at));
        if (round % 7 == 3) battle->units.fall(units[static_cast<std::size_t>(round + 1)]);

        std::vector<std::int32_t> before(UnitPool::kSlots);
        for (int u = 0; u < UnitPool::kSlots; ++u) before[static_cast<std::size_t>(u)] = battle->units[u].hp;
        engine::Random expectedRandom = random;
        const auto expected = plainHits(*battle, effect, expectedRandom);
        // Twice on some rounds: the second test finds the copy as it was.
        const int tests = round % 4 == 0 ? 2 : 1;
        std::vector<std::int64_t> expectedLoss(UnitPool::kSlots, 0);
        for (const auto& [u, damage] : expected) expectedLoss[static_cast<std::size_t>(u)] += damage;
        if (tests == 2)
            for (const auto& [u, damage] : plainHits(*battle, effect, expectedRandom))
                expectedLoss[static_cast<std::size_t>(u)] += damage;
        for (int t = 0; t < tests; ++t) maou_attack::checkEnemyAttack(*battle, effect);

        for (int u = 0; u < UnitPool::kSlots; ++u) {
            const auto k = static_cast<std::size_t>(u);
            ASSERT_EQ(before[k] - battle->units[u].hp, expectedLoss[k]) << "round " << round << " unit " << u;
        }
        ASSERT_EQ(random.state(), expectedRandom.state()) << "round " << round;
        struckInAll += static_cast<int>(expected.size());
    }
    // The crowd was really in the boxes: thousands of hits, not a handful.
    EXPECT_GT(struckInAll, 3000);
}

// A crowd in which every third unit falls to the blow: each fall runs in the middle of the crowd
// and draws numbers of its own, and the blows after it take the draws after those. The HP, the
// numbers queued, the falls and the generator are those of striking one unit after the other.
TEST_F(MaouAttackHitTest, FallsInTheCrowdDrawTheirOwnNumbersBetweenTheBlows) {
    // How many numbers a fall draws, seen on a unit of its own far from the box.
    auto& random = engine::Engine::current().random();
    const int spare = unitAt({300, -3000}, 1);
    engine::Random counted = random;
    unit_damage::fall(*battle, spare);
    int fallDraws = 0;
    while (counted.state() != random.state() && fallDraws < 100) {
        counted.next31();
        ++fallDraws;
    }
    ASSERT_GT(fallDraws, 0);
    ASSERT_EQ(counted.state(), random.state());

    for (int u = 0; u < UnitPool::kSlots; ++u) battle->units[u].hp = kTough;
    const engine::Vec2 c{320, 500};
    std::vector<int> crowd;
    for (int k = 0; k < 90; ++k)
        crowd.push_back(
            unitAt({c.x - 100 + static_cast<float>(k % 10) * 22, c.y - 90 + static_cast<float>(k / 10) * 22},
                   k % 3 == 0 ? 250 : kTough));
    // The cursor near the wrap, so the crowd's numbers go round the ring.
    battle->damages.damageWrite = DamageQueue::kSlots - 20;
    GameApp::instance().maou_kbn = 0;  // a blow of 280 to 420: the units at 250 all fall
    const int effect = effectAt(1, c);
    const auto area = attack_area::lookup(false, 0, 1);

    struct Expected {
        std::int32_t hp;
        bool live;
        bool falls;
    };
    std::vector<Expected> expected(UnitPool::kSlots);
    std::vector<std::pair<std::int64_t, engine::Vec2>> numbers;
    engine::Random expectedRandom = random;
    for (int u = 0; u < UnitPool::kSlots; ++u) {
        const auto k = static_cast<std::size_t>(u);
        expected[k] = {battle->units[u].hp, battle->units.isLive(u), false};
        if (!battle->units.isLive(u) || !battle->units[u].sprite) continue;
        const engine::Vec2 at = battle->units[u].sprite->position();
        if (!attack_area::inside(area, c.x, c.y, at.x, at.y)) continue;
        const std::int64_t damage = attack_area::roll(area.damage, expectedRandom.uniform());
        numbers.emplace_back(damage, at);
        expected[k].hp = static_cast<std::int32_t>(battle->units[u].hp - damage);
        expected[k].falls = expected[k].hp <= 0;
        for (int d = 0; expected[k].falls && d < fallDraws; ++d) expectedRandom.next31();
    }
    const int writeBefore = battle->damages.damageWrite;
    const std::int32_t onFieldBefore = battle->units.battleCnt;
    maou_attack::checkEnemyAttack(*battle, effect);

    int falls = 0;
    for (int u = 0; u < UnitPool::kSlots; ++u) {
        const auto k = static_cast<std::size_t>(u);
        ASSERT_EQ(battle->units[u].hp, expected[k].hp) << u;
        EXPECT_EQ(battle->units.isLive(u), expected[k].live && !expected[k].falls) << u;
        falls += expected[k].falls;
    }
    EXPECT_EQ(falls, 30);
    EXPECT_EQ(battle->units.battleCnt, onFieldBefore - falls);
    ASSERT_EQ(random.state(), expectedRandom.state());
    ASSERT_EQ(numbers.size(), crowd.size());
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        const auto& entry = battle->damages[(writeBefore + static_cast<int>(n)) % DamageQueue::kSlots];
        EXPECT_EQ(entry.kind, unit_damage::kLossKind) << n;
        EXPECT_EQ(entry.amount, numbers[n].first) << n;
        EXPECT_EQ(entry.pos.x, numbers[n].second.x) << n;
        EXPECT_EQ(entry.pos.y, numbers[n].second.y) << n;
    }
    EXPECT_EQ(battle->damages.damageWrite,
              (writeBefore + static_cast<int>(numbers.size())) % DamageQueue::kSlots);
}

}  // namespace
