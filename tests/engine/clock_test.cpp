// Tests of the clocks: exact seconds from frames at any epoch, the range, bad steps, local dates.

#include "engine/clock.hpp"

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace clock_test {

using engine::VirtualClock;

constexpr double kFrame = 1.0 / 60.0;

// Every frame of an hour of play, at the start of the epoch, today and past January 2038: the
// second must tick on exactly every sixtieth frame, never a frame late.
TEST(VirtualClock, SixtyFramesMakeExactlyOneSecondAtAnyEpoch) {
    for (const std::int64_t start : {std::int64_t{0}, std::int64_t{1700000000}, std::int64_t{4102444800}}) {
        SCOPED_TRACE(start);
        VirtualClock clock(start);
        for (int frame = 1; frame <= 3600 * 60; ++frame) {
            clock.advance(kFrame);
            ASSERT_EQ(clock.now(), start + frame / 60) << "frame " << frame;
        }
    }
}

TEST(VirtualClock, SetAndStepsMoveItWhereTheyShould) {
    VirtualClock clock(100);
    clock.advance(0.5);
    EXPECT_EQ(clock.nowPrecise(), 100.5);
    EXPECT_EQ(clock.now(), 100);
    clock.advance(-1.0);
    EXPECT_EQ(clock.nowPrecise(), 99.5);
    EXPECT_EQ(clock.now(), 99);
    clock.set(5000000000);  // past 2038
    EXPECT_EQ(clock.now(), 5000000000);
    EXPECT_EQ(clock.nowPrecise(), 5000000000.0) << "set drops the fraction";
    clock.advance(86400.25);
    EXPECT_EQ(clock.now(), 5000086400);
}

// The range ends exactly at its bounds: the last second is reachable, one more is refused and
// leaves the clock where it stood.
TEST(VirtualClock, NeverLeavesTheGamesRangeOfTimes) {
    constexpr std::int64_t kLatest = engine::Clock::kLatest;
    testing::internal::CaptureStderr();
    VirtualClock clock(kLatest - 1);
    clock.advance(1.0);
    EXPECT_EQ(clock.now(), kLatest);
    clock.advance(1.0);
    EXPECT_EQ(clock.now(), kLatest) << "a step past the last second is refused";
    clock.set(kLatest + 1);
    clock.set(-1);
    EXPECT_EQ(clock.now(), kLatest);
    clock.set(0);
    clock.advance(-0.5);
    EXPECT_EQ(clock.nowPrecise(), 0.0) << "nor before the epoch";

    VirtualClock huge(std::numeric_limits<std::int64_t>::max());
    VirtualClock negative(std::numeric_limits<std::int64_t>::min());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(huge.now(), kLatest) << "a start outside the range is brought to its nearest bound";
    EXPECT_EQ(negative.now(), 0);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 5) << "refused steps are reported once: " << err;
}

TEST(VirtualClock, StepsThatAreNotFiniteOrOverflowAreIgnored) {
    VirtualClock clock(10);
    testing::internal::CaptureStderr();
    clock.advance(std::numeric_limits<double>::quiet_NaN());
    clock.advance(std::numeric_limits<double>::infinity());
    clock.advance(1e300);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(clock.nowPrecise(), 10.0);
}

TEST(SystemClock, FollowsTheWallClock) {
    engine::SystemClock clock;
    const std::int64_t before = std::time(nullptr);
    const std::int64_t now = clock.now();
    // time() may read a coarse clock a few milliseconds behind: the bound after is read as the
    // clock reads, to the microsecond.
    const std::int64_t after =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    clock.advance(1000);  // a real clock cannot be moved
    clock.set(0);
    EXPECT_GE(clock.now(), before);
}

// Runs with a fixed time zone and puts the caller's back afterwards.
class LocalTime : public testing::Test {
  protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

  private:
    std::optional<std::string> saved_;
};

struct LocalCase {
    const char* zone;
    std::int64_t epoch;
    int year, month, day, hour, minute, second, weekday;
};

TEST_F(LocalTime, GivesTheCalendarDateInTheLocalZoneIncludingAfter2038) {
    const std::vector<LocalCase> cases = {
        {"UTC0", 0, 1970, 1, 1, 0, 0, 0, 4},
        {"UTC0", 2147483647, 2038, 1, 19, 3, 14, 7, 2},
        {"UTC0", 2147483648, 2038, 1, 19, 3, 14, 8, 2},
        {"UTC0", 4102444800, 2100, 1, 1, 0, 0, 0, 5},
        {"JST-9", 0, 1970, 1, 1, 9, 0, 0, 4},
        {"JST-9", 4102412400, 2100, 1, 1, 0, 0, 0, 5},
        {"UTC0", -1, 1969, 12, 31, 23, 59, 59, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.epoch));
        zone(c.zone);
        const std::tm t = engine::Clock::localTime(c.epoch);
        EXPECT_EQ(t.tm_year + 1900, c.year);
        EXPECT_EQ(t.tm_mon + 1, c.month);
        EXPECT_EQ(t.tm_mday, c.day);
        EXPECT_EQ(t.tm_hour, c.hour);
        EXPECT_EQ(t.tm_min, c.minute);
        EXPECT_EQ(t.tm_sec, c.second);
        EXPECT_EQ(t.tm_wday, c.weekday);
    }
}

}  // namespace clock_test
}  // namespace
