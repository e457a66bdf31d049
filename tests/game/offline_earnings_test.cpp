// The pay for the time away as a formula: the paid seconds and their cap, the rate, the coin
// multiplier, single-precision rounding, saturation, and the new monsters under the field cap.

#include "battle/offline_earnings.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace {

using offline_earnings::Input;
using offline_earnings::Producer;
using offline_earnings::Result;

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();

// Two classes at level 1: one recruit every 10 s, fall rewards 10 and 40.
Input twoClasses(std::int64_t away) {
    Input in;
    in.away = away;
    in.classes[0] = {true, 10.0f, 10};
    in.classes[1] = {true, 10.0f, 40};
    return in;
}

struct Case {
    const char* name;
    Input in;
    Result out;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

std::vector<Case> cases() {
    std::vector<Case> all;
    // 360 falls of each class: (3,600 + 14,400) at 25 %.
    all.push_back(
        {"ten_hours_pay_a_quarter_of_one_hour", twoClasses(10 * kHour), {kHour, 18'000, 4'500, 10}});
    all.push_back({"twenty_seconds", twoClasses(20), {20, 100, 25, 0}});
    all.push_back({"thirty_seconds_bring_one_monster", twoClasses(30), {30, 150, 37, 1}});
    all.push_back({"one_second", twoClasses(1), {1, 0, 0, 0}});
    all.push_back({"the_same_second_pays_nothing", twoClasses(0), {}});
    all.push_back({"a_clock_set_back_pays_nothing", twoClasses(-kHour), {}});
    all.push_back(
        {"years_forward_pay_the_capped_hour", twoClasses(20LL * 365 * 86'400), {kHour, 18'000, 4'500, 10}});
    {
        // Two levels of each: 7,200 s at 35 %.
        Input in;
        in.away = 10 * kHour;
        in.classes[0] = {true, 10.0f, 10};
        in.koukaOffline = 3600;
        in.koukaTakara = 10;
        all.push_back({"offline_and_rate_skills_in_single_precision", in, {2 * kHour, 7'200, 2'520, 10}});
        in.away = 5'000;  // under the longer cap the time away itself is paid
        all.push_back({"under_the_longer_cap", in, {5'000, 5'000, 1'750, 10}});
    }
    {
        // The coin skill times class 0's fall multiplier, applied to both classes' rewards.
        Input in = twoClasses(10 * kHour);
        in.koukaGoald = 1.5f;
        in.koukaFall0 = 2.0f;
        all.push_back({"coin_multiplier_and_class_0s_fall_multiplier", in, {kHour, 18'000, 13'500, 10}});
        in.koukaGoald = 0.05f;  // below 0.1: taken as 1
        in.koukaFall0 = 0.1f;   // not above 0.1: not applied
        in.koukaTakara = 0.05f;
        in.koukaOffline = 0.05f;
        all.push_back({"terms_below_their_thresholds_are_not_applied", in, {kHour, 18'000, 4'500, 10}});
        in.koukaGoald = 0.1f;  // at 0.1 it applies: 18,000 x 0.1f is 1,800 in single precision
        in.koukaFall0 = 1.0f;
        all.push_back({"a_coin_multiplier_of_0_1_applies", in, {kHour, 18'000, 450, 10}});
    }
    {
        // Slower than the paid time, locked, or with no period: nothing from that class.
        Input in = twoClasses(20);
        in.classes[0].period = 30.0f;
        in.classes[2] = {false, 10.0f, 1'000};
        in.classes[3] = {true, 0.0f, 1'000};
        in.classes[4] = {true, std::nanf(""), 1'000};
        all.push_back({"classes_that_recruit_nobody_in_the_time_earn_nothing", in, {20, 80, 20, 0}});
    }
    {
        // 123,456,789 is 123,456,792 as a float: a quarter of that, not of the integer.
        Input in;
        in.away = 1;
        in.classes[0] = {true, 1.0f, 123'456'789};
        all.push_back({"the_sum_is_taken_as_a_float", in, {1, 123'456'789, 30'864'198, 0}});
    }
    {
        // At 35 % the product is rounded to a float before it is truncated: 100,000,008 x 0.35f
        // is 35,000,002.2, whose nearest float is 35,000,004 (in double it would be 35,000,002).
        Input in;
        in.away = 1;
        in.classes[0] = {true, 1.0f, 100'000'008};
        in.koukaTakara = 10;
        all.push_back({"the_rate_is_applied_in_single_precision", in, {1, 100'000'008, 35'000'004, 0}});
    }
    {
        // Every class paying the coin cap per fall many times a second: the sums stop at the
        // largest 64-bit value instead of wrapping; a quarter of 2^63 is paid.
        Input in;
        in.away = kHour;
        for (auto& c : in.classes) c = {true, 1e-6f, 7'777'777'777'777'777'777};
        in.koukaGoald = 7.5f;
        in.koukaFall0 = 17.16f;
        all.push_back(
            {"sums_saturate_instead_of_wrapping", in, {kHour, kMost, 2'305'843'009'213'693'952, 10}});
    }
    {
        // The room is counted against the field cap, min(trunc(10 + koukaEnemyMax), 30): with
        // 40 extra places and 5 monsters standing, 25 fit (not 45).
        Input in = twoClasses(10 * kHour);
        in.koukaEnemyMax = 40;
        in.occupied = 5;
        all.push_back({"monsters_fill_the_field_up_to_its_cap", in, {kHour, 18'000, 4'500, 25}});
        in.koukaEnemyMax = 20;
        in.away = 100;
        all.push_back({"one_monster_per_thirty_seconds", in, {100, 500, 125, 3}});
        in.koukaEnemyMax = 0;
        in.away = 10 * kHour;
        in.occupied = 12;  // more standing than the cap allows: no room, never a negative count
        all.push_back({"a_crowded_field_takes_no_more", in, {kHour, 18'000, 4'500, 0}});
    }
    return all;
}

class OfflineEarnings : public ::testing::TestWithParam<Case> {};

INSTANTIATE_TEST_SUITE_P(Rows, OfflineEarnings, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(OfflineEarnings, PaysTheFormulaOfTheTimeAway) {
    const Case& c = GetParam();
    const Result r = offline_earnings::earn(c.in);
    EXPECT_EQ(r.paidSeconds, c.out.paidSeconds);
    EXPECT_EQ(r.fallenCoins, c.out.fallenCoins);
    EXPECT_EQ(r.coins, c.out.coins);
    EXPECT_EQ(r.monsters, c.out.monsters);
}

}  // namespace
