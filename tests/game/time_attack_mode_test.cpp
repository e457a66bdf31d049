// The race's count of hundredths and its time text, at their limits.

#include "modes/time_attack_mode.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace time_attack_mode_test {

struct TimeCase {
    const char* name;
    float seconds;
    int hundredths;
    const char* text;
};

TEST(TimeAttackMode, TheTimeIsTruncatedToHundredthsWhoseLastDigitIsNeverZero) {
    const TimeCase cases[] = {
        {"exactly thirty seconds", 30.0f, 3001, "30.01"},
        {"a tenth's last digit", 12.30f, 1231, "12.31"},
        {"plain hundredths", 12.34f, 1234, "12.34"},
        {"whole seconds", 5.0f, 501, "5.01"},
        {"nothing yet", 0.0f, 1, "0.01"},
        {"ten thousand seconds keep one decimal", 12345.67f, 1234567, "12345.7"},
        // A clock left running for years, or moved far forward, stays inside int range.
        {"far beyond any race", 1.0e12f, 2'000'000'001, "2e+07"},
        {"infinite", std::numeric_limits<float>::infinity(), 2'000'000'001, "2e+07"},
        {"negative", -3.0f, 1, "0.01"},
        {"not a number", std::nanf(""), 1, "0.01"},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TimeAttackMode::hundredths(c.seconds), c.hundredths);
        EXPECT_EQ(TimeAttackMode::timeText(c.seconds), c.text);
    }
}

}  // namespace time_attack_mode_test
}  // namespace
