// The composite actions: sequences, spawns and repeats that hand each part the time left over.

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/actions.hpp"

// A composite steps its parts with the frame's time and hands each the leftover of the one
// before. After every step of a part it checks its own generation: a call-back inside that
// stopped (or restarted) the composite has ended this step, and nothing more may run.
namespace engine {

namespace {

// The parts given, moved (or copied, from a list written in place) into pooled storage.
template <typename Parts>
ActionList withoutNulls(Parts&& actions, const char* what) {
    ActionList kept;
    kept.reserve(actions.size());
    std::size_t removed = 0;
    for (auto& a : actions) {
        if (!a)
            ++removed;
        else
            kept.push_back(std::move(a));
    }
    if (removed > 0) std::fprintf(stderr, "engine: %s given %zu missing actions, skipped\n", what, removed);
    return kept;
}

constexpr double kForever = std::numeric_limits<double>::infinity();

}  // namespace

// ---- Sequence ----

Sequence::Sequence(std::vector<ActionPtr> actions) : actions_(withoutNulls(actions, "sequence")) {}
Sequence::Sequence(std::initializer_list<ActionPtr> actions) : actions_(withoutNulls(actions, "sequence")) {}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    activePart_ = actions_.empty() ? nullptr : actions_.front().get();
    if (activePart_) activePart_->start(target);
}

bool Sequence::step(double& dt) {
    const auto generation = this->generation();
    while (activePart_) {
        const bool finished = activePart_->step(dt);
        if (generation != this->generation()) return false;
        if (!finished) return false;
        if (++current_ == actions_.size()) {
            activePart_ = nullptr;
            break;
        }
        activePart_ = actions_[current_].get();
        activePart_->start(target_);
    }
    return true;
}

double Sequence::duration() const {
    double total = 0;
    for (const ActionPtr& a : actions_) total += a->duration();
    return total;
}

void Sequence::stop() {
    if (activePart_) activePart_->stop();
    Action::stop();
}

// ---- Spawn ----

Spawn::Spawn(std::vector<ActionPtr> actions) : actions_(withoutNulls(actions, "spawn")) {}
Spawn::Spawn(std::initializer_list<ActionPtr> actions) : actions_(withoutNulls(actions, "spawn")) {}

void Spawn::start(Node* target) {
    Action::start(target);
    activePart_ = actions_.empty() ? nullptr : actions_.front().get();
    done_.assign(actions_.size(), 0);
    for (const ActionPtr& a : actions_) a->start(target);
}

bool Spawn::step(double& dt) {
    const auto generation = this->generation();
    TogetherStep together(dt);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (done_[i]) continue;
        double left = dt;
        const bool finished = actions_[i]->step(left);
        if (generation != this->generation()) return false;
        if (finished) done_[i] = 1;
        together.part(finished, left);
    }
    return together.end(dt);
}

bool Spawn::goesOnPast(double dt) const {
    // Never started, or with no part left: its own step decides.
    if (done_.size() != actions_.size()) return false;
    bool running = false;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (done_[i]) continue;
        if (!actions_[i]->goesOnPast(dt)) return false;
        running = true;
    }
    return running;
}

bool Spawn::stepWithoutEnding(double& dt) {
    // Looked over before any part moves: once one has, the spawn's own step cannot be taken.
    if (!goesOnPast(dt)) return false;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        double left = dt;
        if (!done_[i]) actions_[i]->stepWithoutEnding(left);
    }
    dt = 0;
    return true;
}

double Spawn::duration() const {
    double longest = 0;
    for (const ActionPtr& a : actions_) longest = std::max(longest, a->duration());
    return longest;
}

std::uint32_t Spawn::idleFrames(double dt) const {
    std::uint32_t frames = kMostIdleFrames;
    bool running = false;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (i < done_.size() && done_[i]) continue;
        running = true;
        frames = std::min(frames, actions_[i]->idleFrames(dt));
        if (frames == 0) return 0;
    }
    return running ? frames : 0;
}

std::uint32_t Spawn::busyFrames(double dt) const {
    std::uint32_t frames = 0;
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i >= done_.size() || !done_[i]) frames = std::max(frames, actions_[i]->busyFrames(dt));
    return frames;
}

void Spawn::skipIdleFrames(std::uint32_t frames, double dt) {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i >= done_.size() || !done_[i]) actions_[i]->skipIdleFrames(frames, dt);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i < done_.size() && !done_[i]) actions_[i]->stop();
    Action::stop();
}

// ---- Repeat ----

void Repeat::start(Node* target) {
    Action::start(target);
    done_ = 0;
    if (inner_) inner_->start(target);
}

bool Repeat::step(double& dt) {
    if (!inner_ || times_ == 0) return true;
    const bool forever = times_ < 0;
    const auto generation = this->generation();
    for (;;) {
        const double before = dt;
        const bool finished = inner_->step(dt);
        if (generation != this->generation()) return false;
        if (!finished) return false;
        ++done_;
        if (!forever && done_ >= times_) return true;
        inner_->start(target_);
        // A round that took (next to) no time would otherwise repeat without end in one frame:
        // it runs again in the next frame instead.
        if (forever && before - dt < kTimeEpsilon) return false;
    }
}

double Repeat::duration() const {
    if (times_ < 0) return kForever;
    if (!inner_) return 0;
    return inner_->duration() * times_;
}

void Repeat::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

}  // namespace engine
