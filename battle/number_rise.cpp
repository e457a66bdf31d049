// A damage number's rise, stepped as the engine's spawn, sequence, wait, fade and move would be.

#include "battle/number_rise.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// NaN fails the comparison too and becomes 0.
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

// The lengths and the rise are kept; clocks and flags start over. Without a label the old starting
// point stays. The opacity to fade from is not read here but when the fade begins.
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

// The two parts run side by side, so the longer one decides.
double RiseMotion::duration() const {
    return std::max(still_ + fade_, riseSeconds_);
}

// Resets the phase clock together with its length, since glides() and fadeTime() read them as a
// pair. Past the fade nothing is left to glide.
void RiseMotion::enter(Phase phase) {
    phase_ = phase;
    elapsed_ = 0;
    phaseLength_ = phase == Phase::still ? still_ : fade_;
    if (phase != Phase::still && phase != Phase::fade) gliding_ = false;
}

// The loop lets one long frame cross several phases, with the same dt handed from one to the next.
// Called without a label, it moves the clocks alone.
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
                // A finished fade uses exactly 1.0, which lands on opacity 0 and avoids dividing
                // by a fade length of 0. Halfway from 255 the value is 127.5, shown as 128.
                if (label) label->setOpacity(fadedFrom(fadeFrom_, finished ? 1.0 : elapsed_ / fade_));
                if (!finished) return false;
                enter(Phase::hide);
                break;
            }
            case Phase::hide:
                // The state is settled before the label's actions are stopped, because stopping
                // them can lead to this number being begun again; assignments made afterwards
                // would spoil the new start.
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

// Runs on its own clock, apart from the phases. The last step places the label at exactly 1.0, so
// the rise ends at its full height whatever the frame times were.
bool RiseMotion::stepRise(engine::Node* label, double& dt) {
    const bool finished = engine::advanceInterval(riseSeconds_, risen_, dt);
    if (label) place(*label, finished ? 1.0 : risen_ / riseSeconds_);
    return finished;
}

NumberRise::NumberRise(double still, double fade, double riseSeconds, engine::Vec2 rise)
    : motion_(still, fade, riseSeconds, rise) {}

void NumberRise::start(engine::Node* target) {
    // Must come first: it sets target_, whose position restart() reads.
    Action::start(target);
    motion_.restart(target_);
}

double NumberRise::duration() const {
    return motion_.duration();
}

bool NumberRise::step(double& dt) {
    // The quick way for a frame that ends no part; the whole dt is used up. All other frames take
    // the two parts one by one below.
    if (target_ != nullptr && motion_.glides(dt + engine::kTimeEpsilon)) {
        motion_.glide(*target_, dt);
        dt = 0;
        return false;
    }
    const auto generation = this->generation();
    engine::TogetherStep together(dt);
    if (!motion_.fadingDone()) {
        // Each part gets its own copy of dt, because they run at the same time and not one after
        // the other.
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

// Entry k gives up its old number completely before the new one is started and joined to a crowd.
void NumberRises::begin(int k, const std::shared_ptr<NumberRise>& rise, engine::Node& label) {
    if (k < 0 || k >= kEntries) {
        std::fprintf(stderr, "NumberRises: no entry %d; the number does not rise\n", k);
        return;
    }
    const auto at = static_cast<std::size_t>(k);
    // As when the label's actions are stopped: the number it showed ends where it stood.
    if (rises_[at]) rises_[at]->stop();
    rises_[at] = rise;
    // A fresh mark for each begin, by which stepThroughEnds notices that the entry was begun again
    // under its hands.
    begun_[at] = ++begins_;
    // Must happen while the old links in rising_ are intact, since join() overwrites them.
    leave(k);
    Rising& r = rising_[at];
    r.label = nullptr;
    if (!rise) return;
    rise->start(&label);
    // Copied after start(), so the copy already holds the label's position as its starting point.
    r.motion = rise->motion();
    r.label = &label;
    join(k, r.motion);
}

void NumberRises::join(int k, const RiseMotion& motion) {
    if (!crowdsReady_) {
        // Filled in reverse, as crowds are taken from the end: crowd 0 is handed out first.
        for (int c = 0; c < kEntries; ++c) idleCrowds_[static_cast<std::size_t>(c)] = kEntries - 1 - c;
        idleCount_ = kEntries;
        crowdsReady_ = true;
    }
    int id = latestCrowd_;
    // Begun since the same step with the same lengths: the latest crowd's clocks are this one's.
    if (id < 0 || crowds_[static_cast<std::size_t>(id)].begunAfter != steps_ ||
        !crowds_[static_cast<std::size_t>(id)].clocks.sameLengths(motion)) {
        if (idleCount_ == 0) {
            std::fprintf(stderr, "NumberRises: no crowd left for entry %d; the number does not rise\n", k);
            return;
        }
        id = idleCrowds_[static_cast<std::size_t>(--idleCount_)];
        Crowd& crowd = crowds_[static_cast<std::size_t>(id)];
        // The first member's motion was just restarted, so it serves as the crowd's clocks from
        // zero.
        crowd.clocks = motion;
        crowd.begunAfter = steps_;
        crowd.first = crowd.last = -1;
        crowd.members = 0;
        // Remembering its place lets leave() remove the crowd without searching.
        crowd.liveAt = liveCount_;
        liveCrowds_[static_cast<std::size_t>(liveCount_++)] = id;
        latestCrowd_ = id;
    }
    Crowd& crowd = crowds_[static_cast<std::size_t>(id)];
    Rising& r = rising_[static_cast<std::size_t>(k)];
    r.crowd = id;
    // Added at the tail, which keeps members in the order they were begun.
    r.previous = crowd.last;
    r.next = -1;
    if (crowd.last >= 0)
        rising_[static_cast<std::size_t>(crowd.last)].next = k;
    else
        crowd.first = k;
    crowd.last = k;
    ++crowd.members;
}

// Does nothing for an entry without a crowd, so begin() may call it for a first number.
void NumberRises::leave(int k) {
    Rising& r = rising_[static_cast<std::size_t>(k)];
    if (r.crowd < 0) return;
    const int id = r.crowd;
    Crowd& crowd = crowds_[static_cast<std::size_t>(id)];
    if (r.previous >= 0)
        rising_[static_cast<std::size_t>(r.previous)].next = r.next;
    else
        crowd.first = r.next;
    if (r.next >= 0)
        rising_[static_cast<std::size_t>(r.next)].previous = r.previous;
    else
        crowd.last = r.previous;
    r.crowd = r.previous = r.next = -1;
    if (--crowd.members > 0) return;
    // The last live crowd takes its place.
    const int moved = liveCrowds_[static_cast<std::size_t>(--liveCount_)];
    // With live crowds 4, 7, 9, removing 4 puts 9 in its place and leaves 9, 7.
    liveCrowds_[static_cast<std::size_t>(crowd.liveAt)] = moved;
    crowds_[static_cast<std::size_t>(moved)].liveAt = crowd.liveAt;
    // Set after the moved crowd's place, because the crowd may itself be the last one, and then
    // both are the same.
    crowd.liveAt = -1;
    idleCrowds_[static_cast<std::size_t>(idleCount_++)] = id;
    // An idle crowd must not be joined as the latest; the next number takes one from the idle
    // list.
    if (latestCrowd_ == id) latestCrowd_ = -1;
}

bool NumberRises::stepThroughEnds(int k, double dt) {
    const auto at = static_cast<std::size_t>(k);
    Rising& r = rising_[at];
    const std::uint64_t begun = begun_[at];
    if (!r.motion.fadingDone()) {
        double left = dt;
        const bool finished = r.motion.stepFading(r.label, left);
        // The entry now holds a newer number; false keeps the caller from ending that one.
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

// Takes the same steps in the same order as stepThroughEnds, so the crowd's clocks agree with
// those of its members afterwards.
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

void NumberRises::showGliding(const Crowd& crowd) {
    const double riseTime = crowd.clocks.riseTime();
    if (!crowd.clocks.fading()) {
        for (int k = crowd.first; k >= 0;) {
            const Rising& r = rising_[static_cast<std::size_t>(k)];
            r.motion.place(*r.label, riseTime);
            k = r.next;
        }
        return;
    }
    // Numbers mostly fade from the same opacity: its faded value is taken once.
    const double fadeTime = crowd.clocks.fadeTime();
    // No opacity equals -1, so the first number computes its value. Two neighbours fading from 255
    // share one result.
    int shownFrom = -1;
    std::uint8_t shown = 0;
    for (int k = crowd.first; k >= 0;) {
        const Rising& r = rising_[static_cast<std::size_t>(k)];
        if (r.motion.fadeFrom() != shownFrom) {
            shownFrom = r.motion.fadeFrom();
            shown = RiseMotion::fadedFrom(shownFrom, fadeTime);
        }
        r.label->setOpacity(shown);
        r.motion.place(*r.label, riseTime);
        k = r.next;
    }
}

void NumberRises::end(int k) {
    const auto at = static_cast<std::size_t>(k);
    rising_[at].label = nullptr;
    leave(k);
    // Called once the entry is out of its crowd. The array then lets go of its handle, so the
    // entry counts as free.
    rises_[at]->stop();
    rises_[at].reset();
}

bool NumberRises::step(double& dt) {
    // A number begun when steps_ was 5 meets 5 here and is passed over; the following step reads 6
    // and moves it.
    const std::uint64_t begunThisFrame = steps_++;
    const double frame = dt;
    const double reach = frame + engine::kTimeEpsilon;
    for (int n = 0; n < liveCount_;) {
        const int id = liveCrowds_[static_cast<std::size_t>(n)];
        Crowd& crowd = crowds_[static_cast<std::size_t>(id)];
        if (crowd.begunAfter == begunThisFrame) {
            ++n;
            continue;
        }
        if (crowd.clocks.glides(reach)) {
            crowd.clocks.glideClocks(frame);
            showGliding(crowd);
            ++n;
            continue;
        }
        // A frame that ends a part: each number takes it on its own label, from the clocks as
        // they were before it.
        crowd.before = crowd.clocks;
        // Moved before the members, because ending them can empty the crowd and return it to the
        // idle list.
        stepClocksThroughEnds(crowd.clocks, frame);
        for (int k = crowd.first; k >= 0;) {
            Rising& r = rising_[static_cast<std::size_t>(k)];
            // Read in advance, since end() unlinks k and sets its next to -1.
            const int next = r.next;
            r.motion.takeClocks(crowd.before);
            if (stepThroughEnds(k, frame)) end(k);
            k = next;
        }
        // Emptied, the crowd gave its place to one not stepped yet.
        if (n < liveCount_ && liveCrowds_[static_cast<std::size_t>(n)] == id) ++n;
    }
    // The ring does not finish, even with no number rising, which agrees with its infinite
    // duration.
    return false;
}

double NumberRises::duration() const {
    return std::numeric_limits<double>::infinity();
}
