// Tests of GameApp's rules: fall rewards from the levels, awakening charges, local days, positions.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "data/tables.hpp"
#include "game_app_fixture.hpp"

namespace {

// Each test puts a GameApp into a chosen state through its public fields, calls one rule and
// compares the outcome with a table worked by hand. For fall rewards, setLevels fills all five
// levels of a class, setGoaldCnt must then work out the reward, and getGoaldCnt reads it back. The
// charge and date tests measure against the engine's clock, so they set their stamps relative to
// it. checkPos needs no app and is tested without the fixture.
void setLevels(GameApp& app, int c, int seisan, int hp, int power, int hit, int ougi) {
    app.seisan_lv[c] = seisan;
    app.hp_lv[c] = hp;
    app.power_lv[c] = power;
    app.hit_lv[c] = hit;
    app.ougi_lv[c] = ougi;
}

TEST_F(GameAppTest, SetGoaldCntGrowsTwoPercentPerLevelWithHitCountedTwice) {
    struct Case {
        int cls, seisan, hp, power, hit, ougi;
        std::int64_t expected;
    };
    // The base is 10 x 4^class, and the exponent of 1.02 is the sum of each level less one, with
    // hit's share doubled. Class 2 with hit 3 gives 160 x 1.02^(2 x 2) = 173.19, paid as 173. A
    // level of 0 counts like 1 and does not divide.
    const Case cases[] = {
        {0, 1, 1, 1, 1, 1, 10},           // the base
        {0, 2, 1, 1, 1, 1, 10},           // 10.2 truncated
        {0, 1, 1, 1, 2, 1, 10},           // 10.404 truncated
        {1, 11, 1, 1, 1, 1, 48},          // 40 x 1.02^10 = 48.76
        {2, 1, 1, 1, 3, 1, 173},          // 160 x 1.02^4 = 173.19: hit counts twice
        {3, 0, 0, 0, 0, 0, 640},          // no level multiplies nothing
        {11, 1, 1, 1, 1, 1, 41'943'040},  // exact in single precision
        {4, 1, 1, 1, 1, 36, 5'119},       // 2560 x 1.02^35 = 5119.7
    };
    for (const auto& c : cases) {
        setLevels(*app, c.cls, c.seisan, c.hp, c.power, c.hit, c.ougi);
        app->setGoaldCnt(c.cls);
        EXPECT_EQ(app->getGoaldCnt(c.cls), c.expected) << "class " << c.cls;
    }
}

TEST_F(GameAppTest, SetGoaldCntStaysQuickAndBoundedForAnAbsurdLevel) {
    setLevels(*app, 11, 100, 100, 100, 100, 100);
    app->setGoaldCnt(11);
    // By the two-percent rule the exponent is 4 x 99 + 2 x 99 = 594, about 5.4 x 10^12 for class
    // 11, so the reward needs more than 32 bits.
    const std::int64_t atMax = app->getGoaldCnt(11);
    EXPECT_GT(atMax, 1'000'000'000'000);
    setLevels(*app, 11, 2'000'000'000, 2'000'000'000, 2'000'000'000, 2'000'000'000, 2'000'000'000);
    const auto t0 = std::chrono::steady_clock::now();
    app->setGoaldCnt(11);
    // One multiplication per level would take billions of steps here. The equality below also
    // requires that levels past 100 add nothing.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(100));
    EXPECT_EQ(app->getGoaldCnt(11), atMax);
}

TEST_F(GameAppTest, KeikaTimeRefillsOneChargePerHalfHour) {
    struct Case {
        const char* what;
        int ksk;
        std::int64_t elapsed;
        int expectedKsk;
        std::int64_t expectedLastFromNow;  // expected last_ksk_time - now
    };
    // A period is 1800 seconds. From 0 charges, 3601 seconds pay two and move the stamp on by
    // 3600, leaving it 1 second behind now. From 4 charges only one fits, so the stamp becomes now
    // and the surplus time is dropped.
    const Case cases[] = {
        {"capped at five", 4, 3601, 5, 0},
        {"two periods, the rest carries over", 0, 3601, 2, -1},
        {"an unfinished period pays nothing", 0, 1799, 0, -1799},
        {"within the same second", 2, 0, 2, 0},
        {"exactly enough to fill", 3, 3600, 5, 0},
        {"a clock set back pays nothing", 1, -500, 1, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app->init_kbn = 1;
        // Cleared before each call, so that the check below sees this call set it, even in the
        // cases that pay no charge.
        app->resumed = false;
        app->ksk_cnt = c.ksk;
        const std::int64_t now = eng->clock().now();
        app->last_ksk_time = now - c.elapsed;
        app->keikaTime();
        EXPECT_EQ(app->ksk_cnt, c.expectedKsk);
        EXPECT_EQ(app->last_ksk_time - now, c.expectedLastFromNow);
        EXPECT_TRUE(app->resumed);
        advance(1);
    }
}

TEST_F(GameAppTest, KeikaTimeDoesNothingForANewPlayerOrInTimeAttack) {
    for (int timeAttack : {0, 1}) {
        // Each pass has just one reason to do nothing: first a new player outside time attack,
        // then a returning player inside it.
        app->init_kbn = timeAttack ? 1 : 0;
        app->time_attack_kbn = timeAttack;
        app->ksk_cnt = 0;
        // 10,000 seconds hold five full periods, enough to fill the charges, so a count still at 0
        // shows that the rule was skipped.
        app->last_ksk_time = kStart - 10'000;
        app->resumed = false;
        app->keikaTime();
        EXPECT_EQ(app->ksk_cnt, 0) << timeAttack;
        EXPECT_EQ(app->last_ksk_time, kStart - 10'000);
        EXPECT_FALSE(app->resumed);
    }
}

// TZ belongs to the whole process, so the change is undone when the scope ends, or later tests
// would run in this zone. tzset makes the C library take up the variable after each change.
class LocalZone {
  public:
    explicit LocalZone(const char* tz) {
        // The text is copied because setenv may invalidate the pointer getenv returned. The flag
        // tells a TZ that was unset from one set to an empty text.
        if (const char* old = std::getenv("TZ")) saved_ = old, hadOld_ = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~LocalZone() {
        if (hadOld_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string saved_;
    bool hadOld_ = false;
};

TEST_F(GameAppTest, IsOneDayCourseComparesLocalDates) {
    // The sign in a TZ rule counts hours west of UTC, hence the minus for a zone ahead of it.
    LocalZone zone("QRV-9");  // nine hours ahead of UTC, no summer time
    // 2024-01-01 00:00 local = 2023-12-31 15:00 UTC.
    constexpr std::int64_t kMidnight = 1'704'034'800;
    struct Case {
        const char* what;
        std::int64_t now, then;
        bool expected;
    };
    // The month and year cases fail if only the day, or the day and month, are compared. The last
    // pair lies around local midnight of 2100-01-01, beyond what a signed 32-bit time can hold.
    const Case cases[] = {
        {"just after midnight, stamped just before", kMidnight + 1, kMidnight - 1, true},
        {"same local date although the UTC dates differ", kMidnight + 10 * 3600, kMidnight + 60, false},
        {"same time", kMidnight + 5, kMidnight + 5, false},
        {"same day of month a month earlier", kMidnight + 60, kMidnight + 60 - 31 * 86400, true},
        {"same day and month a year earlier", kMidnight + 60, kMidnight + 60 - 365 * 86400, true},
        {"never stamped", kMidnight, 0, true},
        {"a local midnight after January 2038", 4'102'444'800 - 9 * 3600 + 30, 4'102'444'800 - 9 * 3600 - 10,
         true},
    };
    for (const auto& c : cases) {
        eng->clock().set(c.now);
        EXPECT_EQ(app->isOneDayCourse(c.then), c.expected) << c.what;
    }
}

TEST(GameAppCheckPos, EdgesCountAsInside) {
    const engine::Vec2 centre{100, 200};
    const engine::Size size{40, 20};
    struct Case {
        engine::Vec2 p;
        bool inside;
    };
    // The area reaches from 80 to 120 across and from 190 to 210 down, half the size on either
    // side of the centre.
    const Case cases[] = {
        {{100, 200}, true},    {{80, 190}, true},      {{120, 210}, true},     {{80, 210}, true},
        {{79.9f, 200}, false}, {{120.1f, 200}, false}, {{100, 189.9f}, false}, {{100, 210.1f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameApp::checkPos(centre, size, c.p), c.inside) << c.p.x << "," << c.p.y;
        // This overload takes the rectangle's x and y as its centre too. Read as a corner, they
        // would put the point (80, 190) outside.
        EXPECT_EQ(GameApp::checkPos(engine::Rect(centre.x, centre.y, size.width, size.height), c.p),
                  c.inside);
    }
}

}  // namespace
