// The scene tree: adding and removing children, z-order, running actions and scheduled updates.

#include "engine/node.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/action.hpp"

// Error policy of the tree: a call that would corrupt it (a null child, a node added under
// itself) is refused with a line on standard error; the tree stays as it was.
namespace engine {

namespace {

std::uint64_t nextArrival = 0;
std::uint64_t frameSerial = 0;
bool frameInProgress = false;

}  // namespace

NodePtr Node::create() {
    return std::make_shared<Node>();
}

Node::Node() = default;

Node::~Node() {
    // Children may outlive us through handles; they must not point back at freed memory.
    for (const NodePtr& child : children_) child->parent_ = nullptr;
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
    // The caller's handle may be the old parent's slot, which the removal below erases.
    const NodePtr keep = child;  // NOLINT(performance-unnecessary-copy-initialization)
    if (keep->parent_ != nullptr) keep->removeFromParent();

    keep->parent_ = this;
    keep->zOrder_ = zOrder;
    keep->arrival_ = ++nextArrival;
    // Arrival stamps only rise, so appending keeps the order unless the new z is lower.
    if (!children_.empty() && children_.back()->zOrder_ > zOrder) childrenDirty_ = true;
    children_.push_back(keep);
    if (running_) keep->setRunningRecursive(true);
}

void Node::removeFromParent() {
    if (parent_ == nullptr) return;
    Node* parent = parent_;
    const std::size_t i = parent->indexOfChild(this);
    if (i < parent->children_.size()) {
        parent->removeChild(parent->children_[i]);
        return;
    }
    parent_ = nullptr;  // not listed by its parent: only the link was left
}

void Node::removeChild(const NodePtr& child) {
    if (!child || child->parent_ != this) return;
    // `child` may name the very slot erased below.
    const NodePtr keep = child;  // NOLINT(performance-unnecessary-copy-initialization)
    const std::size_t i = indexOfChild(keep.get());
    if (i < children_.size()) children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    keep->parent_ = nullptr;
    keep->setRunningRecursive(false);
    keep->stopActionsOfSubtree();
}

void Node::removeAllChildren() {
    std::vector<NodePtr> gone;
    gone.swap(children_);
    childrenDirty_ = false;
    for (const NodePtr& child : gone) {
        child->parent_ = nullptr;
        child->setRunningRecursive(false);
        child->stopActionsOfSubtree();
    }
}

const std::vector<NodePtr>& Node::children() const {
    if (childrenDirty_) sortChildren();
    return children_;
}

namespace {

bool drawnBefore(const Node& a, const Node& b) {
    if (a.zOrder() != b.zOrder()) return a.zOrder() < b.zOrder();
    return a.orderOfArrival() < b.orderOfArrival();
}

}  // namespace

void Node::sortChildren() const {
    // Depth sorting nudges a few children a few places each frame, so the list is nearly in
    // order: an insertion pass costs about one look per child. A list far out of order is handed
    // to std::sort once the pass has moved as much as that would cost. (z, arrival) is a total
    // order, so either way gives the one stable result, without a scratch buffer.
    const std::size_t n = children_.size();
    std::size_t movesLeft = 8 * n + 64;
    for (std::size_t i = 1; i < n; ++i) {
        if (!drawnBefore(*children_[i], *children_[i - 1])) continue;
        NodePtr moving = std::move(children_[i]);
        std::size_t j = i;
        for (; j > 0 && drawnBefore(*moving, *children_[j - 1]); --j)
            children_[j] = std::move(children_[j - 1]);
        children_[j] = std::move(moving);
        const std::size_t moved = i - j;
        if (moved >= movesLeft) {
            std::sort(children_.begin(), children_.end(),
                      [](const NodePtr& a, const NodePtr& b) { return drawnBefore(*a, *b); });
            break;
        }
        movesLeft -= moved;
    }
    childrenDirty_ = false;
}

std::size_t Node::indexOfChild(const Node* child) const {
    if (childrenDirty_) sortChildren();
    // In order, a child is found by its (z, arrival) key.
    const auto it = std::lower_bound(children_.begin(), children_.end(), child,
                                     [](const NodePtr& a, const Node* c) { return drawnBefore(*a, *c); });
    if (it != children_.end() && it->get() == child) return static_cast<std::size_t>(it - children_.begin());
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return i;
    return children_.size();
}

void Node::setZOrder(int z) {
    if (z == zOrder_) return;
    zOrder_ = z;
    if (parent_ != nullptr) parent_->childrenDirty_ = true;
}

void Node::setRunningRecursive(bool running) {
    running_ = running;
    for (const NodePtr& child : children_) child->setRunningRecursive(running);
}

void Node::collectSubtree(std::vector<NodePtr>& out) {
    collectInto(out, weak_from_this().lock());
}

void Node::collectInto(std::vector<NodePtr>& out, const NodePtr& self) {
    if (childrenDirty_) sortChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->collectInto(out, children_[i]);
    if (self) out.push_back(self);
    for (; i < children_.size(); ++i) children_[i]->collectInto(out, children_[i]);
}

void Node::collectFrameWork(std::vector<NodePtr>& updates, std::vector<NodePtr>& stepping) {
    collectWorkInto(updates, stepping, weak_from_this().lock());
}

void Node::collectWorkInto(std::vector<NodePtr>& updates, std::vector<NodePtr>& stepping,
                           const NodePtr& self) {
    if (childrenDirty_) sortChildren();
    // Most nodes are leaves: listed here without a call of their own.
    const auto visit = [&](const NodePtr& child) {
        if (!child->children_.empty()) {
            child->collectWorkInto(updates, stepping, child);
            return;
        }
        if (child->updateScheduled_) updates.push_back(child);
        if (!child->actions_.empty()) stepping.push_back(child);
    };
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) visit(children_[i]);
    if (self) {
        if (updateScheduled_) updates.push_back(self);
        if (!actions_.empty()) stepping.push_back(self);
    }
    for (; i < children_.size(); ++i) visit(children_[i]);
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
    action->start(this);
    actions_.push_back({action, frameSerial});
}

void Node::stopAllActions() {
    // By index, one slot at a time: an action's destructor may run game code that starts others.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!actions_[i].action) continue;
        ActionPtr gone = std::move(actions_[i].action);
        gone->stop();
        keepWhileStepping(i, gone);
    }
    if (!steppingActions_) std::erase_if(actions_, [](const RunningAction& r) { return !r.action; });
}

void Node::stopAction(const ActionPtr& action) {
    if (!action) return;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].action != action) continue;
        ActionPtr gone = std::move(actions_[i].action);
        if (!steppingActions_) actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
        gone->stop();
        keepWhileStepping(i, gone);
        return;
    }
}

std::size_t Node::numberOfRunningActions() const {
    return static_cast<std::size_t>(std::count_if(
        actions_.begin(), actions_.end(), [](const RunningAction& r) { return r.action != nullptr; }));
}

void Node::stopActionsOfSubtree() {
    stopAllActions();
    // By index with the child held, as in stopAllActions: an action's destructor may run game code
    // that changes this list.
    for (std::size_t i = 0; i < children_.size(); ++i) {  // NOLINT(modernize-loop-convert)
        const NodePtr child = children_[i];
        child->stopActionsOfSubtree();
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

void Node::stepActionsHeld(double dt) {
    if (steppingActions_ || actions_.empty()) return;
    steppingActions_ = true;
    bool compact = false;
    const std::size_t count = actions_.size();  // actions started during the walk wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        // Held by its slot, or by stoppedWhileStepping_ once a call-back inside the step stops it.
        Action* const action = actions_[i].action.get();
        if (!action) {
            compact = true;
            continue;
        }
        if (frameInProgress && actions_[i].startFrame == frameSerial) continue;
        steppingIndex_ = i;
        double left = dt;
        const bool finished = action->step(left);
        // A slot stopped during the walk is only emptied, never refilled, until the compaction.
        if (actions_[i].action.get() != action) {
            compact = true;
        } else if (finished) {
            const ActionPtr done = std::move(actions_[i].action);
            action->stop();
            compact = true;
        }
        stoppedWhileStepping_.reset();
    }
    steppingActions_ = false;
    if (compact) std::erase_if(actions_, [](const RunningAction& r) { return !r.action; });
}

void Node::beginActionFrame() {
    ++frameSerial;
    frameInProgress = true;
}

void Node::endActionFrame() {
    frameInProgress = false;
}

}  // namespace engine
