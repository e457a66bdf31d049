#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

// The game's only source of time. Epoch seconds in 64 bits, so the game keeps working after
// January 2038. Local dates come from the C library.
class Clock {
  public:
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
// epoch instead of drifting off the frame it belongs to.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(std::int64_t start) : whole_(start) {}
    double nowPrecise() const override { return static_cast<double>(whole_) + fraction_; }
    // A time that is not finite is refused (with a message), as is a step past the 64-bit range.
    void advance(double seconds) override;
    void set(std::int64_t epochSeconds) override {
        whole_ = epochSeconds;
        fraction_ = 0;
    }

  private:
    std::int64_t whole_;
    double fraction_ = 0;  // in [0, 1)
};

}  // namespace engine
