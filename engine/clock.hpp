#pragma once
// The game's clock in 64-bit epoch seconds, and the virtual clock of headless runs.

#include <cstdint>
#include <ctime>

namespace engine {

// The game's only source of time. Epoch seconds in 64 bits, so the game keeps working after
// January 2038. Local dates come from the C library.
class Clock {
  public:
    // The times the game accepts: from the epoch to the last second of the year 9999. Every time
    // sum and difference the game forms stays far inside 64 bits and exact in a double, and the
    // C library can still name the local date.
    static constexpr std::int64_t kEarliest = 0;
    static constexpr std::int64_t kLatest = 253'402'300'799;
    static constexpr bool inRange(std::int64_t t) { return t >= kEarliest && t <= kLatest; }

    virtual ~Clock() = default;
    // Epoch seconds with fractions.
    virtual double nowPrecise() const = 0;
    // Whole epoch seconds.
    std::int64_t now() const;
    // Moves a virtual clock forward; the system clock ignores it.
    virtual void advance(double /*seconds*/) {}
    // Sets a virtual clock; the system clock ignores it.
    virtual void set(std::int64_t /*epochSeconds*/) {}
    // Local calendar time of an epoch second.
    static std::tm localTime(std::int64_t epochSeconds);
};

class SystemClock final : public Clock {
  public:
    double nowPrecise() const override;
};

// Headless time: starts where it is told and moves only with frames and scripts. Whole seconds
// and the fraction are kept apart, so that sixty frames of 1/60 s make exactly one second at any
// epoch instead of drifting off the frame it belongs to. It never leaves [kEarliest, kLatest]:
// a start outside is brought to the nearest bound, and a step or a setting that would leave the
// range is refused with a message on standard error (for steps, the first one only).
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(std::int64_t start);
    double nowPrecise() const override { return static_cast<double>(whole_) + fraction_; }
    void advance(double seconds) override;
    void set(std::int64_t epochSeconds) override;

  private:
    std::int64_t whole_;
    double fraction_ = 0;  // in [0, 1)
    bool stepRefused_ = false;
};

}  // namespace engine
