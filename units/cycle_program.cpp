// Stepping a cycle's plain steps with the sums of the engine's own actions.

#include "units/cycle_program.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/engine.hpp"
#include "engine/sprite.hpp"
#include "units/damage_numbers.hpp"
#include "units/frame_sums.hpp"
#include "units/unit_attack.hpp"

namespace unit_attack {

namespace {

// The engine's moves go from a to b as a + (b - a) x t, the difference in single precision and
// the rest in double: the difference is taken once, when the move starts.
float spanOf(float a, float b) {
    return b - a;
}
float along(float a, float span, double t) {
    return static_cast<float>(a + span * t);
}

// Every hop of a cycle is one arc.
constexpr int kJumps = 1;
constexpr std::int32_t kMaouHitKind = -1;

double nonNegative(double seconds) {
    return seconds > 0 ? seconds : 0;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// How far short of the next cell's start the shown cell is taken to last: far more than the
// rounding of the sums, far less than a frame.
constexpr double kCellMargin = 0x1p-30;

}  // namespace

void CycleProgram::reset(const std::weak_ptr<BattleField>& field, UnitId id) {
    forgetLeaf();
    count_ = 0;
    root_ = -1;
    rootIsSequence_ = false;
    rootActive_ = -1;
    field_ = field;
    id_ = id;
    buki_.reset();
}

// Each maker fills in what its kind reads of the payload; the rest of it is never read.
inline CycleProgram::Op& CycleProgram::append(Kind kind) {
    if (count_ == capacity_) grow();
    root_ = count_++;
    Op& op = ops_[static_cast<std::size_t>(root_)];
    op = Op{};
    op.kind = kind;
    return op;
}

void CycleProgram::grow() {
    forgetLeaf();  // the steps move
    capacity_ = std::max(kFirstCapacity, 2 * capacity_);
    auto bigger = std::make_unique_for_overwrite<Op[]>(static_cast<std::size_t>(capacity_));
    std::copy(ops_.get(), ops_.get() + count_, bigger.get());
    ops_ = std::move(bigger);
}

CycleProgram::Step CycleProgram::wait(double seconds) {
    append(Kind::wait).duration = nonNegative(seconds);
    return root_;
}

CycleProgram::Step CycleProgram::animate(CellList cells, double delay) {
    Op& op = append(Kind::animate);
    op.p.cells = {cells.file, cells.rects, cells.tailFile, delay, cells.count, cells.tailFrom};
    op.duration = nonNegative(delay * static_cast<double>(cells.count));
    return root_;
}

CycleProgram::Step CycleProgram::jump(double seconds, engine::Vec2 to, float height, bool relative) {
    Op& op = append(Kind::jump);
    op.flag = relative;
    op.duration = nonNegative(seconds);
    op.p.move = {to.x, to.y, 0, 0, 0, 0, height * 4.0};
    return root_;
}

CycleProgram::Step CycleProgram::moveTo(double seconds, engine::Vec2 to) {
    Op& op = append(Kind::moveTo);
    op.duration = nonNegative(seconds);
    op.p.move = {to.x, to.y, 0, 0, 0, 0, 0};
    return root_;
}

CycleProgram::Step CycleProgram::moveBy(double seconds, engine::Vec2 delta) {
    Op& op = append(Kind::moveBy);
    op.duration = nonNegative(seconds);
    op.p.move = {delta.x, delta.y, 0, 0, 0, 0, 0};
    return root_;
}

CycleProgram::Step CycleProgram::rotateTo(double seconds, float degrees) {
    Op& op = append(Kind::rotateTo);
    op.duration = nonNegative(seconds);
    op.p.turn = {degrees, 0, 0};
    return root_;
}

CycleProgram::Step CycleProgram::show() {
    append(Kind::show);
    return root_;
}

CycleProgram::Step CycleProgram::hide() {
    append(Kind::hide);
    return root_;
}

CycleProgram::Step CycleProgram::place(engine::Vec2 p) {
    append(Kind::place).p.move = {p.x, p.y, 0, 0, 0, 0, 0};
    return root_;
}

CycleProgram::Step CycleProgram::flipX(bool flip) {
    append(Kind::flipX).flag = flip;
    return root_;
}

CycleProgram::Step CycleProgram::picture(const std::string& file) {
    append(Kind::picture).p.picture = {&file};
    return root_;
}

CycleProgram::Step CycleProgram::picture(const engine::PictureName& file, engine::Rect cutOut) {
    append(Kind::cutOut).p.cutOut = {&file, cutOut.origin.x, cutOut.origin.y, cutOut.size.width,
                                     cutOut.size.height};
    return root_;
}

CycleProgram::Step CycleProgram::deed(Deed d, std::int64_t amount, const char* sound) {
    Op& op = append(Kind::deed);
    op.deed = d;
    op.p.call = {amount, sound};
    return root_;
}

int CycleProgram::chain(const Step* steps, int count) {
    for (int k = 0; k < count; ++k)
        ops_[static_cast<std::size_t>(steps[k])].next =
            static_cast<std::int16_t>(k + 1 < count ? steps[k + 1] : -1);
    return count > 0 ? steps[0] : -1;
}

CycleProgram::Step CycleProgram::sequence(const Step* steps, int count) {
    const int first = chain(steps, count);
    append(Kind::sequence).p.parts = {first, 0, 0, -1};
    return root_;
}

CycleProgram::Step CycleProgram::spawn(std::initializer_list<Step> steps) {
    const int first = chain(steps.begin(), static_cast<int>(steps.size()));
    append(Kind::spawn).p.parts = {first, 0, 0, -1};
    return root_;
}

CycleProgram::Step CycleProgram::repeat(Step inner, int times) {
    append(Kind::repeat).p.parts = {inner, times, 0, -1};
    return root_;
}

// ---- stepping ----

void CycleProgram::start(engine::Node* target) {
    forgetLeaf();  // before its step starts again
    Action::start(target);
    // Cycles run on plain sprites: their type is checked without the cast's walk of the classes.
    sprite_ = target != nullptr && typeid(*target) == typeid(engine::Sprite)
                  ? static_cast<engine::Sprite*>(target)
                  : dynamic_cast<engine::Sprite*>(target);
    rootIsSequence_ = root_ >= 0 && ops_[static_cast<std::size_t>(root_)].kind == Kind::sequence;
    if (!rootIsSequence_) {
        if (root_ >= 0) startOp(root_);
    } else {
        rootActive_ = ops_[static_cast<std::size_t>(root_)].p.parts.first;
        if (rootActive_ >= 0) startOp(rootActive_);
    }
    findLeaf();
}

void CycleProgram::stop() {
    Action::stop();
    forgetLeaf();
}

// A sequence steps its running part and a repeat its round, and nothing else unless that part
// ends: the innermost part reached so is what a frame that ends nothing steps.
void CycleProgram::findLeaf() {
    forgetLeaf();
    int i = rootIsSequence_ ? rootActive_ : root_;
    while (i >= 0) {
        Op& op = ops_[static_cast<std::size_t>(i)];
        if (op.kind == Kind::sequence) {
            i = op.p.parts.active;
            continue;
        }
        if (op.kind == Kind::repeat) {
            if (op.p.parts.count == 0) return;
            i = op.p.parts.first;
            continue;
        }
        if (!isInterval(op)) return;
        leaf_ = &op;
        leafKind_ = op.kind;
        elapsed_ = op.elapsed;
        duration_ = op.duration;
        // Fetched while the leaf runs, for the frame it ends in.
        if (op.next >= 0) {
            after_ = &ops_[static_cast<std::size_t>(op.next)];
            __builtin_prefetch(after_);
        }
        switch (op.kind) {
            case Kind::wait:
                cellUntil_ = kInfinity;
                return;
            case Kind::animate:
                if (sprite_ != nullptr && op.p.cells.count > 0) parkedFrom_ = op.p.cells.delay;
                cellUntil_ =
                    op.shown >= 0 && cellAt(op, op.elapsed) == op.shown ? shownCellUntil(op) : -kInfinity;
                return;
            default:
                cellUntil_ = -kInfinity;
                parkedFrom_ = -kInfinity;
                return;
        }
    }
}

// The cell only moves forward with the elapsed time, so a check just short of the next cell's
// start covers every time in between.
inline double CycleProgram::shownCellUntil(const Op& op) const {
    const Cells& c = op.p.cells;
    if (target_ == nullptr || sprite_ == nullptr || c.count <= 0) return kInfinity;  // nothing is shown
    if (op.shown >= c.count - 1) return kInfinity;
    const double next = (op.shown + 1) * c.delay - engine::kTimeEpsilon;
    const double until = next - std::fabs(next) * kCellMargin;
    if (!(until > op.elapsed && until < op.duration) || cellAt(op, until) != op.shown) return op.elapsed;
    return until;
}

bool CycleProgram::leafActs() {
    Op& op = *leaf_;
    op.elapsed = elapsed_;
    if (op.kind == Kind::animate) return showCell(op);
    if (op.kind == Kind::wait) return true;
    const double t = op.elapsed / op.duration;
    const double turns = t * kJumps;
    // The call to fmod is left to a function of its own, so this one saves nothing on the way in.
    if (op.kind == Kind::jump && !(std::fabs(turns) < 1.0)) return jumpPastATurn(op);
    placeTarget(op, t, turns);
    return true;
}

bool CycleProgram::showCell(Op& op) {
    updateCells(op);
    cellUntil_ = shownCellUntil(op);
    return true;
}

bool CycleProgram::jumpPastATurn(Op& op) {
    const double t = op.elapsed / op.duration;
    placeTarget(op, t, std::fmod(t * kJumps, 1.0));
    return true;
}

// The frame of a wait, or of cells that stay, reads nothing but the program's first line, and
// saves and restores nothing: whatever calls out is left to the function it ends in.
inline bool CycleProgram::goOn(double& dt) {
    const double frame = dt;
    // advanceInterval's test and sums. With no leaf the duration is -infinity, and every frame
    // ends it; time running backwards, which could bring an earlier cell back, is left to the tree.
    if (!(frame >= 0) || frame + engine::kTimeEpsilon >= duration_ - elapsed_) return false;
    elapsed_ += frame;
    dt = 0;
    if (elapsed_ <= cellUntil_) return true;
    return leafActs();
}

bool CycleProgram::goesOnPast(double dt) const {
    return dt >= 0 && !(dt + engine::kTimeEpsilon >= duration_ - elapsed_);
}

bool CycleProgram::stepWithoutEnding(double& dt) {
    return goOn(dt);
}

inline void CycleProgram::startPlainOp(int i) {
    Op& op = ops_[static_cast<std::size_t>(i)];
    if (op.kind == Kind::wait) {
        op.done = false;
        op.elapsed = 0;
        return;
    }
    if (isInstant(op)) {
        op.done = false;
        return;
    }
    startOp(i);
}

void CycleProgram::startOp(int i) {
    Op& op = ops_[static_cast<std::size_t>(i)];
    op.done = false;
    switch (op.kind) {
        case Kind::wait:
            op.elapsed = 0;
            return;
        case Kind::animate:
            op.elapsed = 0;
            op.shown = -1;
            return;
        case Kind::jump:
            op.elapsed = 0;
            if (target_) {
                const engine::Vec2 from = target_->position();
                const engine::Vec2 delta = op.flag ? moveTarget(op) : moveTarget(op) - from;
                Move& m = op.p.move;
                m.fromX = from.x;
                m.fromY = from.y;
                m.spanX = spanOf(from.x, from.x + delta.x);
                m.spanY = delta.y;
            }
            return;
        case Kind::moveTo:
        case Kind::moveBy:
            op.elapsed = 0;
            if (target_) {
                const engine::Vec2 from = target_->position();
                const engine::Vec2 to = op.kind == Kind::moveTo ? moveTarget(op) : from + moveTarget(op);
                Move& m = op.p.move;
                m.fromX = from.x;
                m.fromY = from.y;
                m.spanX = spanOf(from.x, to.x);
                m.spanY = spanOf(from.y, to.y);
            }
            return;
        case Kind::rotateTo:
            op.elapsed = 0;
            if (target_) {
                Turn& turn = op.p.turn;
                turn.from = target_->rotation();
                turn.span = spanOf(turn.from, turn.from + (turn.to - turn.from));
            }
            return;
        case Kind::sequence:
            op.p.parts.active = op.p.parts.first;
            if (op.p.parts.active >= 0) startOp(op.p.parts.active);
            return;
        case Kind::spawn:
            for (int part = op.p.parts.first; part >= 0; part = ops_[static_cast<std::size_t>(part)].next) {
                ops_[static_cast<std::size_t>(part)].partDone = false;
                startOp(part);
            }
            return;
        case Kind::repeat:
            op.p.parts.at = 0;
            startOp(op.p.parts.first);
            return;
        default:
            return;
    }
}

bool CycleProgram::step(double& dt) {
    if (goOn(dt)) return false;
    return stepThrough(dt);
}

bool CycleProgram::stepThrough(double& dt) {
    // Forgotten first: a call-back that stops the program leaves it without one.
    forgetLeaf();
    const auto generation = this->generation();
    const bool finished = stepTree(dt);
    if (generation == this->generation()) findLeaf();
    return finished;
}

bool CycleProgram::stepTree(double& dt) {
    if (!rootIsSequence_) return root_ < 0 || stepOp(root_, dt);
    // The root sequence, as any other, without a look at its step on the common frame.
    const auto generation = this->generation();
    while (rootActive_ >= 0) {
        // Most parts of the root sequence are a wait, move or cell change, or an instant step: taken
        // here without the call that composites need.
        Op& op = ops_[static_cast<std::size_t>(rootActive_)];
        bool finished = true;
        if (isInterval(op)) {
            finished = stepInterval(rootActive_, dt);
        } else if (isInstant(op)) {
            if (!op.done) {
                op.done = true;
                runInstant(rootActive_);
            }
        } else {
            finished = stepOp(rootActive_, dt);
        }
        if (generation != this->generation()) return false;
        if (!finished) return false;
        rootActive_ = ops_[static_cast<std::size_t>(rootActive_)].next;
        if (rootActive_ < 0) return true;
        startPlainOp(rootActive_);
    }
    return true;
}

// Each composite checks the program's generation after every part: a call-back that stopped or
// restarted the program (the next cycle rebuilds it in place) has ended this step, and nothing of
// the old steps may be touched again.
bool CycleProgram::stepOp(int i, double& dt) {
    const auto index = static_cast<std::size_t>(i);
    switch (ops_[index].kind) {
        case Kind::wait:
        case Kind::animate:
        case Kind::jump:
        case Kind::moveTo:
        case Kind::moveBy:
        case Kind::rotateTo:
            return stepInterval(i, dt);
        case Kind::sequence: {
            const auto generation = this->generation();
            for (;;) {
                const int active = ops_[index].p.parts.active;
                if (active < 0) return true;
                const bool finished = stepOp(active, dt);
                if (generation != this->generation()) return false;
                if (!finished) return false;
                const int next = ops_[static_cast<std::size_t>(active)].next;
                ops_[index].p.parts.active = next;
                if (next < 0) return true;
                startOp(next);
            }
        }
        case Kind::spawn: {
            const auto generation = this->generation();
            engine::TogetherStep together(dt);
            for (int part = ops_[index].p.parts.first; part >= 0;
                 part = ops_[static_cast<std::size_t>(part)].next) {
                if (ops_[static_cast<std::size_t>(part)].partDone) continue;
                double left = dt;
                const bool finished = stepOp(part, left);
                if (generation != this->generation()) return false;
                if (finished) ops_[static_cast<std::size_t>(part)].partDone = true;
                together.part(finished, left);
            }
            return together.end(dt);
        }
        case Kind::repeat: {
            const int times = ops_[index].p.parts.count;
            const int inner = ops_[index].p.parts.first;
            if (times == 0) return true;
            const bool forever = times < 0;
            const auto generation = this->generation();
            for (;;) {
                const double before = dt;
                const bool finished = stepOp(inner, dt);
                if (generation != this->generation()) return false;
                if (!finished) return false;
                Op& op = ops_[index];
                ++op.p.parts.at;
                if (!forever && op.p.parts.at >= times) return true;
                startOp(inner);
                if (forever && before - dt < engine::kTimeEpsilon) return false;
            }
        }
        default: {
            Op& op = ops_[index];
            if (!op.done) {
                op.done = true;
                runInstant(i);
            }
            return true;
        }
    }
}

inline bool CycleProgram::stepInterval(int i, double& dt) {
    Op& op = ops_[static_cast<std::size_t>(i)];
    const double frame = dt;
    const bool finished = engine::advanceInterval(op.duration, op.elapsed, dt);
    update(op, finished ? 1.0 : op.elapsed / op.duration);
    // The step that follows is read once this one ends, most likely in the next frame, and has
    // not been read since the cycle was made: it is fetched now.
    if (!finished && op.next >= 0 && op.duration - op.elapsed <= frame)
        __builtin_prefetch(&ops_[static_cast<std::size_t>(op.next)]);
    return finished;
}

inline int CycleProgram::cellAt(const Op& op, double elapsed) {
    const int last = op.p.cells.count - 1;
    if (elapsed / op.duration >= 1.0 || !(op.p.cells.delay > 0)) return last;
    // The tolerance keeps a cell change on the frame where the time sum reaches it.
    const double cells = (elapsed + engine::kTimeEpsilon) / op.p.cells.delay;
    return std::min(last, static_cast<int>(cells));
}

inline void CycleProgram::update(Op& op, double t) {
    if (op.kind == Kind::animate) {
        updateCells(op);
        return;
    }
    // One arc: below a whole turn fmod gives its argument back exactly, without the call.
    const double turns = t * kJumps;
    placeTarget(op, t, op.kind != Kind::jump || std::fabs(turns) < 1.0 ? turns : std::fmod(turns, 1.0));
}

inline void CycleProgram::updateCells(Op& op) {
    if (!target_) return;
    const Cells& c = op.p.cells;
    if (!sprite_ || c.count <= 0) return;
    const int index = cellAt(op, op.elapsed);
    if (index == op.shown) return;
    op.shown = static_cast<std::int16_t>(index);
    const engine::PictureName& file = c.tailFile != nullptr && index >= c.tailFrom ? *c.tailFile : *c.file;
    sprite_->setPicture(file, c.rects[index]);
}

inline void CycleProgram::placeTarget(Op& op, double t, double f) {
    if (!target_) return;
    switch (op.kind) {
        case Kind::jump: {
            const Move& m = op.p.move;
            const double y = m.arc * f * (1.0 - f);
            target_->setPosition(along(m.fromX, m.spanX, t), static_cast<float>(m.fromY + m.spanY * t + y));
            return;
        }
        case Kind::moveTo:
        case Kind::moveBy: {
            const Move& m = op.p.move;
            target_->setPosition(along(m.fromX, m.spanX, t), along(m.fromY, m.spanY, t));
            return;
        }
        case Kind::rotateTo:
            target_->setRotation(along(op.p.turn.from, op.p.turn.span, t));
            return;
        default:
            return;
    }
}

void CycleProgram::runInstant(int i) {
    const Op& op = ops_[static_cast<std::size_t>(i)];
    if (op.kind == Kind::deed) {
        // Copied out first: the deed may empty and refill the program.
        runDeed(op.deed, op.p.call.amount, op.p.call.sound);
        return;
    }
    if (!target_) return;
    switch (op.kind) {
        case Kind::show:
            target_->setVisible(true);
            return;
        case Kind::hide:
            target_->setVisible(false);
            return;
        case Kind::place:
            target_->setPosition(moveTarget(op));
            return;
        case Kind::flipX:
            target_->setFlipX(op.flag);
            return;
        case Kind::picture:
            if (sprite_) sprite_->setPicture(*op.p.picture.file);
            return;
        case Kind::cutOut:
            if (sprite_) {
                const CutOut& p = op.p.cutOut;
                sprite_->setPicture(*p.file, engine::Rect{p.x, p.y, p.width, p.height});
            }
            return;
        default:
            return;
    }
}

void CycleProgram::runDeed(Deed d, std::int64_t amount, const char* sound) {
    if (d == Deed::sound) {
        engine::Engine::current().audio().playEffect(sound);
        return;
    }
    if (d == Deed::showBuki) {
        if (auto buki = buki_.lock()) buki->setVisible(true);
        return;
    }
    const auto field = field_.lock();
    if (!field) return;
    BattleField& s = *field;
    const UnitId id = id_;
    const bool current = s.units.isCurrent(id);
    switch (d) {
        case Deed::dropBuki:
            if (current) initBuki(s.units, id.index);
            return;
        case Deed::hit: {
            if (!current) return;
            const int slot = id.index;
            if (sound != nullptr) engine::Engine::current().audio().playEffect(sound);
            const engine::Sprite* at =
                s.units[slot].effect ? s.units[slot].effect.get() : s.units[slot].sprite.get();
            damage_numbers::showDamage2(s.damages, amount, at != nullptr ? at->position() : engine::Vec2{},
                                        kMaouHitKind);
            return;
        }
        case Deed::releaseBuki:
        case Deed::releaseEffect: {
            engine::Node* const own = target_;
            if (own == nullptr) return;
            // The slot lets go of the part only while it still names this sprite.
            const auto letGo = [&](auto& part) {
                if (current && part.get() == own) part.reset();
            };
            if (d == Deed::releaseBuki)
                letGo(s.units[id.index].buki);
            else
                letGo(s.units[id.index].effect);
            own->removeFromParent();
            return;
        }
        case Deed::nextCycle:
            if (current) unitAttack(s, id.index);
            return;
        default:
            return;
    }
}

// ---- time ----

double CycleProgram::duration() const {
    return root_ < 0 ? 0 : durationOf(root_);
}

double CycleProgram::durationOf(int i) const {
    const Op& op = ops_[static_cast<std::size_t>(i)];
    switch (op.kind) {
        case Kind::sequence: {
            double total = 0;
            for (int part = op.p.parts.first; part >= 0; part = ops_[static_cast<std::size_t>(part)].next)
                total += durationOf(part);
            return total;
        }
        case Kind::spawn: {
            double longest = 0;
            for (int part = op.p.parts.first; part >= 0; part = ops_[static_cast<std::size_t>(part)].next)
                longest = std::max(longest, durationOf(part));
            return longest;
        }
        case Kind::repeat:
            if (op.p.parts.count < 0) return std::numeric_limits<double>::infinity();
            return durationOf(op.p.parts.first) * op.p.parts.count;
        default:
            return isInterval(op) ? op.duration : 0;
    }
}

std::uint32_t CycleProgram::idleFrames(double dt) const {
    // Asked after every step, and nearly always of a move or of cells too quick to park.
    if (engine::kFewestParkedFrames * dt > parkedFrom_) return 0;
    // The composites above a leaf are idle as long as it is.
    if (leaf_ != nullptr)
        return leafKind_ == Kind::wait ? idleOfWait(duration_, elapsed_, dt)
                                       : idleOfClock(*leaf_, elapsed_, dt);
    const int i = rootIsSequence_ ? rootActive_ : root_;
    if (i < 0) return 0;
    return idleOf(ops_[static_cast<std::size_t>(i)], dt);
}

bool CycleProgram::cellsTooQuickToPark(const Op& op, double dt) const {
    if (op.kind != Kind::animate) return false;
    const bool shows = sprite_ != nullptr && op.p.cells.count > 0;
    return !(dt > 0) || (shows && op.p.cells.delay < engine::kFewestParkedFrames * dt);
}

void CycleProgram::skipIdleFrames(std::uint32_t frames, double dt) {
    if (!(dt >= 0)) cellUntil_ = -kInfinity;  // the cell is known for later times only
    if (leaf_ != nullptr) {
        // Only a wait's or an animation's clock runs while parked; the leaf and what follows it
        // are fetched for the frames after the wake.
        if (leafKind_ == Kind::wait || leafKind_ == Kind::animate)
            elapsed_ = afterFrames(elapsed_, dt, frames);
        __builtin_prefetch(leaf_);
        if (after_ != nullptr) __builtin_prefetch(after_);
        return;
    }
    if (!rootIsSequence_) {
        if (root_ >= 0) skipOf(root_, frames, dt);
    } else if (rootActive_ >= 0) {
        skipOf(rootActive_, frames, dt);
    }
}

// Only waits, and animations between two cells, are idle: the same count the engine's own
// actions give, so a parked cycle wakes on the frame it next acts in.
inline std::uint32_t CycleProgram::idleOfWait(double duration, double elapsed, double dt) {
    // Counted short by one frame rather than summed frame by frame: the sums of a thousand
    // frames stray from k x dt by far less than a frame, so this many frames surely leave the
    // wait running, and the frame or two it undercounts are stepped.
    if (!(dt > 0)) return 0;
    const double frames = std::floor((duration - elapsed - dt - engine::kTimeEpsilon) / dt) - 1;
    if (!(frames > 0)) return 0;
    return frames >= engine::kMostIdleFrames ? engine::kMostIdleFrames : static_cast<std::uint32_t>(frames);
}

std::uint32_t CycleProgram::idleOfClock(const Op& op, double elapsed, double dt) const {
    if (op.kind == Kind::wait) return idleOfWait(op.duration, elapsed, dt);
    if (op.kind != Kind::animate || cellsTooQuickToPark(op, dt)) return 0;
    const bool shows = sprite_ != nullptr && op.p.cells.count > 0;
    std::uint32_t frames = 0;
    while (frames < engine::kMostIdleFrames && dt + engine::kTimeEpsilon < op.duration - elapsed) {
        if (shows && cellAt(op, elapsed + dt) != op.shown) break;
        elapsed += dt;
        ++frames;
    }
    return frames;
}

std::uint32_t CycleProgram::idleOf(const Op& op, double dt) const {
    switch (op.kind) {
        case Kind::wait:
        case Kind::animate:
            return idleOfClock(op, op.elapsed, dt);
        case Kind::sequence:
            return op.p.parts.active >= 0 ? idleOf(ops_[static_cast<std::size_t>(op.p.parts.active)], dt) : 0;
        case Kind::spawn: {
            std::uint32_t frames = engine::kMostIdleFrames;
            bool running = false;
            for (int part = op.p.parts.first; part >= 0; part = ops_[static_cast<std::size_t>(part)].next) {
                if (ops_[static_cast<std::size_t>(part)].partDone) continue;
                running = true;
                frames = std::min(frames, idleOf(ops_[static_cast<std::size_t>(part)], dt));
                if (frames == 0) return 0;
            }
            return running ? frames : 0;
        }
        case Kind::repeat:
            return op.p.parts.count != 0 ? idleOf(ops_[static_cast<std::size_t>(op.p.parts.first)], dt) : 0;
        default:
            return 0;
    }
}

std::uint32_t CycleProgram::busyFrames(double dt) const {
    const int i = rootIsSequence_ ? rootActive_ : root_;
    return i < 0 || !(dt > 0) ? 0 : busyOf(i, dt);
}

// Until the running step ends, about: what comes after it may well idle. A spawn is busy while
// any of its parts is; a repeat of an animation too quick to park, for all its rounds.
std::uint32_t CycleProgram::busyOf(int i, double dt) const {
    const Op& op = ops_[static_cast<std::size_t>(i)];
    // The leaf's clock runs in the program while it is the leaf.
    const double elapsed = &op == leaf_ ? elapsed_ : op.elapsed;
    const auto framesBefore = [dt, elapsed](double until) {
        return engine::busyFramesWithin(until - elapsed, dt);
    };
    switch (op.kind) {
        case Kind::animate:
            // Cells slow enough to park between: asked again once the next one shows.
            if (!cellsTooQuickToPark(op, dt) && op.shown + 1 < op.p.cells.count)
                return framesBefore((op.shown + 1) * op.p.cells.delay);
            return framesBefore(op.duration);
        case Kind::wait:
        case Kind::jump:
        case Kind::moveTo:
        case Kind::moveBy:
        case Kind::rotateTo:
            return framesBefore(op.duration);
        case Kind::sequence:
            return op.p.parts.active >= 0 ? busyOf(op.p.parts.active, dt) : 0;
        case Kind::spawn: {
            std::uint32_t frames = 0;
            for (int part = op.p.parts.first; part >= 0; part = ops_[static_cast<std::size_t>(part)].next)
                if (!ops_[static_cast<std::size_t>(part)].partDone)
                    frames = std::max(frames, busyOf(part, dt));
            return frames;
        }
        case Kind::repeat: {
            if (op.p.parts.count == 0) return 0;
            const Op& inner = ops_[static_cast<std::size_t>(op.p.parts.first)];
            if (op.p.parts.count < 0 && inner.kind == Kind::animate && cellsTooQuickToPark(inner, dt))
                return engine::kMostIdleFrames;
            return busyOf(op.p.parts.first, dt);
        }
        default:
            return 0;
    }
}

void CycleProgram::skipOf(int i, std::uint32_t frames, double dt) {
    Op& op = ops_[static_cast<std::size_t>(i)];
    switch (op.kind) {
        case Kind::wait:
        case Kind::animate:
            op.elapsed = afterFrames(op.elapsed, dt, frames);
            // Woken a frame or two before it ends: what follows is fetched for then.
            if (op.next >= 0) __builtin_prefetch(&ops_[static_cast<std::size_t>(op.next)]);
            return;
        case Kind::sequence:
            if (op.p.parts.active >= 0) skipOf(op.p.parts.active, frames, dt);
            return;
        case Kind::spawn:
            for (int part = op.p.parts.first; part >= 0; part = ops_[static_cast<std::size_t>(part)].next)
                if (!ops_[static_cast<std::size_t>(part)].partDone) skipOf(part, frames, dt);
            return;
        case Kind::repeat:
            skipOf(op.p.parts.first, frames, dt);
            return;
        default:
            return;
    }
}

}  // namespace unit_attack
