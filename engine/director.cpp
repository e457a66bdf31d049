// The director's frame: input delivery, scheduled updates, actions, scene changes and fades.

#include "engine/director.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/action.hpp"

namespace engine {

namespace {

// Marks a frame's work for the nodes: what starts inside it first runs in the next frame.
class ActionFrame {
  public:
    explicit ActionFrame(bool& inFrame) : inFrame_(inFrame) {
        Node::beginActionFrame();
        inFrame_ = true;
    }
    ~ActionFrame() {
        inFrame_ = false;
        Node::endActionFrame();
    }
    ActionFrame(const ActionFrame&) = delete;
    ActionFrame& operator=(const ActionFrame&) = delete;

  private:
    bool& inFrame_;
};

// A released scene stops everything it had scheduled: a call-back that holds a handle on its
// own scene would otherwise keep the whole tree alive.
void retire(const ScenePtr& scene) {
    if (!scene) return;
    scene->setRunningRecursive(false);
    scene->stopActionsOfSubtree();
}

}  // namespace

Director::Director() = default;

Director::~Director() {
    const ScenePtr running = std::move(running_);
    const ScenePtr outgoing = std::move(outgoing_);
    retire(outgoing);
    retire(running);
}

// ---- scenes ----

void Director::runWithScene(const ScenePtr& scene) {
    if (!scene) {
        std::fputs("engine: runWithScene with no scene, ignored\n", stderr);
        return;
    }
    if (running_) {
        // A second start is a plain hand-over, without a fade.
        replaceScene(scene, 0);
        return;
    }
    running_ = scene;
    running_->setRunningRecursive(true);
}

void Director::replaceScene(const ScenePtr& scene, double fadeSeconds) {
    if (!scene) {
        std::fputs("engine: replaceScene with no scene, ignored\n", stderr);
        return;
    }
    if (scene == running_) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // A hand-over during a fade: the scene still fading out goes at once, the fade starts again
    // from the scene that was running.
    releaseOutgoing();
    const ScenePtr old = running_;
    old->setRunningRecursive(false);
    running_ = scene;
    running_->setRunningRecursive(true);

    // The finger that is down belongs to the old scene: the new one never sees its end.
    touchAccepted_ = false;
    touchOwner_.reset();

    if (fadeSeconds > 0) {
        outgoing_ = old;
        fadeDuration_ = fadeSeconds;
        fadeElapsed_ = 0;
        fadeStartedThisFrame_ = inFrame_;
    } else {
        retire(old);
    }
}

void Director::releaseOutgoing() {
    const ScenePtr gone = std::move(outgoing_);
    outgoing_.reset();
    fadeDuration_ = 0;
    fadeElapsed_ = 0;
    fadeStartedThisFrame_ = false;
    retire(gone);
}

void Director::advanceFade(double dt) {
    if (!inTransition()) return;
    // A fade counts from the frame after the call, as the new scene's timers do.
    if (fadeStartedThisFrame_) {
        fadeStartedThisFrame_ = false;
        return;
    }
    fadeElapsed_ += dt;
    if (fadeElapsed_ + kTimeEpsilon >= fadeDuration_) releaseOutgoing();
}

const ScenePtr& Director::sceneToDraw() const {
    if (inTransition() && outgoing_ && fadeElapsed_ + kTimeEpsilon < fadeDuration_ / 2) return outgoing_;
    return running_;
}

float Director::fadeDarkness() const {
    if (!inTransition()) return 0;
    const double half = fadeDuration_ / 2;
    const double darkness = fadeElapsed_ < half ? fadeElapsed_ / half : (fadeDuration_ - fadeElapsed_) / half;
    return static_cast<float>(std::clamp(darkness, 0.0, 1.0));
}

// ---- frames and events ----

void Director::pushEvent(const InputEvent& event) {
    events_.push_back(event);
}

void Director::frame(double dt) {
    if (!(dt >= 0)) dt = 0;  // a clock that ran backwards (or a bad value) moves nothing
    ActionFrame bracket(inFrame_);

    // The walk is taken before input: nodes a touch handler adds start in the next frame, like
    // everything else begun during this one.
    Node::releaseFrameWork(updates_, walk_);
    // The running scene is held to the end of the frame, as the nodes the frame listed are.
    ScenePtr root = running_;
    if (!paused_ && root) {
        root->beginTreeFrame(dt);
        root->collectFrameWork(updates_, walk_, &lastWalk_);
    }
    const bool walked = !paused_;

    // Only what was queued before the frame: a handler that queues events cannot stall it.
    for (std::size_t n = events_.size(); n > 0 && !events_.empty(); --n) {
        const InputEvent event = events_.front();
        events_.pop_front();
        deliver(event);
    }
    // Sent to the background by an event: the tree's frame has no steps after all.
    if (walked && paused_ && root) root->cancelTreeFrame();

    if (!paused_) {
        if (!walked && running_) {  // resumed by an event
            root = running_;
            root->beginTreeFrame(dt);
            root->collectFrameWork(updates_, walk_, &lastWalk_);
        }
        const float updateDt = static_cast<float>(dt);
        for (Node* node : updates_)
            if (node->isRunning() && node->isUpdateScheduled()) node->update(updateDt);
        // The nodes lie all over the heap: fetching a few ahead hides most of the wait for memory,
        // and the active parts of their actions a level deeper the nearer they are.
        constexpr std::size_t kAhead = 8;
        Node::setParkingRoot(root.get());
        for (std::size_t i = 0; i < walk_.size(); ++i) {
            if (i + kAhead < walk_.size()) walk_[i + kAhead]->prefetchActions();
            if (i + kAhead / 2 < walk_.size()) walk_[i + kAhead / 2]->prefetchActiveParts(1);
            if (i + kAhead / 4 < walk_.size()) walk_[i + kAhead / 4]->prefetchActiveParts(2);
            if (walk_[i]->isRunning()) walk_[i]->stepActionsHeld(dt);  // held to the frame end
        }
        Node::setParkingRoot(nullptr);
        advanceFade(dt);
        ++framesRun_;
    }
    // Kept as the next walk's guide to what it will visit (never followed: only fetched).
    lastWalk_.swap(walk_);
    // Released now, so a node removed during the frame dies with it.
    Node::releaseFrameWork(updates_, walk_);
}

void Director::deliver(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::background:
            paused_ = true;
            if (app_) app_->applicationDidEnterBackground();
            break;
        case Kind::foreground:
            paused_ = false;
            if (app_) app_->applicationWillEnterForeground();
            break;
        case Kind::quit:
            quit_ = true;
            break;
        case Kind::touchBegan:
        case Kind::touchMoved:
        case Kind::touchEnded:
            deliverTouch(event);
            break;
    }
}

// One finger at a time. The finger's state is followed even when nothing may receive it (paused,
// fading, no listener), so a touch that began unseen never ends in a listener's hands.
void Director::deliverTouch(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    const bool open = !paused_ && !inTransition() && running_;
    std::shared_ptr<TouchListener> listener = open ? running_->touchListener() : nullptr;

    switch (event.kind) {
        case Kind::touchBegan:
            if (touchDown_) return;  // a second finger, or a repeated began
            touchDown_ = true;
            touchId_ = event.touch.id;
            touchAccepted_ = listener && listener->onTouchBegan(event.touch);
            touchOwner_ = touchAccepted_ ? listener : nullptr;
            return;
        case Kind::touchMoved:
            if (!touchDown_ || event.touch.id != touchId_ || !touchAccepted_) return;
            if (listener && listener == touchOwner_.lock()) listener->onTouchMoved(event.touch);
            return;
        case Kind::touchEnded: {
            if (!touchDown_ || event.touch.id != touchId_) return;
            const bool accepted = touchAccepted_;
            const std::shared_ptr<TouchListener> owner = touchOwner_.lock();
            touchDown_ = false;
            touchAccepted_ = false;
            touchOwner_.reset();
            if (accepted && listener && listener == owner) listener->onTouchEnded(event.touch);
            return;
        }
        default:
            return;
    }
}

}  // namespace engine
