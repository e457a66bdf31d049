// The clock's whole seconds and local dates, and the virtual clock that frames advance.

#include "engine/clock.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

namespace engine {

namespace {

// Sums of frame times land a hair below the whole second they stand for (sixty times 1/60 is
// 0.9999999999999999); anything this close to the next second is that second.
constexpr double kSecondSnap = 1e-9;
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

VirtualClock::VirtualClock(std::int64_t start) : whole_(std::clamp(start, kEarliest, kLatest)) {
    if (whole_ != start)
        std::cerr << "clock: start " << start << " is out of range; starting at " << whole_ << "\n";
}

void VirtualClock::set(std::int64_t epochSeconds) {
    if (!inRange(epochSeconds)) {
        std::cerr << "clock: ignoring the time " << epochSeconds << ", outside " << kEarliest << ".."
                  << kLatest << "\n";
        return;
    }
    whole_ = epochSeconds;
    fraction_ = 0;
}

void VirtualClock::advance(double seconds) {
    // The range is far inside what a double holds exactly, so comparing in doubles is exact enough
    // to keep every conversion below defined.
    const double target = fraction_ + seconds;
    const double landing = static_cast<double>(whole_) + target;
    if (!std::isfinite(seconds) || landing < static_cast<double>(kEarliest) ||
        landing >= static_cast<double>(kLatest) + 1.0) {
        // Frames go on at the end of time, each refused: one line says so, not sixty a second.
        if (!stepRefused_)
            std::cerr << "clock: ignoring a step of " << seconds
                      << " seconds out of the clock's range (and any more such steps)\n";
        stepRefused_ = true;
        return;
    }
    const double carry = std::floor(target + kSecondSnap);
    whole_ = std::clamp(whole_ + static_cast<std::int64_t>(carry), kEarliest, kLatest);
    fraction_ = target - carry;
    if (fraction_ < 0) fraction_ = 0;
}

}  // namespace engine
