// The bare engine the script and replay targets play on: one scene that takes every touch and
// checks where it lands, and an application that does nothing with lifecycle events.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/director.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"

namespace fuzz {

// The stage scene's listener: takes every touch, so that touches travel the whole way in, and
// checks that each lands somewhere on a plane the game can compute with.
class TouchTaker : public engine::TouchListener {
  public:
    bool onTouchBegan(const engine::Touch& touch) override {
        check(touch, "began");
        return true;
    }
    void onTouchMoved(const engine::Touch& touch) override { check(touch, "moved"); }
    void onTouchEnded(const engine::Touch& touch) override { check(touch, "ended"); }

  private:
    static void check(const engine::Touch& touch, const char* phase) {
        if (std::isfinite(touch.location.x) && std::isfinite(touch.location.y)) return;
        std::fprintf(stderr, "fuzz: broken promise: a touch %s at (%g, %g) reached the scene\n", phase,
                     static_cast<double>(touch.location.x), static_cast<double>(touch.location.y));
        std::abort();
    }
};

// Lifecycle events reach an application that does nothing with them.
class QuietApp : public engine::ApplicationDelegate {
  public:
    void applicationDidFinishLaunching() override {}
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace fuzz
