#pragma once
// The Director, which runs one scene at a time, and the application's lifecycle interface.

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"

namespace engine {

// The application side of the lifecycle: the game implements it.
class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;
    virtual void applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

// Runs one scene. Per frame: delivers queued input, runs the scheduled updates of the running
// tree, then advances all its actions.
//
// Scene replacement fades through black. From the call of replaceScene the old scene is frozen
// (no updates, no actions, no input; drawn as it stood under the darkening half) and released
// when the fade ends; the new scene runs its updates and actions from that call on (drawn under
// the brightening half). No touch reaches either scene until the fade has ended.
class Director {
  public:
    Director();
    ~Director();

    void setApplicationDelegate(ApplicationDelegate* app) { app_ = app; }
    ApplicationDelegate* applicationDelegate() const { return app_; }

    // ---- screen ----
    // The device frame in pixels (headless: 640 x 1136 unless told otherwise).
    void setFrameSize(Size pixels) { frameSize_ = pixels; }
    Size frameSize() const { return frameSize_; }
    // Shows the whole design area, letterboxed into the frame.
    void setDesignResolution(Size design) { designSize_ = design; }
    Size designSize() const { return designSize_; }
    // What the game sees of the screen in design units (the whole design area).
    Size visibleSize() const { return designSize_; }
    Vec2 visibleOrigin() const { return {0, 0}; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }

    // ---- scenes ----
    void runWithScene(const ScenePtr& scene);
    void replaceScene(const ScenePtr& scene, double fadeSeconds);
    // The scene that gets updates, actions and input (during a fade: the new one).
    const ScenePtr& runningScene() const { return running_; }
    // During a fade, the frozen old scene until the fade ends; else null.
    const ScenePtr& outgoingScene() const { return outgoing_; }
    bool inTransition() const { return fadeDuration_ > 0; }
    // The scene to draw now: the old one in the fade's first half, else the running one.
    const ScenePtr& sceneToDraw() const;
    // Black veil over the drawn scene, 0 (none) .. 1 (black).
    float fadeDarkness() const;

    // ---- frames and events ----
    // Queues an event for the next frame.
    void pushEvent(const InputEvent& event);
    // Delivers an event at once, between frames (the host's lifecycle calls arrive this way).
    void deliverNow(const InputEvent& event) { deliver(event); }
    // One frame of dt seconds. Lifecycle events reach the delegate even while paused; touches and
    // the frame's work do not happen while paused. The background event pauses the director before
    // the delegate hears of it, the foreground event resumes it first.
    void frame(double dt);
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    bool quitRequested() const { return quit_; }
    // Frames that did their work (not paused).
    std::uint64_t framesRun() const { return framesRun_; }

  private:
    void deliver(const InputEvent& event);
    void deliverTouch(const InputEvent& event);
    void advanceFade(double dt);
    void releaseOutgoing();

    ApplicationDelegate* app_ = nullptr;
    Size frameSize_{640, 1136};
    Size designSize_{640, 1136};
    double interval_ = 1.0 / 60.0;

    ScenePtr running_;
    ScenePtr outgoing_;
    double fadeDuration_ = 0;
    double fadeElapsed_ = 0;

    std::deque<InputEvent> events_;
    bool touchDown_ = false;
    int touchId_ = 0;
    bool touchAccepted_ = false;
    std::weak_ptr<TouchListener> touchOwner_;  // the listener that accepted the touch down
    bool fadeStartedThisFrame_ = false;
    bool inFrame_ = false;

    bool paused_ = false;
    bool quit_ = false;
    std::uint64_t framesRun_ = 0;
    // The frame's snapshot of the running tree, reused every frame: no allocation once warm.
    // The nodes listed are held by the tree until releaseFrameWork.
    std::vector<Node*> updates_;
    std::vector<Node*> walk_;
    std::vector<Node*> lastWalk_;  // the previous frame's walk, its nodes perhaps gone since
};

}  // namespace engine
