// CycleProgram: a cycle's steps played flat must give, frame for frame and bit for bit, what the
// engine's own actions give; parked and woken, it must come out where stepping would have left it.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions.hpp"
#include "engine/sprite.hpp"
#include "units/cycle_program.hpp"

namespace {
namespace cycle_program_test {

using unit_attack::CellList;
using unit_attack::CycleProgram;

const std::string kSheet = "unit_3_1_3.png";
const std::string kOther = "unit_3_1_4.png";
const engine::PictureName kSheetPicture(kSheet);
const engine::PictureName kOtherPicture(kOther);
const std::string kWhole = "u_attack_5_1.png";
const engine::Rect kCells[] = {{0, 0, 64, 64}, {64, 0, 64, 64}, {128, 0, 64, 64}, {64, 64, 64, 64}};

// Everything a step can change on its sprite, compared as bits.
struct Look {
    float x, y, rotation;
    bool visible, flipX;
    std::string file;
    engine::Rect rect;

    static Look of(const engine::Sprite& s) {
        return {s.position().x, s.position().y, s.rotation(),   s.isVisible(),
                s.flipX(),      s.file(),       s.textureRect()};
    }
    bool operator==(const Look& o) const {
        return std::memcmp(&x, &o.x, sizeof x) == 0 && std::memcmp(&y, &o.y, sizeof y) == 0 &&
               std::memcmp(&rotation, &o.rotation, sizeof rotation) == 0 && visible == o.visible &&
               flipX == o.flipX && file == o.file && rect == o.rect;
    }
};

void PrintTo(const Look& l, std::ostream* os) {
    *os << "(" << l.x << ", " << l.y << ") rot " << l.rotation << (l.visible ? " shown " : " hidden ")
        << l.file << " @" << l.rect.origin.x << "," << l.rect.origin.y;
}

// One cycle-like timeline, made once with the engine's actions and once as a program. Speed
// factors that are not powers of two give the uneven durations the game's cycles have.
struct Timeline {
    double s;  // the speed factor the durations are divided by
    bool loopForever;

    engine::ActionPtr engineActions() const {
        std::vector<engine::AnimationFrame> frames;
        for (int i = 0; i < 3; ++i) frames.push_back({kSheet, kCells[i]});
        frames.push_back({kOther, kCells[3]});
        std::vector<engine::AnimationFrame> two = {{kSheet, kCells[0]}, {kSheet, kCells[1]}};
        std::vector<engine::ActionPtr> steps = {
            engine::wait(2.5 / s),
            engine::animate(frames, 0.1 / s),
            engine::jumpTo(0.5 / s, {210, 480}, 128, 1),
            engine::hide(),
            engine::place({20, 30}),
            engine::flipX(true),
            engine::show(),
            engine::moveBy(0, {-16, -12}),
            engine::rotateTo(0, 24),
            engine::moveBy(0.2 / s, {160, -128}),
            engine::spawn({engine::animate(two, 0.1 / s), engine::jumpBy(0.5 / s, {0, 0}, 64, 1),
                           engine::sequence({engine::wait(0.12 / s), engine::moveTo(0.3 / s, {300, 200})})}),
            engine::repeat(engine::animate(two, 0.1 / s), 3),
            engine::wait(0.5 * 0.731 / s),
        };
        if (loopForever) steps.push_back(engine::repeatForever(engine::animate(frames, 0.1 / s)));
        return engine::sequence(std::move(steps));
    }

    void program(CycleProgram& p) const {
        const CellList cells{&kSheetPicture, kCells, 4, &kOtherPicture, 3};
        const CellList two{&kSheetPicture, kCells, 2};
        std::vector<CycleProgram::Step> steps = {
            p.wait(2.5 / s),
            p.animate(cells, 0.1 / s),
            p.jump(0.5 / s, {210, 480}, 128, false),
            p.hide(),
            p.place({20, 30}),
            p.flipX(true),
            p.show(),
            p.moveBy(0, {-16, -12}),
            p.rotateTo(0, 24),
            p.moveBy(0.2 / s, {160, -128}),
        };
        const int pose = p.animate(two, 0.1 / s);
        const int hop = p.jump(0.5 / s, {0, 0}, 64, true);
        const int slide = p.sequence({p.wait(0.12 / s), p.moveTo(0.3 / s, {300, 200})});
        steps.push_back(p.spawn({pose, hop, slide}));
        steps.push_back(p.repeat(p.animate(two, 0.1 / s), 3));
        steps.push_back(p.wait(0.5 * 0.731 / s));
        if (loopForever) steps.push_back(p.repeat(p.animate(cells, 0.1 / s), -1));
        p.sequence(steps.data(), static_cast<int>(steps.size()));
    }
};

engine::SpritePtr startSprite() {
    auto sprite = engine::Sprite::create(kWhole);
    sprite->setPosition(480, 333);
    return sprite;
}

// A timeline twice, both started: as the engine's actions on one sprite, as a program on another.
struct Twins {
    explicit Twins(const Timeline& timeline)
        : actions(timeline.engineActions()), program(std::make_shared<CycleProgram>()) {
        program->reset({}, {});
        timeline.program(*program);
        actions->start(reference.get());
        program->start(flat.get());
    }
    engine::SpritePtr reference = startSprite();
    engine::SpritePtr flat = startSprite();
    engine::ActionPtr actions;
    std::shared_ptr<CycleProgram> program;
};

class CycleProgramTest : public ::testing::TestWithParam<Timeline> {};

INSTANTIATE_TEST_SUITE_P(Speeds, CycleProgramTest,
                         ::testing::Values(Timeline{1.0, false}, Timeline{2.0, false}, Timeline{1.37, true},
                                           Timeline{0.61, true}));

TEST_P(CycleProgramTest, PlaysTheEngineActionsFrameForFrame) {
    // Even frames, a run of uneven ones such as a slow machine's, and frames that now and then
    // take time back (a cell shown may have to give way to the one before).
    enum class Frames { even, uneven, backwards };
    for (const Frames frames : {Frames::even, Frames::uneven, Frames::backwards}) {
        SCOPED_TRACE(frames == Frames::even     ? "1/60 s frames"
                     : frames == Frames::uneven ? "uneven frames"
                                                : "backwards");
        Twins twins(GetParam());
        auto& [reference, flat, actions, program] = twins;

        bool referenceDone = false, flatDone = false;
        for (int f = 0; f < 900 && !(referenceDone && flatDone); ++f) {
            double dt = 1.0 / 60;
            if (frames == Frames::uneven) dt = f % 7 == 3 ? 0.051 : 1.0 / (45 + f % 31);
            if (frames == Frames::backwards && f % 9 == 4) dt = -0.035;
            double left = dt, flatLeft = dt;
            if (!referenceDone) referenceDone = actions->step(left);
            if (!flatDone) flatDone = program->step(flatLeft);
            ASSERT_EQ(flatDone, referenceDone) << "frame " << f;
            ASSERT_EQ(Look::of(*flat), Look::of(*reference)) << "frame " << f;
            ASSERT_EQ(std::memcmp(&left, &flatLeft, sizeof left), 0) << "frame " << f;
        }
        EXPECT_EQ(referenceDone, !GetParam().loopForever);
    }
}

TEST_P(CycleProgramTest, StartedAgainItPlaysFromTheStart) {
    // Started again in the middle of a wait, of a jump, of cells and of the spawn, with and
    // without being stopped first: nothing of the run before may carry over.
    Twins twins(GetParam());
    auto& [reference, flat, actions, program] = twins;
    int f = 0;
    for (const int restartAt : {50, 100, 130, 170, 240, 290, 330}) {
        for (; f < restartAt; ++f) {
            double left = 1.0 / 60, flatLeft = left;
            const bool done = actions->step(left);
            ASSERT_EQ(program->step(flatLeft), done) << "frame " << f;
            ASSERT_EQ(Look::of(*flat), Look::of(*reference)) << "frame " << f;
        }
        if (restartAt % 20 == 0) {
            actions->stop();
            program->stop();
        }
        actions->start(reference.get());
        program->start(flat.get());
        f = 0;
    }
    for (; f < 900; ++f) {
        double left = 1.0 / 60, flatLeft = left;
        const bool done = actions->step(left);
        ASSERT_EQ(program->step(flatLeft), done) << "frame " << f;
        ASSERT_EQ(Look::of(*flat), Look::of(*reference)) << "frame " << f;
        ASSERT_EQ(std::memcmp(&left, &flatLeft, sizeof left), 0) << "frame " << f;
        if (done) break;
    }
}

TEST_P(CycleProgramTest, CountsTheIdleFramesTheEngineActionsCount) {
    // Asked at every frame, for the frame being played and for others: an answer kept from an
    // earlier step, or from another frame length, would show.
    Twins twins(GetParam());
    auto& [reference, flat, actions, program] = twins;
    const double asked[] = {1.0 / 60, 1.0 / 240, 1.0 / 480, 0.05, 1.5, 0, -1.0 / 60};
    bool done = false;
    for (int f = 0; f < 900 && !done; ++f) {
        for (const double dt : asked) {
            // A wait is counted a frame or two short (see idleOf): no more apart than that.
            const std::uint32_t counted = program->idleFrames(dt), engineCount = actions->idleFrames(dt);
            ASSERT_LE(counted, engineCount) << "frame " << f << ", dt " << dt;
            ASSERT_LE(engineCount, counted + 2) << "frame " << f << ", dt " << dt;
        }
        double left = 1.0 / 60, flatLeft = left;
        done = actions->step(left);
        ASSERT_EQ(program->step(flatLeft), done) << "frame " << f;
    }
}

TEST_P(CycleProgramTest, ParkedAndWokenItEndsWhereSteppingWould) {
    constexpr double dt = 1.0 / 60;
    auto stepped = startSprite();
    auto parked = startSprite();
    auto each = std::make_shared<CycleProgram>();
    auto skipping = std::make_shared<CycleProgram>();
    for (auto* p : {each.get(), skipping.get()}) {
        p->reset({}, {});
        GetParam().program(*p);
    }
    each->start(stepped.get());
    skipping->start(parked.get());

    int skipped = 0;
    for (int f = 0; f < 900;) {
        // The parked one sleeps through every frame it says it would spend idle, then acts.
        const std::uint32_t idle = skipping->idleFrames(dt);
        Look before = Look::of(*stepped);
        for (std::uint32_t k = 0; k < idle; ++k) {
            double left = dt;
            ASSERT_FALSE(each->step(left)) << "an idle frame ended the program";
            ASSERT_EQ(Look::of(*stepped), before) << "an idle frame changed the sprite";
            ASSERT_EQ(left, 0.0);
        }
        skipping->skipIdleFrames(idle, dt);
        skipped += static_cast<int>(idle);
        double a = dt, b = dt;
        const bool eachDone = each->step(a);
        const bool skipDone = skipping->step(b);
        f += static_cast<int>(idle) + 1;
        ASSERT_EQ(skipDone, eachDone) << "frame " << f;
        ASSERT_EQ(Look::of(*parked), Look::of(*stepped)) << "frame " << f;
        if (eachDone) break;
    }
    EXPECT_GT(skipped, 60);  // the waits were slept through, not stepped
}

TEST(CycleProgram, KeepsItsStepsAsItGrows) {
    // Far more steps than a cycle has: the first ones must survive the program's growing.
    auto reference = startSprite();
    auto flat = startSprite();
    std::vector<engine::ActionPtr> moves;
    auto program = std::make_shared<CycleProgram>();
    program->reset({}, {});
    std::vector<CycleProgram::Step> steps;
    for (int i = 0; i < 150; ++i) {
        const engine::Vec2 by{static_cast<float>(i % 7) - 3, static_cast<float>(i % 5) - 2};
        moves.push_back(engine::moveBy(0.05 + 0.01 * (i % 4), by));
        steps.push_back(program->moveBy(0.05 + 0.01 * (i % 4), by));
    }
    const engine::ActionPtr actions = engine::sequence(std::move(moves));
    program->sequence(steps.data(), static_cast<int>(steps.size()));
    actions->start(reference.get());
    program->start(flat.get());
    bool done = false;
    for (int f = 0; f < 1000 && !done; ++f) {
        double left = 1.0 / 60, flatLeft = left;
        done = actions->step(left);
        ASSERT_EQ(program->step(flatLeft), done) << "frame " << f;
        ASSERT_EQ(Look::of(*flat), Look::of(*reference)) << "frame " << f;
    }
    EXPECT_TRUE(done);
}

}  // namespace cycle_program_test
}  // namespace
