#pragma once
// NumberRise: how a damage number stays, fades and rises, as one action its label keeps.

#include <cstdint>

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
    engine::Vec2 from_{};
};
