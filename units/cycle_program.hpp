#pragma once
// CycleProgram: one sprite's part of a unit's attack cycle as plain steps, rebuilt in place.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>

#include "engine/action.hpp"
#include "engine/geometry.hpp"
#include "engine/picture_name.hpp"
#include "field/battle_field.hpp"

namespace engine {
class Sprite;
}

namespace unit_attack {

// Cells shown in order: cut-outs of one picture, the last ones of another from `tailFrom` on
// when tailFile is given (the look-around ends on the resting sheet). The names are interned
// handles made once for the run: a cell change compares an address.
struct CellList {
    const engine::PictureName* file;
    const engine::Rect* rects;
    int count;
    const engine::PictureName* tailFile = nullptr;
    int tailFrom = 0;
};

// What a call-back step of a cycle does, on the field it belongs to.
enum class Deed : std::uint8_t {
    dropBuki,       // the slot's weapon is put away
    hit,            // the hit sound, and `amount` queued at the slot's effect
    releaseBuki,    // the sprite running the step leaves the field, and the slot's weapon field
    releaseEffect,  // ... or effect field if it still names it
    sound,          // a sound of its own, the field or not
    nextCycle,      // the unit's next cycle
    showBuki,       // the cycle's weapon shows
};

// The steps of one sprite's part of an attack cycle: waits, moves, hops, cells and call-backs,
// in sequences, spawns and repeats. A cycle's steps are the engine's actions laid out flat, and
// stepped with the very sums those actions make, so a cycle plays to the same floats and frames;
// the program is emptied and filled again for every cycle, so a cycle costs no allocation once
// its slot has played one like it.
//
// Steps are made children first; each maker returns the step's number for its parent, and the
// last step made is the root. A program holds at most 32,767 steps.
class alignas(64) CycleProgram final : public engine::Action {
  public:
    using Step = int;

    // Empties the program for a new cycle of the unit `id` on `field`.
    void reset(const std::weak_ptr<BattleField>& field, UnitId id);

    Step wait(double seconds);
    Step animate(CellList cells, double delay);
    Step jump(double seconds, engine::Vec2 to, float height, bool relative);
    Step moveTo(double seconds, engine::Vec2 to);
    Step moveBy(double seconds, engine::Vec2 delta);
    Step rotateTo(double seconds, float degrees);
    Step show();
    Step hide();
    Step place(engine::Vec2 p);
    Step flipX(bool flip);
    // The whole picture, or a cut-out of it.
    Step picture(const std::string& file);
    Step picture(const engine::PictureName& file, engine::Rect cutOut);
    Step deed(Deed d, std::int64_t amount = 0, const char* sound = nullptr);
    Step sequence(const Step* steps, int count);
    Step sequence(std::initializer_list<Step> steps) {
        return sequence(steps.begin(), static_cast<int>(steps.size()));
    }
    Step spawn(std::initializer_list<Step> steps);
    // times < 0: forever.
    Step repeat(Step inner, int times);
    // The weapon the showBuki step shows.
    void setBuki(const std::shared_ptr<engine::Sprite>& buki) { buki_ = buki; }

    // ---- engine::Action ----
    void start(engine::Node* target) override;
    void stop() override;
    bool step(double& dt) override;
    // The frame of a running wait, move or animation that does not end it (most frames of a
    // cycle): taken from what the program keeps of that step, the tree above it is not walked.
    bool goesOnPast(double dt) const override;
    bool stepWithoutEnding(double& dt) override;
    double duration() const override;
    std::uint32_t idleFrames(double dt) const override;
    void skipIdleFrames(std::uint32_t frames, double dt) override;
    std::uint32_t busyFrames(double dt) const override;

  private:
    // The timed kinds come first, up to rotateTo (isInterval).
    enum class Kind : std::uint8_t {
        wait,
        animate,
        jump,
        moveTo,
        moveBy,
        rotateTo,
        show,
        hide,
        place,
        flipX,
        picture,
        cutOut,
        deed,
        sequence,
        spawn,
        repeat,
    };
    // One step in a cache line: what each kind needs shares the payload.
    struct Parts {
        int first;   // sequence, spawn: the first part (the others follow through `next`); repeat: the inner
                     // step
        int count;   // repeat: times (< 0: forever)
        int at;      // repeat: rounds done
        int active;  // sequence: the running part, -1 once all have run
    };
    struct Cells {
        const engine::PictureName* file;
        const engine::Rect* rects;
        const engine::PictureName* tailFile;
        double delay;
        int count;
        int tailFrom;
    };
    struct Move {
        float toX, toY;  // jump target or delta, move end or delta, place point
        float fromX, fromY;
        // From the start to the end, as the engine's moves take it (a jump's y: the plain delta).
        float spanX, spanY;
        double arc;  // jump: four times the height
    };
    struct Turn {
        float to, from, span;
    };
    struct Picture {
        const std::string* file;
    };
    struct CutOut {
        const engine::PictureName* file;
        float x, y, width, height;
    };
    struct Call {
        std::int64_t amount;
        const char* sound;
    };
    union Payload {
        Parts parts;
        Cells cells;
        Move move;
        Turn turn;
        Picture picture;
        CutOut cutOut;
        Call call;
    };
    struct alignas(64) Op {
        // Made by hand, so a new step is not zeroed first: the payload is filled by its maker.
        Op() {}  // NOLINT(modernize-use-equals-default)
        Kind kind = Kind::wait;
        Deed deed = Deed::hit;
        bool flag : 1 = false;      // jump: relative; flipX: the flip
        bool done : 1 = false;      // an instant step: it has run
        bool partDone : 1 = false;  // a spawn's part: it has finished
        std::int16_t shown = -1;    // animate: the cell shown
        // The part after this one in its sequence or spawn, -1 for the last: moving on reads the
        // step just finished, nothing else. A step is part of one composite only.
        std::int16_t next = -1;
        double duration = 0;
        double elapsed = 0;
        Payload p;
    };
    static_assert(sizeof(Op) == 64);

    // A new step of the kind, the root for now.
    Op& append(Kind kind);
    [[gnu::noinline]] void grow();
    static constexpr int kFirstCapacity = 32;
    // A frame the leaf goes on past: true once taken.
    [[gnu::always_inline]] inline bool goOn(double& dt);
    // The step through the tree of composites, for frames in which a step ends or starts.
    [[gnu::noinline]] bool stepThrough(double& dt);
    bool stepTree(double& dt);
    // Finds the step every frame goes to while it runs: the running wait, move or animation
    // below nothing but sequences and repeats, if that is what runs.
    void findLeaf();
    // Hands the leaf's time back to its step. Without a leaf, the rest is as this leaves it.
    void forgetLeaf() {
        if (leaf_ == nullptr) return;
        leaf_->elapsed = elapsed_;
        leaf_ = nullptr;
        after_ = nullptr;
        elapsed_ = 0;
        duration_ = -std::numeric_limits<double>::infinity();
        parkedFrom_ = std::numeric_limits<double>::infinity();
    }
    // The latest elapsed time at which the animation op still shows the cell it shows at its
    // elapsed time now; -infinity when that is not known.
    [[gnu::always_inline]] inline double shownCellUntil(const Op& op) const;
    // The leaf's frame once its time has moved on past its cell: the cell shown, the move
    // made. True.
    [[gnu::noinline]] bool leafActs();
    [[gnu::noinline]] bool showCell(Op& op);
    [[gnu::noinline]] bool jumpPastATurn(Op& op);
    static bool isInterval(const Op& op) { return op.kind <= Kind::rotateTo; }
    // The steps that run once and are done: from show to deed.
    static bool isInstant(const Op& op) { return op.kind >= Kind::show && op.kind <= Kind::deed; }
    // Links the parts through `next`; the first one's number.
    int chain(const Step* steps, int count);
    void startOp(int i);
    // startOp, with a wait's or an instant step's start made in place.
    [[gnu::always_inline]] inline void startPlainOp(int i);
    bool stepOp(int i, double& dt);
    // The engine's IntervalAction::step on op i; update() follows for what it moves. Both are
    // inlined into the tree's steps: every frame in which a step ends runs through them.
    [[gnu::always_inline]] inline bool stepInterval(int i, double& dt);
    [[gnu::always_inline]] inline void update(Op& op, double t);
    [[gnu::always_inline]] inline void updateCells(Op& op);
    // A move's place at t, with f the jump's place in its arc.
    [[gnu::always_inline]] inline void placeTarget(Op& op, double t, double f);
    void runInstant(int i);
    void runDeed(Deed d, std::int64_t amount, const char* sound);
    double durationOf(int i) const;
    std::uint32_t idleOf(const Op& op, double dt) const;
    // A wait's or an animation's idle frames from `elapsed` on (0 for any other step).
    std::uint32_t idleOfClock(const Op& op, double elapsed, double dt) const;
    [[gnu::always_inline]] static inline std::uint32_t idleOfWait(double duration, double elapsed, double dt);
    // An animation whose cells change too often to be worth parking (or a frame of no time).
    [[gnu::always_inline]] inline bool cellsTooQuickToPark(const Op& op, double dt) const;
    void skipOf(int i, std::uint32_t frames, double dt);
    std::uint32_t busyOf(int i, double dt) const;
    [[gnu::always_inline]] static inline int cellAt(const Op& op, double elapsed);
    static engine::Vec2 moveTarget(const Op& op) { return {op.p.move.toX, op.p.move.toY}; }

    // What every frame reads first, kept in the program's first cache line (the one the director
    // fetches ahead): the clock of the running step a frame goes to (the leaf), and what its
    // frames can be answered with before the step is read. The frame of a wait or of a cell
    // that stays reads nothing else; a move reads its step.
    //
    // The leaf's elapsed time is kept here while it runs (its step's own is handed back before
    // anything else reads it), and its duration: -infinity when there is no leaf.
    double elapsed_ = 0;
    double duration_ = -std::numeric_limits<double>::infinity();
    // The leaf's frame does nothing but move its clock while the elapsed time is at most this:
    // +infinity for a wait, the last time of the cell shown for an animation, -infinity for a move.
    double cellUntil_ = -std::numeric_limits<double>::infinity();
    // idleFrames(dt) is 0 for every dt with kFewestParkedFrames x dt above this: the leaf moves
    // (-infinity) or shows cells faster than parking pays for (its delay); +infinity otherwise.
    double parkedFrom_ = std::numeric_limits<double>::infinity();
    Op* leaf_ = nullptr;
    Op* after_ = nullptr;  // the step after the leaf in its sequence
    Kind leafKind_ = Kind::wait;
    engine::Sprite* sprite_ = nullptr;
    int rootActive_ = -1;
    int root_ = -1;
    bool rootIsSequence_ = false;
    // The steps, in a block kept from cycle to cycle; count_ of them are the program's.
    std::unique_ptr<Op[]> ops_;
    int count_ = 0;
    int capacity_ = 0;
    std::weak_ptr<BattleField> field_;
    UnitId id_{};
    std::weak_ptr<engine::Sprite> buki_;
};

}  // namespace unit_attack
