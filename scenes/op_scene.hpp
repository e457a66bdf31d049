#pragma once
// OpScene, the opening story a new player sees before the first battle.

#include <array>
#include <memory>

#include "engine/label.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"

// The story as a crawl of 23 lines rising over a slowly panning background; the button at the
// right edge runs it four times as fast while held. At its end the transition scene leads into
// the first battle.
class OpScene : public engine::Layer, public engine::TouchListener {
  public:
    static constexpr int kLines = 23;
    // The crawl ends after this many units, 2,500 frames at the normal speed.
    static constexpr float kCrawlLength = 2500;
    static constexpr float kNormalSpeed = 1.0f;
    static constexpr float kFastSpeed = 4.0f;
    static constexpr double kFadeSeconds = 2.0;

    // An engine scene named "OpScene" holding a new, initialised layer.
    static engine::ScenePtr createScene();

    bool init();
    // One frame of the crawl: a fixed step per frame, whatever the frame's length.
    void update(float dt) override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    std::array<engine::LabelPtr, kLines> opLine{};
    engine::SpritePtr opBg;
    engine::SpritePtr opVeil;
    engine::SpritePtr opNext;
    float scrollSpeed = kNormalSpeed;
    float scrolled = 0;
    bool opDone = false;

  private:
    // Grey and fast while the finger is on the button, white and normal elsewhere.
    void press(engine::Vec2 p);
    void release();
};
