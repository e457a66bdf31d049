#include "engine/clock.hpp"

#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>

namespace engine {

namespace {

// Sums of frame times land a hair below the whole second they stand for (sixty times 1/60 is
// 0.9999999999999999); anything this close to the next second is that second.
constexpr double kSecondSnap = 1e-9;
// Far beyond any real date, and far enough inside the 64-bit range that no sum overflows.
constexpr double kLargestStep = 4.0e18;

}  // namespace

std::int64_t Clock::now() const {
    return static_cast<std::int64_t>(std::floor(nowPrecise()));
}

std::tm Clock::localTime(std::int64_t epochSeconds) {
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

double SystemClock::nowPrecise() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

void VirtualClock::advance(double seconds) {
    const double target = fraction_ + seconds;
    if (!std::isfinite(seconds) || std::fabs(target) > kLargestStep) {
        std::cerr << "clock: ignoring a step of " << seconds << " seconds\n";
        return;
    }
    const double carry = std::floor(target + kSecondSnap);
    const auto carried = static_cast<std::int64_t>(carry);
    const auto limit = std::numeric_limits<std::int64_t>::max();
    if ((carried > 0 && whole_ > limit - carried) || (carried < 0 && whole_ < -limit - carried)) {
        std::cerr << "clock: ignoring a step of " << seconds << " seconds past the end of time\n";
        return;
    }
    whole_ += carried;
    fraction_ = target - carry;
    if (fraction_ < 0) fraction_ = 0;
}

}  // namespace engine
