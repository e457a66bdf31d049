#pragma once
// TimeAttack, the transition scene every switch between battles passes through.

#include <array>
#include <memory>

#include "engine/label.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "scenes/walking_companions.hpp"

// Seven seconds of a loading text over five walking companions, then the next battle in the mode
// the caller chose (next_time_attack_kbn), or the ending once the last demon lord has fallen.
// Callers replace the running scene by it with a 2 s fade and set next_time_attack_kbn first.
class TimeAttack : public engine::Layer, public engine::TouchListener {
  public:
    static constexpr double kShowSeconds = 7.0;
    static constexpr double kFadeSeconds = 2.0;

    // An engine scene named "TimeAttack" holding a new, initialised layer.
    static engine::ScenePtr createScene();

    bool init();

    // Swallows touches: the scene waits its full time whatever the player does.
    bool onTouchBegan(const engine::Touch& touch) override;

    engine::LabelPtr loadLabel;
    std::array<engine::SpritePtr, walking_companions::kCount> walker{};

  private:
    void leave();
};
