#pragma once
// EdScene, the ending after the last demon lord has fallen.

#include <memory>

#include "engine/scene.hpp"

// The ending picture with its music; a tap leads through the transition scene back into the
// battle, which goes on against the last demon lord at full strength.
class EdScene : public engine::Layer, public engine::TouchListener {
  public:
    static constexpr double kFadeSeconds = 2.0;

    // An engine scene named "EdScene" holding a new, initialised layer.
    static engine::ScenePtr createScene();

    bool init();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
};
