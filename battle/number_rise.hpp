#pragma once
// NumberRise: how a damage number stays, fades and rises, as one action its label keeps.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/action.hpp"
#include "engine/geometry.hpp"

// A damage number stays for `still` seconds, fades out over `fade`, then stops and hides its
// label; meanwhile it rises by `rise` over `riseSeconds`. The engine's spawn of a sequence (wait,
// fade, call-back) and a move, laid out flat: the same sums frame for frame, one call a frame.
// The label keeps it and starts it again for every number it shows.
class NumberRise final : public engine::Action {
  public:
    NumberRise(double still, double fade, double riseSeconds, engine::Vec2 rise);

    void start(engine::Node* target) override;
    bool step(double& dt) override;
    double duration() const override;

    // True once the number has hidden its label: it ends there, whether the label's actions
    // stopped it or it runs outside them (NumberRises).
    bool hidden() const { return hidden_; }

  private:
    enum class Phase : std::uint8_t { still, fade, hide, over };

    // The sequence part: wait, fade, hide. Returns true once it has run to its end.
    bool stepFading(double& dt);

    double still_, fade_, riseSeconds_;
    engine::Vec2 rise_;

    Phase phase_ = Phase::still;
    double elapsed_ = 0;  // of the phase
    int fadeFrom_ = 255;
    bool fadingDone_ = false;
    double risen_ = 0;
    bool riseDone_ = false;
    bool hidden_ = false;
    engine::Vec2 from_{};
};

// Every rising number of a ring of labels, stepped by one action (the scene's) in entry order
// instead of one action on each label: the numbers read and change nothing but their own labels,
// so where they step among the other nodes of a frame changes nothing, and a frame walks a few
// hundred nodes fewer. Each number keeps the rules of an action run on its label: begun during a
// frame, it first steps in the next; begun again, it is stopped and starts over.
class NumberRises final : public engine::Action {
  public:
    static constexpr int kEntries = 300;

    // Entry k's label starts to show `rise` (the entry's own, kept for it). Out-of-range entries
    // are refused with a line on standard error.
    void begin(int k, const std::shared_ptr<NumberRise>& rise, engine::Node& label);

    bool step(double& dt) override;
    double duration() const override;

  private:
    struct Rising {
        std::shared_ptr<NumberRise> rise;
        std::uint64_t begunAfter = 0;  // the steps this action had taken when the number began
    };
    std::array<Rising, kEntries> rising_{};
    std::uint64_t steps_ = 0;
};
