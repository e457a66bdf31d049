#pragma once
// Node, the reference-counted element of the scene tree that owns its children and actions.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.hpp"
#include "engine/geometry.hpp"
#include "engine/inline_list.hpp"

namespace engine {

class Action;
class Node;
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

enum class BlendMode { normal, additive };
enum class Filter { smooth, nearest };

// A node of the scene tree. Nodes are reference counted: a parent holds its children, game
// fields hold handles (NodePtr), so a node removed by one path and still named by a field is
// only detached, never freed under a pointer.
//
// Children are kept ordered by z-order, then by insertion, as they are added and as their z-orders
// change: nothing is re-sorted per frame, and a child leaves its parent in constant time. Removing
// a node from its parent stops its actions and those of all its descendants. Tree changes made
// while the director walks the tree (from an action call-back or an update) are safe: the walk
// works on a snapshot.
class Node : public std::enable_shared_from_this<Node> {
  public:
    static NodePtr create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // What the node is, for the dump and debugging ("Node", "Sprite", "Label", "Scene", "Layer").
    virtual const char* typeName() const { return "Node"; }

    // ---- tree ----
    void addChild(const NodePtr& child);
    void addChild(const NodePtr& child, int zOrder);
    // Detaches the node, stops its actions and those of its descendants. Safe on a node without parent.
    void removeFromParent();
    void removeChild(const NodePtr& child);
    void removeAllChildren();
    Node* parent() const { return parent_; }
    // In drawing order: z-order, then insertion. The list is made when asked for after a change.
    const std::vector<NodePtr>& children() const;
    std::size_t childCount() const { return childCount_; }
    // True while the node is part of the running scene's tree (its actions and updates run).
    bool isRunning() const { return running_; }

    // ---- transform and look ----
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) {
        position_ = p;
        ++positionChanges_;
    }
    void setPosition(float x, float y) { setPosition({x, y}); }
    // Rises whenever any node is placed: positions copied at one count are still every node's own
    // while the count is the same.
    static std::uint64_t positionChanges() { return positionChanges_; }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a) { anchor_ = a; }
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s) { contentSize_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // Degrees, positive = clockwise on screen.
    float rotation() const { return rotation_; }
    void setRotation(float deg) { rotation_ = deg; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Visible itself and every ancestor visible.
    bool isShown() const;
    std::uint8_t opacity() const { return opacity_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    Color3 color() const { return color_; }
    void setColor(Color3 c) { color_ = c; }
    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode b) { blend_ = b; }
    Filter filter() const { return filter_; }
    void setFilter(Filter f) { filter_ = f; }
    int zOrder() const { return zOrder_; }
    // Moves the node to its new place among its parent's children at once.
    void setZOrder(int z);
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // The node's box in its parent's space: position − anchor × scaled content size, scaled size.
    // Rotation is not taken into account (the game hit-tests unrotated boxes).
    Rect boundingBox() const;

    // ---- actions ----
    // Starts the action now; the first step happens in the next frame's action pass.
    void runAction(const ActionPtr& action);
    void stopAllActions();
    void stopAction(const ActionPtr& action);
    std::size_t numberOfRunningActions() const;

    // ---- per-frame update ----
    // Asks the director to call update(dt) every frame while the node is running.
    void scheduleUpdate() {
        updateScheduled_ = true;
        noteWorkChanged();
    }
    void unscheduleUpdate() {
        updateScheduled_ = false;
        noteWorkChanged();
    }
    bool isUpdateScheduled() const { return updateScheduled_; }
    virtual void update(float /*dt*/) {}

    // ---- engine internals (director and actions) ----
    // Advances this node's actions by dt seconds. Call-backs may remove the node, stop its
    // actions or start new ones.
    void stepActions(double dt);
    // The same, for a caller that holds a handle on the node until the step is over (the
    // director's walk): the node needs no handle of its own then.
    void stepActionsHeld(double dt) {
        if (!stepsOnQuickly(dt)) stepActionsFully(dt);
    }
    // A hint that stepActions will soon be called: starts loading what it reads.
    void prefetchActions() const {
        __builtin_prefetch(this);
        if (!actions_.empty()) __builtin_prefetch(actions_.front().action.get());
    }
    // The same a level further down the first action's active parts, once the levels above it
    // were fetched: the composites of a unit's cycle nest three deep.
    void prefetchActiveParts(int depth) const {
        if (actions_.empty()) return;
        const Action* part = actions_.front().action.get();
        for (int level = 0; level < depth && part != nullptr; ++level) part = part->activePart();
        if (part != nullptr) __builtin_prefetch(part);
    }
    // Marks this node and its subtree as part of the running tree (or not).
    void setRunningRecursive(bool running);
    // Appends this node and its descendants, in drawing order, to out.
    void collectSubtree(std::vector<NodePtr>& out);
    // The frame's work in this subtree, in drawing order: the nodes with an update scheduled and
    // the nodes with actions. Nodes with neither are not listed: whatever is scheduled or started
    // during the frame first runs in the next one anyway. Each node keeps the children that have
    // work (or descendants with work) in a list of their own, so the walk visits nothing else.
    // A listed node is held until releaseFrameWork: one removed during the frame dies after it.
    // `lastStepping`, the previous frame's list (its nodes may be gone: it is only read, never
    // followed), tells which nodes the walk will visit next, and they are fetched ahead: a linked
    // walk otherwise waits for each node before it learns the next.
    void collectFrameWork(std::vector<Node*>& updates, std::vector<Node*>& stepping,
                          const std::vector<Node*>* lastStepping = nullptr);
    static void releaseFrameWork(std::vector<Node*>& updates, std::vector<Node*>& stepping);
    // Waiting costs nothing. A node whose actions only wait (a wait, the time between two cells
    // of an animation) is parked, in timers its tree's root keeps, until the frame one of them
    // next acts: it is neither walked nor stepped meanwhile, and catches up on the time that
    // passed, bit for bit, when it wakes (on time, or early: an action started or stopped on it).
    //
    // A frame of dt begins for the tree under this root: parked nodes whose next act falls in
    // it (all of them, when dt is not the one they were parked with) rejoin the frame's work.
    void beginTreeFrame(double dt);
    // The frame begun for this tree does no work after all (the game went to the background).
    void cancelTreeFrame();
    // While a root is set, the director's action pass over its tree parks the nodes that only
    // wait; stepped by anything else, nothing is parked.
    static void setParkingRoot(Node* root);
    // Insertion stamp that orders equal z-orders.
    std::uint64_t orderOfArrival() const { return arrival_; }
    // Stops the actions of this node and of all its descendants (a removed node, a released scene).
    void stopActionsOfSubtree();
    // The director brackets each frame's work with these. An action started inside a frame (by
    // input, an update or a call-back) takes its first step in the next frame, so every timer
    // counts from the frame after the one that set it.
    static void beginActionFrame();
    static void endActionFrame();

  private:
    struct RunningAction {
        ActionPtr action;  // null once stopped during a step; compacted after the step
        std::uint64_t startFrame = 0;
        // The innermost part the action hands its whole step to (the action itself when none),
        // while leavesFor_ says it is known: an interval (or a spawn of them) there that does not
        // end in a frame is all of that frame's step, taken without the composites above it.
        Action* leaf = nullptr;
    };
    // The children of one z-order, first and last in drawing order. A parent keeps one per
    // z-order its children have had, sorted by z: a child finds its place by a search among the
    // runs and a walk among equals only.
    struct ZRun {
        int z;
        Node* first;
        Node* last;
    };

    // Links `child` (already owned, parent_ set) into the drawing order at its (z, arrival) place.
    void linkChild(Node* child);
    void unlinkChild(Node* child);
    // The run of the child's z-order, made when there is none; the child is not in it yet.
    std::vector<ZRun>::iterator runMadeFor(Node* child);
    // Takes the child out of its z-order's run (first and last), not out of the drawing order.
    void leaveRun(Node* child);
    // Whether the node's place in the drawing order stays the same at z-order z.
    bool staysBetweenNeighbours(int z) const;
    // Gives a child that stays between the same neighbours the z-order z.
    void moveToRunInPlace(Node* child, int z);
    // The run of z-order z (or where it would go), looked for from `hint` outwards.
    std::vector<ZRun>::iterator runOf(int z, std::size_t hint);
    // The slower paths of the two, apart so that the common one stays short: the search when
    // the guess from the hint misses, and a new run of z-order z made at `at`.
    [[gnu::noinline]] std::vector<ZRun>::iterator runSearched(int z, std::size_t hint);
    [[gnu::noinline]] std::vector<ZRun>::iterator newRun(int z, std::vector<ZRun>::iterator at);
    // Detaches a listed child: unlinks it, drops the parent's hold on it (returned to the caller,
    // who releases it once the child's subtree is stopped).
    NodePtr detachChild(Node* child);
    void childrenChanged() const;
    // Called with an action just taken out of slot `slot` and stopped: the one being stepped is
    // kept alive until its step returns.
    void keepWhileStepping(std::size_t slot, ActionPtr& stopped);
    void collectInto(std::vector<NodePtr>& out, const NodePtr& self);

    void collectWorkInto(std::vector<Node*>& updates, std::vector<Node*>& stepping);
    // Whether the node has work of its own changed (actions, a scheduled update): follows it
    // into the parent's list of children with work, and up the tree.
    void noteWorkChanged();
    void syncWorkLink();
    void linkWork(Node* child);
    void unlinkWork(Node* child);
    // Drops a hold on a node, or keeps it to the end of the frame when the frame listed it.
    static void releaseHold(NodePtr&& hold);

    struct ParkedNodes;
    ParkedNodes& parkedNodes();
    void parkIfIdle(double dt);
    // The frame of most nodes in the director's walk, taken where the walk is: one action, its
    // innermost part known and going on past the frame, which needs none of the bookkeeping of
    // a step that may end, call back, start or stop. False, with nothing done, for any other.
    [[gnu::always_inline]] bool stepsOnQuickly(double dt) {
        if (actions_.size() != 1 || parkedIn_ != nullptr || steppingActions_ || !leavesKnown()) return false;
        const RunningAction& r = actions_[0];
        if (r.startFrame == frameSerial_ && frameInProgress_) return false;
        Action* const leaf = r.leaf;
        double left = dt;
        if (leaf->target() != this || !leaf->stepWithoutEnding(left)) return false;
        afterStep(dt);
        return true;
    }
    // After a step in the director's walk of a node not parked: it is asked whether it idles,
    // unless its sole action said it stays busy for this frame.
    [[gnu::always_inline]] void afterStep(double dt) {
        if (parkingRoot_ == nullptr) return;
        if (busySteps_ > 0)
            --busySteps_;
        else
            parkIfIdle(dt);
    }
    void stepActionsFully(double dt);
    // Steps the action of slot i (leaf: its innermost part, when known) by dt; true when the slot
    // was emptied, by its end or by a call-back that stopped it.
    [[gnu::always_inline]] inline bool stepSlot(std::size_t i, Action* action, Action* leaf, double dt);
    void parkIfAllIdle(double dt);
    // Parks the node for `frames` frames of dt.
    void park(std::uint32_t frames, double dt);
    friend void noteActionStarted(Node* target);
    bool leavesKnown() const { return leavesFor_ == Action::rebinds(); }
    void findLeaves();
    // Takes the node out of the timers it is parked in, caught up on the frames that passed.
    void unpark();
    void unparkAllInTree();

    // What every frame reads, kept together at the front: the walk and the step of a node touch
    // little else of it.
    bool running_ = false;
    bool updateScheduled_ = false;
    bool steppingActions_ = false;
    bool ownWork_ = false;
    bool stepsActions_ = false;  // has actions and is not parked; follows noteWorkChanged
    bool inWorkList_ = false;    // listed among the parent's children with work
    mutable bool childListStale_ = false;
    int zOrder_ = 0;
    // Steps of the director's pass left before its sole action is asked again whether it idles.
    std::uint32_t busySteps_ = 0;
    // The frame listing the node was last in: it is held while that listing is the current one.
    std::uint64_t listedIn_ = 0;
    // The children with work of their own or below them, in drawing order.
    Node* firstWork_ = nullptr;
    Node* nextWork_ = nullptr;
    ParkedNodes* parkedIn_ = nullptr;
    // The count of rebound actions the leaves of the running actions were found at; 0: not known.
    std::uint64_t leavesFor_ = 0;
    // Most nodes run one or two actions at a time.
    InlineList<RunningAction, 2> actions_;
    // What the moves, fades and cells of a step change, next to the actions that change them.
    Vec2 position_;
    std::uint8_t opacity_ = 255;
    Size contentSize_;
    // While the actions step: the slot being stepped, and that action once a call-back inside its
    // step stopped it (it is released when its step returns, never under its own feet).
    std::size_t steppingIndex_ = 0;
    ActionPtr stoppedWhileStepping_;
    Node* lastWork_ = nullptr;
    Node* prevWork_ = nullptr;
    // The children in drawing order, linked through their siblings; each is held by its own
    // heldByParent_ while it has a parent. The arrival, which orders equal z-orders, lies beside
    // the links the search for a child's place follows.
    Node* prevSibling_ = nullptr;
    Node* nextSibling_ = nullptr;
    std::uint64_t arrival_ = 0;
    std::size_t runHint_ = 0;  // where the node's z-order run was last found in its parent
    Node* firstChild_ = nullptr;
    Node* lastChild_ = nullptr;
    Node* parent_ = nullptr;
    NodePtr heldByParent_;
    std::size_t childCount_ = 0;
    std::vector<ZRun> zRuns_;
    // Parking: the timers the node waits in (parkedIn_, above), its neighbours in their slot, the
    // tree frame it was parked in and the one it acts in next. A root keeps the timers of its tree.
    Node* prevParked_ = nullptr;
    Node* nextParked_ = nullptr;
    std::uint64_t parkedAt_ = 0;
    std::uint64_t wakeAt_ = 0;
    std::unique_ptr<ParkedNodes> parked_;
    // What children() hands out, made on demand; emptied on every change so that it never keeps
    // a removed child alive.
    mutable std::vector<NodePtr> childList_;

    inline static std::uint64_t positionChanges_ = 0;
    // The director's frames: counted, whether one is under way (what starts in it first steps
    // in the next), and the root whose walk parks idle nodes while it runs.
    inline static std::uint64_t frameSerial_ = 0;
    inline static bool frameInProgress_ = false;
    inline static Node* parkingRoot_ = nullptr;
    Vec2 anchor_{0.5f, 0.5f};
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool flipX_ = false;
    bool flipY_ = false;
    bool visible_ = true;
    Color3 color_;
    BlendMode blend_ = BlendMode::normal;
    Filter filter_ = Filter::smooth;
    int tag_ = 0;
};

}  // namespace engine
