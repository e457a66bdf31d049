#pragma once
// Action, the timed step of a node's behaviour that leaves a frame's leftover time to the next.

#include <algorithm>
#include <cstdint>
#include <memory>

namespace engine {

class Node;
class Action;
using ActionPtr = std::shared_ptr<Action>;

// Tells a node that an action of its was started: the parts it steps directly may have changed.
void noteActionStarted(Node* target);

// A timed step of a node's behaviour. The node owns its actions; removing the node stops them.
//
// Time is exact: `step(dt)` consumes what the action needs of dt and leaves the rest in dt, so
// the next action of a sequence starts with the leftover of the frame. A chain of waits thus
// ends on the frame a clock would say. An action may be started again (repeats do so); `start`
// resets it.
class Action {
  public:
    virtual ~Action() = default;

    // Binds the action to its node and resets it to its beginning.
    virtual void start(Node* target) {
        // Bound to another node than before: whichever node stepped it may no longer know its parts.
        if (target_ != nullptr && target_ != target) ++rebinds_;
        target_ = target;
        ++generation_;
        if (target != nullptr) noteActionStarted(target);
    }
    // Advances by up to dt seconds; subtracts what was used from dt. Returns true once finished.
    virtual bool step(double& dt) = 0;
    // Total time the action takes; instant actions take 0, endless ones report infinity.
    virtual double duration() const = 0;
    // Leaves the action without finishing it (its node stopped it).
    virtual void stop() {
        target_ = nullptr;
        ++generation_;
    }

    Node* target() const { return target_; }
    // The part a composite steps next (none for a plain action).
    const Action* activePart() const { return activePart_; }
    // The part a step of this action hands the frame to first, when nothing else of the step
    // happens unless that part ends in it (a sequence's running part, a repeat's round); none
    // for a plain action or a composite that steps several parts. Idle frames pass through the
    // same way. A node steps the innermost such part directly while it is sure not to end.
    virtual Action* soleStepPart() const { return nullptr; }
    // Whether a step of dt would only move the action on: not end it, run no game code, start
    // or stop nothing. Such a step takes the whole frame, and stepWithoutEnding takes it.
    virtual bool goesOnPast(double /*dt*/) const { return false; }
    // That step, taken when goesOnPast(dt); false, with nothing done, otherwise (the action's own
    // step is taken then).
    virtual bool stepWithoutEnding(double& /*dt*/) { return false; }
    // Rises whenever a started action is started again on another node.
    static std::uint64_t rebinds() { return rebinds_; }

    // Waiting costs nothing: the director parks a node whose actions only wait and steps it
    // again on the frame one of them next acts. These two tell it how long and catch up after.
    //
    // The number of coming frames of dt the action would spend changing nothing but its own
    // clock (not ending, starting nothing, moving nothing); 0 when it may act in the next one.
    virtual std::uint32_t idleFrames(double /*dt*/) const { return 0; }
    // Brings the action to where `frames` such frames of dt would have left it, bit for bit.
    virtual void skipIdleFrames(std::uint32_t /*frames*/, double /*dt*/) {}
    // Asked when idleFrames gave too few frames to park for: how many coming frames of dt surely
    // give too few as well (a move, an animation too quick to park), so that the node asks
    // again only after them. A hint, never a rule: too small costs questions, too large a missed
    // parking, neither a step.
    virtual std::uint32_t busyFrames(double /*dt*/) const { return 0; }

  protected:
    // Rises on every start and stop. A composite compares it around each step of a part: a
    // call-back that stopped or restarted the composite from inside must end that step at once.
    std::uint64_t generation() const { return generation_; }

    Node* target_ = nullptr;
    Action* activePart_ = nullptr;

  private:
    std::uint64_t generation_ = 0;
    inline static std::uint64_t rebinds_ = 1;
};

// The most frames a node is parked for at once (a longer wait is parked again when it wakes),
// and the fewest worth parking for: a short rest costs less stepped than parked and woken.
inline constexpr std::uint32_t kMostIdleFrames = 1023;
inline constexpr std::uint32_t kFewestParkedFrames = 8;

// A busy hint from `seconds` of a clock left before its answer may change: the frames of dt in
// them, about (none for none, at most kMostIdleFrames).
inline std::uint32_t busyFramesWithin(double seconds, double dt) {
    const double frames = seconds / dt;
    if (!(frames >= 1)) return 0;
    return frames >= kMostIdleFrames ? kMostIdleFrames : static_cast<std::uint32_t>(frames);
}

// The frame's leftover for parts run together (a spawn): each part is handed the whole frame, and
// what is left is what the part that finished last in it left.
class TogetherStep {
  public:
    explicit TogetherStep(double dt) : leftover_(dt) {}
    // One part's step ended, finished with `left` of the frame, or still running.
    void part(bool finished, double left) {
        if (!finished) {
            allDone_ = false;
            return;
        }
        leftover_ = anyFinished_ ? std::min(leftover_, left) : left;
        anyFinished_ = true;
    }
    // True when every part is done; dt becomes what the parts leave of the frame.
    bool end(double& dt) const {
        if (!allDone_) {
            dt = 0;
            return false;
        }
        if (anyFinished_) dt = leftover_;
        return true;
    }

  private:
    double leftover_;
    bool allDone_ = true;
    bool anyFinished_ = false;
};

// Finishing tolerance in seconds: frame times summed in floating point must not push the end of
// a wait into the next frame.
inline constexpr double kTimeEpsilon = 1e-7;

// One frame's step of something that takes `duration` seconds: adds what it uses of dt to
// `elapsed` and takes that from dt. True once it ends, with `elapsed` exactly `duration` and the
// rest of the frame left in dt.
inline bool advanceInterval(double duration, double& elapsed, double& dt) {
    const double remaining = duration - elapsed;
    if (dt + kTimeEpsilon >= remaining) {
        dt = std::max(0.0, dt - remaining);
        elapsed = duration;
        return true;
    }
    elapsed += dt;
    dt = 0;
    return false;
}

}  // namespace engine
