// A damage number's rise, stepped as the engine's spawn, sequence, wait, fade and move would be.

#include "battle/number_rise.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

double nonNegative(double seconds) {
    return seconds > 0 ? seconds : 0;
}

}  // namespace

RiseMotion::RiseMotion(double still, double fade, double riseSeconds, engine::Vec2 rise)
    : riseSeconds_(nonNegative(riseSeconds)),
      still_(nonNegative(still)),
      fade_(nonNegative(fade)),
      rise_(rise) {
    phaseLength_ = still_;
}

void RiseMotion::restart(const engine::Node* label) {
    enter(Phase::still);
    fadingDone_ = false;
    risen_ = 0;
    riseDone_ = false;
    hidden_ = false;
    gliding_ = true;
    if (label) from_ = label->position();
    // The engine's move: the float end less the float start, taken once.
    span_ = {(from_.x + rise_.x) - from_.x, (from_.y + rise_.y) - from_.y};
}

double RiseMotion::duration() const {
    return std::max(still_ + fade_, riseSeconds_);
}

void RiseMotion::enter(Phase phase) {
    phase_ = phase;
    elapsed_ = 0;
    phaseLength_ = phase == Phase::still ? still_ : fade_;
    if (phase != Phase::still && phase != Phase::fade) gliding_ = false;
}

bool RiseMotion::stepFading(engine::Node* label, double& dt) {
    for (;;) {
        switch (phase_) {
            case Phase::still:
                if (!engine::advanceInterval(still_, elapsed_, dt)) return false;
                enter(Phase::fade);
                if (label) fadeFrom_ = label->opacity();
                break;
            case Phase::fade: {
                const bool finished = engine::advanceInterval(fade_, elapsed_, dt);
                if (label) label->setOpacity(fadedFrom(fadeFrom_, finished ? 1.0 : elapsed_ / fade_));
                if (!finished) return false;
                enter(Phase::hide);
                break;
            }
            case Phase::hide:
                phase_ = Phase::over;
                hidden_ = true;
                if (label) {
                    label->stopAllActions();
                    label->setVisible(false);
                }
                return true;
            case Phase::over:
                return true;
        }
    }
}

bool RiseMotion::stepRise(engine::Node* label, double& dt) {
    const bool finished = engine::advanceInterval(riseSeconds_, risen_, dt);
    if (label) place(*label, finished ? 1.0 : risen_ / riseSeconds_);
    return finished;
}

NumberRise::NumberRise(double still, double fade, double riseSeconds, engine::Vec2 rise)
    : motion_(still, fade, riseSeconds, rise) {}

void NumberRise::start(engine::Node* target) {
    Action::start(target);
    motion_.restart(target_);
}

double NumberRise::duration() const {
    return motion_.duration();
}

bool NumberRise::step(double& dt) {
    if (target_ != nullptr && motion_.glides(dt + engine::kTimeEpsilon)) {
        motion_.glide(*target_, dt);
        dt = 0;
        return false;
    }
    const auto generation = this->generation();
    engine::TogetherStep together(dt);
    if (!motion_.fadingDone()) {
        double left = dt;
        // Hiding stops the label's actions, this one among them: the generation moves.
        const bool finished = motion_.stepFading(target_, left);
        // Hidden, the number is over: the rise takes no further step, stopped or not.
        if (generation != this->generation() || motion_.hidden()) return false;
        if (finished) motion_.setFadingDone();
        together.part(finished, left);
    }
    if (!motion_.riseDone()) {
        double left = dt;
        const bool finished = motion_.stepRise(target_, left);
        if (finished) motion_.setRiseDone();
        together.part(finished, left);
    }
    return together.end(dt);
}

void NumberRises::begin(int k, const std::shared_ptr<NumberRise>& rise, engine::Node& label) {
    if (k < 0 || k >= kEntries) {
        std::fprintf(stderr, "NumberRises: no entry %d; the number does not rise\n", k);
        return;
    }
    const auto at = static_cast<std::size_t>(k);
    // As when the label's actions are stopped: the number it showed ends where it stood.
    if (rises_[at]) rises_[at]->stop();
    rises_[at] = rise;
    begun_[at] = ++begins_;
    leave(k);
    Rising& r = rising_[at];
    r.label = nullptr;
    r.begunAfter = steps_;
    if (!rise) return;
    rise->start(&label);
    r.motion = rise->motion();
    r.label = &label;
    join(k, r.motion);
}

void NumberRises::join(int k, const RiseMotion& motion) {
    if (!crowdsReady_) {
        for (int c = 0; c < kEntries; ++c) idleCrowds_[static_cast<std::size_t>(c)] = kEntries - 1 - c;
        idleCount_ = kEntries;
        crowdsReady_ = true;
    }
    Rising& r = rising_[static_cast<std::size_t>(k)];
    if (latestCrowd_ >= 0) {
        Crowd& latest = crowds_[static_cast<std::size_t>(latestCrowd_)];
        // Begun since the same step with the same lengths: the latest crowd's clocks are these.
        if (latest.begunAfter == r.begunAfter && latest.clocks.sameLengths(motion)) {
            ++latest.members;
            r.crowd = latestCrowd_;
            return;
        }
    }
    // Every crowd in use has a number of its own, and this one has none: one is always idle.
    // Were none, the number would step on its own clocks.
    if (idleCount_ == 0) return;
    const int id = idleCrowds_[static_cast<std::size_t>(--idleCount_)];
    Crowd& crowd = crowds_[static_cast<std::size_t>(id)];
    crowd.clocks = motion;
    crowd.begunAfter = r.begunAfter;
    crowd.steppedIn = 0;
    crowd.members = 1;
    r.crowd = id;
    latestCrowd_ = id;
}

void NumberRises::leave(int k) {
    Rising& r = rising_[static_cast<std::size_t>(k)];
    if (r.crowd < 0) return;
    Crowd& crowd = crowds_[static_cast<std::size_t>(r.crowd)];
    if (--crowd.members == 0) {
        idleCrowds_[static_cast<std::size_t>(idleCount_++)] = r.crowd;
        if (latestCrowd_ == r.crowd) latestCrowd_ = -1;
    }
    r.crowd = -1;
}

bool NumberRises::stepThroughEnds(int k, double dt) {
    const auto at = static_cast<std::size_t>(k);
    Rising& r = rising_[at];
    const std::uint64_t begun = begun_[at];
    if (!r.motion.fadingDone()) {
        double left = dt;
        const bool finished = r.motion.stepFading(r.label, left);
        if (begun_[at] != begun) return false;
        // Hidden, the number is over: the rise takes no further step.
        if (r.motion.hidden()) return true;
        if (finished) r.motion.setFadingDone();
    }
    if (!r.motion.riseDone()) {
        double left = dt;
        if (r.motion.stepRise(r.label, left)) r.motion.setRiseDone();
    }
    return r.motion.fadingDone() && r.motion.riseDone();
}

void NumberRises::stepClocksThroughEnds(RiseMotion& clocks, double dt) {
    if (!clocks.fadingDone()) {
        double left = dt;
        const bool finished = clocks.stepFading(nullptr, left);
        if (clocks.hidden()) return;
        if (finished) clocks.setFadingDone();
    }
    if (!clocks.riseDone()) {
        double left = dt;
        if (clocks.stepRise(nullptr, left)) clocks.setRiseDone();
    }
}

void NumberRises::stepCrowd(Crowd& crowd, double dt, double reach) {
    crowd.steppedIn = steps_;
    crowd.shownFrom = -1;
    crowd.glides = crowd.clocks.glides(reach);
    if (crowd.glides) {
        crowd.clocks.glideClocks(dt);
        crowd.fading = crowd.clocks.fading();
        if (crowd.fading) crowd.fadeTime = crowd.clocks.fadeTime();
        crowd.riseTime = crowd.clocks.riseTime();
    } else {
        crowd.before = crowd.clocks;
        stepClocksThroughEnds(crowd.clocks, dt);
    }
}

void NumberRises::end(int k) {
    const auto at = static_cast<std::size_t>(k);
    rising_[at].label = nullptr;
    leave(k);
    rises_[at]->stop();
    rises_[at].reset();
}

bool NumberRises::step(double& dt) {
    const std::uint64_t begunThisFrame = steps_++;
    const double frame = dt;
    const double reach = frame + engine::kTimeEpsilon;
    for (int k = 0; k < kEntries; ++k) {
        Rising& r = rising_[static_cast<std::size_t>(k)];
        if (r.label == nullptr || r.begunAfter == begunThisFrame) continue;
        if (r.crowd < 0) {
            if (r.motion.glides(reach))
                r.motion.glide(*r.label, frame);
            else if (stepThroughEnds(k, frame))
                end(k);
            continue;
        }
        // The crowd's frame is taken by the first of its numbers to step.
        Crowd& crowd = crowds_[static_cast<std::size_t>(r.crowd)];
        if (crowd.steppedIn != steps_) stepCrowd(crowd, frame, reach);
        if (crowd.glides) {
            if (crowd.fading) {
                const int from = r.motion.fadeFrom();
                if (from != crowd.shownFrom) {
                    crowd.shownFrom = from;
                    crowd.shown = RiseMotion::fadedFrom(from, crowd.fadeTime);
                }
                r.label->setOpacity(crowd.shown);
            }
            r.motion.place(*r.label, crowd.riseTime);
            continue;
        }
        r.motion.takeClocks(crowd.before);
        if (stepThroughEnds(k, frame)) end(k);
    }
    return false;
}

double NumberRises::duration() const {
    return std::numeric_limits<double>::infinity();
}
