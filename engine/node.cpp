// The scene tree: adding and removing children, z-order, running actions and scheduled updates.

#include "engine/node.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/action.hpp"

// Error policy of the tree: a call that would corrupt it (a null child, a node added under
// itself) is refused with a line on standard error; the tree stays as it was.
namespace engine {

namespace {

std::uint64_t nextArrival = 0;
// Nodes the frame listed that lost their last hold during it: released when the frame ends.
std::vector<NodePtr> heldToFrameEnd;
// The previous frame's stepping list while the walk runs, and how far ahead in it the walk fetches.
const std::vector<Node*>* walkHint = nullptr;
constexpr std::size_t kWalkAhead = 16;
// Counts the director's frame listings; a node listed in the current one is held to its end.
std::uint64_t listing = 1;

}  // namespace

// The parked nodes of a tree, on a wheel of frames: slot f % kSlots lists the nodes that act
// next in tree frame f (no node is parked for a whole turn), linked through the nodes themselves
// so that parking never allocates. `frame` counts the frames the tree has done work in, which is
// what a parked node's time is made of.
struct Node::ParkedNodes {
    static constexpr std::size_t kSlots = kMostIdleFrames + 1;
    std::uint64_t frame = 0;
    double dt = 0;
    std::size_t count = 0;
    std::array<Node*, kSlots> wheel{};

    Node*& slotOf(std::uint64_t f) { return wheel[static_cast<std::size_t>(f % kSlots)]; }
    void push(Node* n) {
        Node*& head = slotOf(n->wakeAt_);
        n->prevParked_ = nullptr;
        n->nextParked_ = head;
        if (head != nullptr) head->prevParked_ = n;
        head = n;
        ++count;
    }
    void remove(Node* n) {
        if (n->prevParked_ != nullptr)
            n->prevParked_->nextParked_ = n->nextParked_;
        else
            slotOf(n->wakeAt_) = n->nextParked_;
        if (n->nextParked_ != nullptr) n->nextParked_->prevParked_ = n->prevParked_;
        n->prevParked_ = n->nextParked_ = nullptr;
        --count;
    }
};

NodePtr Node::create() {
    return std::make_shared<Node>();
}

Node::Node() = default;

Node::~Node() {
    if (parkedIn_ != nullptr) parkedIn_->remove(this);
    // Nodes of this tree may outlive it through handles, and must not stay asleep.
    unparkAllInTree();
    // Children may outlive us through handles; they must not point back at freed memory.
    for (Node* child = firstChild_; child != nullptr;) {
        Node* const next = child->nextSibling_;
        child->parent_ = nullptr;
        child->prevSibling_ = child->nextSibling_ = nullptr;
        child->prevWork_ = child->nextWork_ = nullptr;
        child->inWorkList_ = false;
        releaseHold(std::move(child->heldByParent_));
        child = next;
    }
    for (RunningAction& r : actions_)
        if (r.action) r.action->stop();
}

// ---- tree ----

void Node::addChild(const NodePtr& child) {
    if (child)
        addChild(child, child->zOrder_);
    else
        addChild(child, 0);
}

void Node::addChild(const NodePtr& child, int zOrder) {
    if (!child) {
        std::fputs("engine: addChild with no node, ignored\n", stderr);
        return;
    }
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (n == child.get()) {
            std::fputs("engine: a node cannot be added under itself, ignored\n", stderr);
            return;
        }
    }
    // The caller's handle may be the old parent's only hold, which the removal below drops.
    const NodePtr keep = child;  // NOLINT(performance-unnecessary-copy-initialization)
    if (keep->parent_ != nullptr) keep->removeFromParent();
    // Time in this tree is counted by its new root from now on.
    keep->unparkAllInTree();

    keep->parent_ = this;
    keep->zOrder_ = zOrder;
    keep->arrival_ = ++nextArrival;
    keep->heldByParent_ = keep;
    linkChild(keep.get());
    ++childCount_;
    childrenChanged();
    keep->syncWorkLink();
    if (running_) keep->setRunningRecursive(true);
}

void Node::removeFromParent() {
    if (parent_ == nullptr) return;
    NodePtr keep = parent_->detachChild(this);
    keep->setRunningRecursive(false);
    keep->stopActionsOfSubtree();
    releaseHold(std::move(keep));
}

void Node::removeChild(const NodePtr& child) {
    if (!child || child->parent_ != this) return;
    child->removeFromParent();
}

void Node::removeAllChildren() {
    std::vector<NodePtr> gone;
    gone.reserve(childCount_);
    for (Node* child = firstChild_; child != nullptr;) {
        Node* const next = child->nextSibling_;
        child->parent_ = nullptr;
        child->prevSibling_ = child->nextSibling_ = nullptr;
        child->prevWork_ = child->nextWork_ = nullptr;
        child->inWorkList_ = false;
        gone.push_back(std::move(child->heldByParent_));
        child = next;
    }
    firstChild_ = lastChild_ = nullptr;
    firstWork_ = lastWork_ = nullptr;
    childCount_ = 0;
    zRuns_.clear();
    childrenChanged();
    syncWorkLink();
    for (const NodePtr& child : gone) {
        child->setRunningRecursive(false);
        child->stopActionsOfSubtree();
    }
    for (NodePtr& child : gone) releaseHold(std::move(child));
}

NodePtr Node::detachChild(Node* child) {
    if (child->inWorkList_) unlinkWork(child);
    unlinkChild(child);
    --childCount_;
    childrenChanged();
    child->parent_ = nullptr;
    syncWorkLink();
    return std::move(child->heldByParent_);
}

void Node::releaseHold(NodePtr&& hold) {
    if (hold && hold->listedIn_ == listing) heldToFrameEnd.push_back(std::move(hold));
    hold.reset();
}

// ---- the children with work ----

void Node::noteWorkChanged() {
    stepsActions_ = !actions_.empty() && parkedIn_ == nullptr;
    ownWork_ = updateScheduled_ || stepsActions_;
    syncWorkLink();
}

void Node::syncWorkLink() {
    for (Node* n = this; n->parent_ != nullptr; n = n->parent_) {
        const bool wanted = n->ownWork_ || n->firstWork_ != nullptr;
        if (wanted == n->inWorkList_) return;
        if (wanted)
            n->parent_->linkWork(n);
        else
            n->parent_->unlinkWork(n);
    }
}

void Node::linkWork(Node* child) {
    // Next to the nearest sibling with work, looked for both ways at once: parked nodes leave
    // gaps in the list, and the nearer side ends the search.
    Node* after = nullptr;
    Node* before = nullptr;
    for (Node *back = child->prevSibling_, *ahead = child->nextSibling_;;) {
        if (back == nullptr) {
            before = firstWork_;
            break;
        }
        if (back->inWorkList_) {
            after = back;
            before = back->nextWork_;
            break;
        }
        if (ahead == nullptr) {
            after = lastWork_;
            break;
        }
        if (ahead->inWorkList_) {
            before = ahead;
            after = ahead->prevWork_;
            break;
        }
        back = back->prevSibling_;
        ahead = ahead->nextSibling_;
    }
    child->prevWork_ = after;
    child->nextWork_ = before;
    if (after != nullptr)
        after->nextWork_ = child;
    else
        firstWork_ = child;
    if (before != nullptr)
        before->prevWork_ = child;
    else
        lastWork_ = child;
    child->inWorkList_ = true;
}

void Node::unlinkWork(Node* child) {
    if (child->prevWork_ != nullptr)
        child->prevWork_->nextWork_ = child->nextWork_;
    else
        firstWork_ = child->nextWork_;
    if (child->nextWork_ != nullptr)
        child->nextWork_->prevWork_ = child->prevWork_;
    else
        lastWork_ = child->prevWork_;
    child->prevWork_ = child->nextWork_ = nullptr;
    child->inWorkList_ = false;
}

void Node::childrenChanged() const {
    // The depth sort moves children every frame; the list is asked for far less often.
    if (childListStale_) return;
    childList_.clear();
    childListStale_ = true;
}

const std::vector<NodePtr>& Node::children() const {
    if (childListStale_) {
        childList_.reserve(childCount_);
        for (const Node* child = firstChild_; child != nullptr; child = child->nextSibling_)
            childList_.push_back(child->heldByParent_);
        childListStale_ = false;
    }
    return childList_;
}

std::vector<Node::ZRun>::iterator Node::runOf(int z, std::size_t hint) {
    // The depth sort moves a z-order a few steps at a time: the run is looked for near the
    // child's last one first. Runs once made are kept, so those of a busy layer cover every
    // z-order in between: the distance in z from the hint's run is then the distance in runs.
    const std::size_t n = zRuns_.size();
    if (hint < n) {
        const std::int64_t guess =
            static_cast<std::int64_t>(hint) + (static_cast<std::int64_t>(z) - zRuns_[hint].z);
        if (guess >= 0 && guess < static_cast<std::int64_t>(n) &&
            zRuns_[static_cast<std::size_t>(guess)].z == z)
            return zRuns_.begin() + static_cast<std::ptrdiff_t>(guess);
    }
    return runSearched(z, hint);
}

std::vector<Node::ZRun>::iterator Node::runSearched(int z, std::size_t hint) {
    // Near the hint, then by a binary search.
    constexpr std::size_t kNearSteps = 16;
    const std::size_t n = zRuns_.size();
    if (hint < n) {
        std::size_t i = hint;
        for (std::size_t step = 0; step < kNearSteps; ++step) {
            if (zRuns_[i].z < z) {
                if (++i == n || zRuns_[i].z >= z) return zRuns_.begin() + static_cast<std::ptrdiff_t>(i);
            } else {
                if (i == 0 || zRuns_[i - 1].z < z) return zRuns_.begin() + static_cast<std::ptrdiff_t>(i);
                --i;
            }
        }
    }
    return std::lower_bound(zRuns_.begin(), zRuns_.end(), z,
                            [](const ZRun& r, int key) { return r.z < key; });
}

std::vector<Node::ZRun>::iterator Node::runMadeFor(Node* child) {
    auto run = runOf(child->zOrder_, child->runHint_);
    if (run == zRuns_.end() || run->z != child->zOrder_) run = newRun(child->zOrder_, run);
    child->runHint_ = static_cast<std::size_t>(run - zRuns_.begin());
    return run;
}

std::vector<Node::ZRun>::iterator Node::newRun(int z, std::vector<ZRun>::iterator at) {
    // Z-orders come and go as the depth sort moves units: a run is kept once made, and the
    // empty ones are dropped when they outnumber the children.
    if (zRuns_.size() > 2 * childCount_ + 16) {
        std::erase_if(zRuns_, [](const ZRun& r) { return r.first == nullptr; });
        at = runOf(z, 0);
    }
    return zRuns_.insert(at, ZRun{z, nullptr, nullptr});
}

void Node::linkChild(Node* child) {
    const auto run = runMadeFor(child);
    // The child goes after the last node of its own z-order that arrived before it (new children
    // arrive last of all); with none of its z-order, after the last child of a lower one.
    Node* after = nullptr;
    if (run->first != nullptr) {
        const std::uint64_t a = child->arrival_;
        if (a > run->last->arrival_) {
            after = run->last;
            run->last = child;
        } else if (a < run->first->arrival_) {
            after = run->first->prevSibling_;
            run->first = child;
        } else if (a - run->first->arrival_ < run->last->arrival_ - a) {
            // Inside the run: walked from the end nearer in arrival.
            after = run->first;
            while (after->nextSibling_->arrival_ < a) after = after->nextSibling_;
        } else {
            after = run->last;
            while (after->arrival_ > a) after = after->prevSibling_;
        }
    } else {
        for (auto lower = run; lower != zRuns_.begin();) {
            --lower;
            if (lower->last != nullptr) {
                after = lower->last;
                break;
            }
        }
        run->first = run->last = child;
    }
    Node* const before = after != nullptr ? after->nextSibling_ : firstChild_;
    child->prevSibling_ = after;
    child->nextSibling_ = before;
    if (after != nullptr)
        after->nextSibling_ = child;
    else
        firstChild_ = child;
    if (before != nullptr)
        before->prevSibling_ = child;
    else
        lastChild_ = child;
}

void Node::leaveRun(Node* child) {
    const auto run = runOf(child->zOrder_, child->runHint_);
    child->runHint_ = static_cast<std::size_t>(run - zRuns_.begin());
    if (run->first == child && run->last == child) {
        run->first = run->last = nullptr;
    } else if (run->first == child) {
        run->first = child->nextSibling_;
    } else if (run->last == child) {
        run->last = child->prevSibling_;
    }
}

bool Node::staysBetweenNeighbours(int z) const {
    const Node* const prev = prevSibling_;
    const Node* const next = nextSibling_;
    const bool afterPrev =
        prev == nullptr || prev->zOrder_ < z || (prev->zOrder_ == z && prev->arrival_ < arrival_);
    const bool beforeNext =
        next == nullptr || next->zOrder_ > z || (next->zOrder_ == z && next->arrival_ > arrival_);
    return afterPrev && beforeNext;
}

void Node::moveToRunInPlace(Node* child, int z) {
    leaveRun(child);
    child->zOrder_ = z;
    const auto run = runMadeFor(child);
    // The runs lie in drawing order: the new one, when it has children already, begins just after
    // the child or ends just before it (or holds both its neighbours).
    if (run->first == nullptr) {
        run->first = run->last = child;
    } else if (run->first == child->nextSibling_) {
        run->first = child;
    } else if (run->last == child->prevSibling_) {
        run->last = child;
    }
}

void Node::unlinkChild(Node* child) {
    leaveRun(child);
    if (child->prevSibling_ != nullptr)
        child->prevSibling_->nextSibling_ = child->nextSibling_;
    else
        firstChild_ = child->nextSibling_;
    if (child->nextSibling_ != nullptr)
        child->nextSibling_->prevSibling_ = child->prevSibling_;
    else
        lastChild_ = child->prevSibling_;
    child->prevSibling_ = child->nextSibling_ = nullptr;
}

void Node::setZOrder(int z) {
    if (z == zOrder_) return;
    if (parent_ == nullptr) {
        zOrder_ = z;
        return;
    }
    // The depth sort mostly changes a z-order without passing a sibling: the node keeps its
    // place among the children and in the work list, and only changes runs.
    if (staysBetweenNeighbours(z)) {
        parent_->moveToRunInPlace(this, z);
        return;
    }
    parent_->unlinkChild(this);
    zOrder_ = z;
    parent_->linkChild(this);
    if (inWorkList_) {
        parent_->unlinkWork(this);
        parent_->linkWork(this);
    }
    parent_->childrenChanged();
}

void Node::setRunningRecursive(bool running) {
    running_ = running;
    for (Node* child = firstChild_; child != nullptr; child = child->nextSibling_)
        child->setRunningRecursive(running);
}

void Node::collectSubtree(std::vector<NodePtr>& out) {
    collectInto(out, weak_from_this().lock());
}

void Node::collectInto(std::vector<NodePtr>& out, const NodePtr& self) {
    Node* child = firstChild_;
    for (; child != nullptr && child->zOrder_ < 0; child = child->nextSibling_)
        child->collectInto(out, child->heldByParent_);
    if (self) out.push_back(self);
    for (; child != nullptr; child = child->nextSibling_) child->collectInto(out, child->heldByParent_);
}

void Node::collectFrameWork(std::vector<Node*>& updates, std::vector<Node*>& stepping,
                            const std::vector<Node*>* lastStepping) {
    walkHint = lastStepping != nullptr && !lastStepping->empty() ? lastStepping : nullptr;
    collectWorkInto(updates, stepping);
    walkHint = nullptr;
}

void Node::collectWorkInto(std::vector<Node*>& updates, std::vector<Node*>& stepping) {
    const std::uint64_t listedNow = listing;
    // The guide, read once: none is an empty one.
    Node* const* const hint = walkHint != nullptr ? walkHint->data() : nullptr;
    const std::size_t hinted = walkHint != nullptr ? walkHint->size() : 0;
    const auto own = [&](Node* n) {
        if (!n->ownWork_) return;
        n->listedIn_ = listedNow;
        if (n->updateScheduled_) updates.push_back(n);
        if (n->stepsActions_) stepping.push_back(n);
    };
    // Most nodes are leaves: listed here without a call of their own.
    const auto visit = [&](Node* child) {
        if (const std::size_t ahead = stepping.size() + kWalkAhead; ahead < hinted)
            __builtin_prefetch(hint[ahead]);
        if (child->firstWork_ != nullptr)
            child->collectWorkInto(updates, stepping);
        else
            own(child);
    };
    Node* child = firstWork_;
    for (; child != nullptr && child->zOrder_ < 0; child = child->nextWork_) visit(child);
    own(this);
    for (; child != nullptr; child = child->nextWork_) visit(child);
}

void Node::releaseFrameWork(std::vector<Node*>& updates, std::vector<Node*>& stepping) {
    ++listing;  // every node of the lists is let go at once
    updates.clear();
    stepping.clear();
    // Released once the listing moved on: a destructor that releases more holds frees them at once.
    std::vector<NodePtr> gone;
    gone.swap(heldToFrameEnd);
    gone.clear();
    if (heldToFrameEnd.empty()) heldToFrameEnd.swap(gone);  // keeps the capacity
}

// ---- parking ----

Node::ParkedNodes& Node::parkedNodes() {
    if (!parked_) parked_ = std::make_unique<ParkedNodes>();
    return *parked_;
}

void Node::beginTreeFrame(double dt) {
    ParkedNodes& timers = parkedNodes();
    if (dt != timers.dt) {
        // Parked on another frame length: the count of idle frames no longer holds.
        unparkAllInTree();
        timers.dt = dt;
    }
    // Woken before the count moves on: a node parked for n frames catches up on exactly n.
    for (Node*& due = timers.slotOf(timers.frame + 1); due != nullptr;) due->unpark();
    ++timers.frame;
}

void Node::cancelTreeFrame() {
    if (parked_ && parked_->frame > 0) --parked_->frame;
}

void Node::setParkingRoot(Node* root) {
    parkingRoot_ = root;
}

void Node::unparkAllInTree() {
    if (!parked_ || parked_->count == 0) return;
    for (Node*& slot : parked_->wheel)
        while (slot != nullptr) slot->unpark();
}

void Node::unpark() {
    ParkedNodes* const timers = parkedIn_;
    if (timers == nullptr) return;
    timers->remove(this);
    parkedIn_ = nullptr;
    const auto frames = static_cast<std::uint32_t>(timers->frame - parkedAt_);
    if (frames > 0)
        for (const RunningAction& r : actions_)
            if (r.action) r.action->skipIdleFrames(frames, timers->dt);
    noteWorkChanged();
}

void Node::parkIfIdle(double dt) {
    // Called with the leaves known: a composite that hands its step to one part is idle as long
    // as that part is. Most nodes run one action that is never idle: asked, and nothing more.
    if (actions_.size() == 1) {
        const RunningAction& r = actions_[0];
        if (!r.action || (frameInProgress_ && r.startFrame == frameSerial_)) return;
        const std::uint32_t frames = std::min(kMostIdleFrames, r.leaf->idleFrames(dt));
        if (frames >= kFewestParkedFrames)
            park(frames, dt);
        else
            busySteps_ = r.leaf->busyFrames(dt);
        return;
    }
    parkIfAllIdle(dt);
}

void Node::parkIfAllIdle(double dt) {
    std::uint32_t frames = kMostIdleFrames;
    for (const RunningAction& r : actions_) {
        // One started during this frame takes its first step in the next.
        if (!r.action || (frameInProgress_ && r.startFrame == frameSerial_)) return;
        frames = std::min(frames, r.leaf->idleFrames(dt));
        if (frames < kFewestParkedFrames) return;
    }
    if (!actions_.empty()) park(frames, dt);
}

void Node::park(std::uint32_t frames, double dt) {
    ParkedNodes& timers = parkingRoot_->parkedNodes();
    if (dt != timers.dt) return;
    parkedIn_ = &timers;
    parkedAt_ = timers.frame;
    wakeAt_ = timers.frame + frames + 1;
    timers.push(this);
    noteWorkChanged();
}

// ---- look ----

bool Node::isShown() const {
    for (const Node* n = this; n != nullptr; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

Rect Node::boundingBox() const {
    const float w = contentSize_.width * scaleX_;
    const float h = contentSize_.height * scaleY_;
    // A negative scale mirrors the box about the anchor; the box itself stays positive.
    const float x0 = position_.x - anchor_.x * w;
    const float y0 = position_.y - anchor_.y * h;
    return {std::min(x0, x0 + w), std::min(y0, y0 + h), std::fabs(w), std::fabs(h)};
}

// ---- actions ----
//
// While the actions step, stopped ones leave a null slot (the vector is never reshaped under
// the walk) and new ones are appended; the slots are compacted once the walk is over.

void Node::runAction(const ActionPtr& action) {
    if (!action) {
        std::fputs("engine: runAction with no action, ignored\n", stderr);
        return;
    }
    for (const RunningAction& r : actions_) {
        if (r.action == action) {
            std::fputs("engine: runAction of an action already running on the node, ignored\n", stderr);
            return;
        }
    }
    unpark();
    action->start(this);
    leavesFor_ = 0;
    busySteps_ = 0;
    actions_.push_back({action, frameSerial_});
    if (actions_.size() == 1) noteWorkChanged();
}

void Node::stopAllActions() {
    unpark();
    leavesFor_ = 0;
    busySteps_ = 0;
    // By index, one slot at a time: an action's destructor may run game code that starts others.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!actions_[i].action) continue;
        ActionPtr gone = std::move(actions_[i].action);
        gone->stop();
        keepWhileStepping(i, gone);
    }
    if (!steppingActions_) {
        actions_.eraseIf([](const RunningAction& r) { return !r.action; });
        noteWorkChanged();
    }
}

void Node::stopAction(const ActionPtr& action) {
    if (!action) return;
    unpark();
    leavesFor_ = 0;
    busySteps_ = 0;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].action != action) continue;
        ActionPtr gone = std::move(actions_[i].action);
        if (!steppingActions_) actions_.eraseAt(i);
        gone->stop();
        keepWhileStepping(i, gone);
        if (actions_.empty()) noteWorkChanged();
        return;
    }
}

std::size_t Node::numberOfRunningActions() const {
    return static_cast<std::size_t>(std::count_if(
        actions_.begin(), actions_.end(), [](const RunningAction& r) { return r.action != nullptr; }));
}

void Node::stopActionsOfSubtree() {
    stopAllActions();
    // With the child and the next one held: an action's destructor may run game code that
    // changes this list. A next child that left meanwhile ends the walk; its own removal stopped it.
    NodePtr child = firstChild_ != nullptr ? firstChild_->heldByParent_ : nullptr;
    while (child) {
        NodePtr next = child->nextSibling_ != nullptr ? child->nextSibling_->heldByParent_ : nullptr;
        child->stopActionsOfSubtree();
        child = next && next->parent_ == this ? std::move(next) : nullptr;
    }
}

void Node::keepWhileStepping(std::size_t slot, ActionPtr& stopped) {
    if (steppingActions_ && slot == steppingIndex_) stoppedWhileStepping_ = std::move(stopped);
}

void Node::stepActions(double dt) {
    if (steppingActions_ || actions_.empty()) return;
    // A call-back may drop the last handle on this node (removeSelf, a cleared field).
    const NodePtr keepAlive = weak_from_this().lock();
    stepActionsHeld(dt);
}

void Node::stepActionsFully(double dt) {
    if (steppingActions_ || actions_.empty()) return;
    // The walk lists no parked node: the call is saved on the millions of steps that find none.
    if (parkedIn_ != nullptr) unpark();
    steppingActions_ = true;
    bool compact = false;
    const std::size_t count = actions_.size();  // actions started during the walk wait for the next
    if (count == 1 && leavesKnown()) {
        // Most nodes: one action, its parts known, its slot filled (slots are emptied only
        // during a step).
        compact = stepSlot(0, actions_[0].action.get(), actions_[0].leaf, dt);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            // Held by its slot, or by stoppedWhileStepping_ once a call-back inside the step stops it.
            Action* const action = actions_[i].action.get();
            if (!action) {
                compact = true;
                continue;
            }
            compact |= stepSlot(i, action, leavesKnown() ? actions_[i].leaf : nullptr, dt);
        }
    }
    steppingActions_ = false;
    if (compact) {
        actions_.eraseIf([](const RunningAction& r) { return !r.action; });
        if (actions_.empty()) noteWorkChanged();
    }
    // A composite's running part changes only as parts start, which the start tells the node of.
    if (!leavesKnown()) findLeaves();
    if (parkedIn_ == nullptr) afterStep(dt);
}

bool Node::stepSlot(std::size_t i, Action* action, Action* leaf, double dt) {
    if (frameInProgress_ && actions_[i].startFrame == frameSerial_) return false;
    double left = dt;
    // A leaf bound elsewhere belongs to a tree some other node started or stopped since.
    if (leaf != nullptr && leaf->target() == this && leaf->stepWithoutEnding(left))
        return false;  // nothing around it changed
    steppingIndex_ = i;
    const bool finished = action->step(left);
    // A slot stopped during the walk is only emptied, never refilled, until the compaction.
    if (actions_[i].action.get() != action) {
        stoppedWhileStepping_.reset();
        return true;
    }
    if (finished) {
        const ActionPtr done = std::move(actions_[i].action);
        action->stop();
        stoppedWhileStepping_.reset();
        return true;
    }
    return false;
}

void Node::findLeaves() {
    for (RunningAction& r : actions_) {
        Action* leaf = r.action.get();
        if (leaf != nullptr)
            while (Action* const part = leaf->soleStepPart()) leaf = part;
        r.leaf = leaf;
    }
    leavesFor_ = Action::rebinds();
    busySteps_ = 0;  // the parts asked about are others now
}

void noteActionStarted(Node* target) {
    target->leavesFor_ = 0;
}

void Node::beginActionFrame() {
    ++frameSerial_;
    frameInProgress_ = true;
}

void Node::endActionFrame() {
    frameInProgress_ = false;
}

}  // namespace engine
