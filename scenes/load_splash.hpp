#pragma once
// LoadSplash, the first scene after launch.

#include <array>
#include <memory>

#include "engine/label.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "scenes/walking_companions.hpp"

// The first scene after launch: a loading text over five walking companions; after 3 s it fades
// into the battle, or for a new player into the opening story.
class LoadSplash : public engine::Layer, public engine::TouchListener {
  public:
    static constexpr double kShowSeconds = 3.0;
    static constexpr double kFadeSeconds = 1.0;

    // An engine scene named "LoadSplash" holding a new, initialised layer.
    static engine::ScenePtr createScene();

    bool init();

    // Swallows touches: nothing on the splash reacts to them.
    bool onTouchBegan(const engine::Touch& touch) override;

    engine::LabelPtr loadLabel;
    std::array<engine::SpritePtr, walking_companions::kCount> walker{};

  private:
    void leave();
};
