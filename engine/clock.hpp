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

// Headless time: starts where it is told and moves only with frames and scripts.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::int64_t start) : t_(static_cast<double>(start)) {}
    double nowPrecise() const override { return t_; }
    void advance(double seconds) override { t_ += seconds; }
    void set(std::int64_t epochSeconds) override { t_ = static_cast<double>(epochSeconds); }

private:
    double t_;
};

}  // namespace engine
