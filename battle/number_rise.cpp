// A damage number's rise, stepped as the engine's spawn, sequence, wait, fade and move would be.

#include "battle/number_rise.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/node.hpp"

namespace {

double nonNegative(double seconds) {
    return seconds > 0 ? seconds : 0;
}

// The engine's own roundings for a move and a fade.
float lerp(float a, float b, double t) {
    return static_cast<float>(a + (b - a) * t);
}

std::uint8_t lerpChannel(int a, int b, double t) {
    const long v = std::lround(a + (b - a) * t);
    return static_cast<std::uint8_t>(std::clamp(v, 0L, 255L));
}

constexpr int kFadedOut = 0;

}  // namespace

NumberRise::NumberRise(double still, double fade, double riseSeconds, engine::Vec2 rise)
    : still_(nonNegative(still)),
      fade_(nonNegative(fade)),
      riseSeconds_(nonNegative(riseSeconds)),
      rise_(rise) {}

void NumberRise::start(engine::Node* target) {
    Action::start(target);
    phase_ = Phase::still;
    elapsed_ = 0;
    fadingDone_ = false;
    risen_ = 0;
    riseDone_ = false;
    hidden_ = false;
    if (target_) from_ = target_->position();
}

double NumberRise::duration() const {
    return std::max(still_ + fade_, riseSeconds_);
}

bool NumberRise::stepFading(double& dt) {
    for (;;) {
        switch (phase_) {
            case Phase::still:
                if (!engine::advanceInterval(still_, elapsed_, dt)) return false;
                phase_ = Phase::fade;
                elapsed_ = 0;
                if (target_) fadeFrom_ = target_->opacity();
                break;
            case Phase::fade: {
                const bool finished = engine::advanceInterval(fade_, elapsed_, dt);
                if (target_)
                    target_->setOpacity(lerpChannel(fadeFrom_, kFadedOut, finished ? 1.0 : elapsed_ / fade_));
                if (!finished) return false;
                phase_ = Phase::hide;
                break;
            }
            case Phase::hide: {
                phase_ = Phase::over;
                hidden_ = true;
                // Stopping the label stops this action too: the caller sees the generation move.
                engine::Node* const label = target_;
                if (label) {
                    label->stopAllActions();
                    label->setVisible(false);
                }
                return true;
            }
            case Phase::over:
                return true;
        }
    }
}

bool NumberRise::step(double& dt) {
    // Most frames end neither the stay, the fade nor the rise: the same sums as below, taken
    // without the parts' bookkeeping.
    if (target_ != nullptr && !fadingDone_ && !riseDone_ &&
        (phase_ == Phase::still || phase_ == Phase::fade)) {
        const double phaseLength = phase_ == Phase::still ? still_ : fade_;
        if (dt + engine::kTimeEpsilon < phaseLength - elapsed_ &&
            dt + engine::kTimeEpsilon < riseSeconds_ - risen_) {
            elapsed_ += dt;
            if (phase_ == Phase::fade)
                target_->setOpacity(lerpChannel(fadeFrom_, kFadedOut, elapsed_ / fade_));
            risen_ += dt;
            const double t = risen_ / riseSeconds_;
            target_->setPosition(lerp(from_.x, from_.x + rise_.x, t), lerp(from_.y, from_.y + rise_.y, t));
            dt = 0;
            return false;
        }
    }
    const auto generation = this->generation();
    engine::TogetherStep together(dt);
    if (!fadingDone_) {
        double left = dt;
        const bool finished = stepFading(left);
        // Hidden, the number is over: the rise takes no further step, stopped or not.
        if (generation != this->generation() || hidden_) return false;
        if (finished) fadingDone_ = true;
        together.part(finished, left);
    }
    if (!riseDone_) {
        double left = dt;
        const bool finished = engine::advanceInterval(riseSeconds_, risen_, left);
        if (target_) {
            const double t = finished ? 1.0 : risen_ / riseSeconds_;
            target_->setPosition(lerp(from_.x, from_.x + rise_.x, t), lerp(from_.y, from_.y + rise_.y, t));
        }
        if (finished) riseDone_ = true;
        together.part(finished, left);
    }
    return together.end(dt);
}

void NumberRises::begin(int k, const std::shared_ptr<NumberRise>& rise, engine::Node& label) {
    if (k < 0 || k >= kEntries) {
        std::fprintf(stderr, "NumberRises: no entry %d; the number does not rise\n", k);
        return;
    }
    Rising& r = rising_[static_cast<std::size_t>(k)];
    // As when the label's actions are stopped: the number it showed ends where it stood.
    if (r.rise) r.rise->stop();
    r = {rise, steps_};
    if (rise) rise->start(&label);
}

bool NumberRises::step(double& dt) {
    const std::uint64_t begunThisFrame = steps_++;
    for (Rising& r : rising_) {
        if (!r.rise || r.begunAfter == begunThisFrame) continue;
        double left = dt;
        const bool finished = r.rise->step(left);
        if (finished || r.rise->hidden()) {
            r.rise->stop();
            r.rise.reset();
        }
    }
    return false;
}

double NumberRises::duration() const {
    return std::numeric_limits<double>::infinity();
}
