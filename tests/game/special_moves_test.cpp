// Special moves as a player sees them: the gauge filled by taps, the launch from the gauge bar,
// the cut-in and each class's move frame by frame, its hits on the demon lord, the gauge emptied
// again, and which class plays. Amounts and positions are checked against the game's own seeded
// random sequence.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/trophies_table.hpp"
#include "engine/random.hpp"
#include "game/battle_scene_fixture.hpp"
#include "menus/screen_states.hpp"
#include "units/special_moves.hpp"
#include "units/unit_attack.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace special_moves_test {

constexpr int kFps = 60;

// Rounds to the nearest frame instead of truncating, because times built as 0.5 + 0.2 * i can come
// out a hair under a whole frame. The burst at i = 3 is at 1.1 s, which is frame 66.
int frames(double seconds) {
    return static_cast<int>(std::lround(seconds * kFps));
}

// The kind counts from 1 and the half is 0 for the upper picture, 1 for the lower, so cutin(1, 0)
// gives "cutin_u_1_0.png".
std::string cutin(int kind, int half) {
    std::string name = "cutin_u_";
    name += std::to_string(kind);
    name += '_';
    name += std::to_string(half);
    name += ".png";
    return name;
}

std::string named(const char* prefix, int n) {
    std::string name = prefix;
    name += std::to_string(n);
    return name;
}

// One hit as step() found it in the damage queue. The frame is the one that queued the hit; the
// demon lord's health drops one frame later.
struct Landed {
    int frame;
    std::int32_t kind;
    std::int64_t amount;
    engine::Vec2 pos;
};

struct Heard {
    int frame;
    std::string sound;
    // Compares frame and name together, so std::find and the comparison of whole lists also fail
    // when the right sound plays on the wrong frame.
    bool operator==(const Heard&) const = default;
};

// Runs the scene through step(), which keeps a frame count and logs of hits and sounds. Tests call
// prepare() first, then begin(), then tap() or stepTo(). Frames run in any other way would not be
// counted, and their hits and sounds would be logged under a later frame.
class SpecialMovesTest : public BattleSceneFixture {
  protected:
    static constexpr engine::Vec2 kField{320, 700};

    // A returning player with the charge in the gauge and the classes unlocked, every level of
    // theirs at `level` (the move level at `ougiLevel`).
    void prepare(int charge, std::vector<int> unlocked = {0}, int level = 1, int ougiLevel = 1) {
        prepareReturningPlayer();
        auto& store = engine.store();
        // Clears the adventurer's production level, so class 0 is unlocked only when the list
        // names it. An empty list therefore leaves no class to draw, which the "none" case of
        // ClassPickTest relies on.
        store.setInteger("key_seisan_lv_0", 0);
        for (int c : unlocked) {
            for (const char* family : {"key_seisan_lv_", "key_hp_lv_", "key_power_lv_", "key_hit_lv_"}) {
                std::string key = family;
                key += std::to_string(c);
                store.setInteger(key, level);
            }
            std::string key = "key_ougi_lv_";
            key += std::to_string(c);
            store.setInteger(key, ougiLevel);
        }
        store.setInteger("key_ougi_cnt", charge);
        // A test that stores further keys, such as the demon lord's health, does so after
        // prepare() and flushes again before begin().
        store.flush();
    }

    // The scene with nothing of its own running that draws random numbers or queues hits.
    BattleScene& begin() {
        startScene();
        quietField();
        // The field is quiet by now, but this sprite has actions of its own; it is absent in some
        // scenes, hence the check.
        if (ui->takaraSprite) ui->takaraSprite->stopAllActions();
        engine.audio().takePlayedEffects();
        // Starts reading at the queue's present write position, so hits queued while the scene was
        // starting never reach the log. The line above drops the sounds of the start in the same
        // way.
        seen_ = ui->damages.damageWrite;
        return *ui;
    }

    // Takes the bar's x as its left end and moves right by half the scaled width, which gives a
    // point in the middle of the bar.
    engine::Vec2 onGauge() const {
        const auto& bar = ui->ougiGaugeBg;
        return {bar->position().x + bar->contentSize().width * bar->scaleX() / 2, bar->position().y};
    }

    // Both touch phases go into the same frame, and the tap counts as one step. Right after it,
    // frame_ is the frame that handled the tap, which is why tests read their launch frame there.
    void tap(engine::Vec2 p) {
        engine::InputEvent e;
        e.touch.location = p;
        e.kind = engine::InputEvent::Kind::touchBegan;
        engine.director().pushEvent(e);
        e.kind = engine::InputEvent::Kind::touchEnded;
        engine.director().pushEvent(e);
        step();
    }

    // One frame, recording the hits it queued and the sounds it played.
    void step() {
        runFrames(1);
        ++frame_;
        // Walks the ring from the last slot read up to the write position, wrapping at kSlots. It
        // needs fewer than kSlots hits in a frame: with exactly kSlots the two positions would be
        // equal again and the frame would look empty.
        for (; seen_ != ui->damages.damageWrite; seen_ = (seen_ + 1) % DamageQueue::kSlots) {
            const auto& e = ui->damages[seen_];
            landed.push_back({frame_, e.kind, e.amount, e.pos});
        }
        listen();
    }
    // Separate from step() so that a sound played by a direct call, outside any frame, can be
    // logged under the current count. The meteor's first sound is caught this way at frame 0.
    void listen() {
        for (auto& s : engine.audio().takePlayedEffects()) heard.push_back({frame_, std::move(s)});
    }
    // The target is a count since begin(), not a number of frames to run; a target already reached
    // runs nothing.
    void stepTo(int frame) {
        while (frame_ < frame) step();
    }

    float gaugeLength() const { return ui->ougiGauge->scaleX() * ui->ougiGauge->contentSize().width; }

    int frame_ = 0;
    int seen_ = 0;
    std::vector<Landed> landed;
    std::vector<Heard> heard;
};

// ---- the gauge ----

struct GaugeCase {
    int charge;
    engine::Color3 colour;
    // True only at the full 300: a charge of 299 already has the last colour but no mark yet.
    bool mark;
    friend void PrintTo(const GaugeCase& c, std::ostream* os) { *os << "charge " << c.charge; }
};

class GaugeLookTest : public SpecialMovesTest, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeLookTest, LengthColourAndMarkFollowTheCharge) {
    const GaugeCase& c = GetParam();
    prepare(0);
    begin();
    // Sets the charge directly and redraws, so each look is checked without the taps that would
    // lead to it.
    app.ougi_cnt = c.charge;
    ui->showOugi();
    // The full charge of 300 is 216 long, so 75 gives 54 and 150 gives 108. The tolerance absorbs
    // the float rounding of scale times width.
    EXPECT_NEAR(gaugeLength(), static_cast<float>(c.charge) / 300.0f * 216.0f, 1e-3f);
    EXPECT_NEAR(ui->ougiGauge->scaleY() * ui->ougiGauge->contentSize().height, 30.0f, 1e-4f);
    EXPECT_EQ(ui->ougiGauge->color(), c.colour);
    EXPECT_EQ(ui->ougiMark->isVisible(), c.mark);
}

constexpr engine::Color3 kBlue{0, 0, 255}, kGreen{0, 255, 0}, kOrange{255, 94, 25}, kRed{255, 0, 0};

// A quarter, a half and three quarters exactly already take the next colour.
INSTANTIATE_TEST_SUITE_P(Charges, GaugeLookTest,
                         ::testing::Values(GaugeCase{0, kBlue, false}, GaugeCase{74, kBlue, false},
                                           GaugeCase{75, kGreen, false}, GaugeCase{149, kGreen, false},
                                           GaugeCase{150, kOrange, false}, GaugeCase{224, kOrange, false},
                                           GaugeCase{225, kRed, false}, GaugeCase{299, kRed, false},
                                           GaugeCase{300, kRed, true}),
                         [](const auto& info) { return named("charge_", info.param.charge); });

struct SpeedCase {
    const char* name;
    float speed;
    bool fires;
    friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
};

class GaugeTapTest : public SpecialMovesTest, public ::testing::WithParamInterface<SpeedCase> {};

// Two taps on the bar are needed from 299: the first only adds the last point and leaves the field
// open, the second launches. The tap on the field between them also shows that the charge stops at
// 300.
TEST_P(GaugeTapTest, TheTapAt299FillsTheGaugeAndTheNextTapOnItFiresUnlessTooFast) {
    prepare(299);
    begin();
    ui->speed = GetParam().speed;

    tap(onGauge());
    EXPECT_EQ(app.ougi_cnt, 300);
    EXPECT_EQ(ui->modalKbn, screen_state::field);
    EXPECT_TRUE(ui->ougiMark->isVisible());
    EXPECT_NEAR(gaugeLength(), 216.0f, 1e-3f);

    // A full gauge fires only from its own bar.
    tap(kField);
    EXPECT_EQ(app.ougi_cnt, 300);
    EXPECT_EQ(ui->modalKbn, screen_state::field);

    tap(onGauge());
    if (GetParam().fires) {
        EXPECT_EQ(app.ougi_cnt, 0);
        EXPECT_EQ(ui->modalKbn, screen_state::specialMove);
        ASSERT_NE(ui->cutinUpper, nullptr);
        // Built with the current frame, so both sounds must belong to the very tap that launched,
        // not to one of the earlier taps.
        const Heard select{frame_, "se_select.mp3"}, ougi{frame_, "se_ougi.mp3"};
        EXPECT_NE(std::find(heard.begin(), heard.end(), select), heard.end());
        EXPECT_NE(std::find(heard.begin(), heard.end(), ougi), heard.end());
    } else {
        // At speed 2 the tap is refused without cost: the charge stays full and no cut-in appears.
        EXPECT_EQ(app.ougi_cnt, 300);
        EXPECT_EQ(ui->modalKbn, screen_state::field);
        EXPECT_EQ(ui->cutinUpper, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, GaugeTapTest,
                         ::testing::Values(SpeedCase{"normal", 1.0f, true}, SpeedCase{"at_1_5", 1.5f, true},
                                           SpeedCase{"awakened", 2.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a launch played through ----

TEST_F(SpecialMovesTest, TheAdventurersMoveFromTheTapToItsEndOnExactFrames) {
    // Move level 3 is the first level whose multiplier differs from the base, 11 instead of 10, so
    // the power check below shows that the level is really used.
    prepare(300, {0}, 20, 3);
    begin();
    // Made visible first, so that finding it hidden once the move starts proves that the move hid
    // it.
    ui->takaraSprite->setVisible(true);
    const std::int64_t power = special_moves::getOugi(*battle, 0);
    ASSERT_EQ(power, unit_attack::getDamage(*battle, 0) * 11);
    const engine::Vec2 maou = ui->maouSprite->position();
    const std::int64_t hp = app.maou_hp;
    // A copy of the generator, taken before the tap because the launch itself draws. Replaying it
    // gives the expected numbers only while nothing else in the scene draws, which is what begin()
    // arranges.
    engine::Random expected = engine.random();

    tap(onGauge());
    const int launch = frame_;
    EXPECT_EQ(ui->modalKbn, screen_state::specialMove);
    EXPECT_EQ(app.ougi_cnt, 0);
    // The gauge keeps its full look through the cut-in.
    EXPECT_TRUE(ui->ougiMark->isVisible());
    EXPECT_NEAR(gaugeLength(), 216.0f, 1e-3f);
    EXPECT_EQ(ui->dimOverlay->file(), "pipo-lightburst001.png");
    EXPECT_EQ(ui->cutinUpper->file(), "cutin_u_1_0.png");
    EXPECT_TRUE(ui->cutinUpper->flipX());
    EXPECT_EQ(ui->cutinLower->file(), "cutin_u_1_1.png");
    EXPECT_FALSE(ui->ougiEmblem->isVisible());
    // The trophies of the twelve classes sit at 88 to 99, at index kind + 87, so the adventurer's
    // is 88. It is earned at the launch, before the move has begun.
    EXPECT_EQ(app.jisseki_kbn[88], 1);

    // The emblem is still hidden 11 frames after the launch and appears on the 12th, 0.2 s in.
    // Checking both sides of the change pins the exact frame.
    stepTo(launch + 11);
    EXPECT_FALSE(ui->ougiEmblem->isVisible());
    step();
    EXPECT_TRUE(ui->ougiEmblem->isVisible());
    stepTo(launch + 30);
    EXPECT_EQ(ui->cutinUpper->position(), (engine::Vec2{320, 700}));
    EXPECT_EQ(ui->cutinLower->position(), (engine::Vec2{320, 300}));
    EXPECT_FLOAT_EQ(ui->ougiEmblem->scaleX(), 1.5f);
    EXPECT_EQ(ui->dimOverlay->file(), "pipo-lightburst011.png");
    stepTo(launch + 60);
    EXPECT_EQ(ui->dimOverlay->file(), "pipo-lightburst020.png");
    stepTo(launch + 80);
    // The light burst stays on its last cell.
    EXPECT_EQ(ui->dimOverlay->file(), "pipo-lightburst020.png");
    // The last frame of the cut-in: the name label does not exist yet and the emblem still does.
    // The next step must swap them.
    stepTo(launch + 89);
    EXPECT_EQ(ui->ougiNameLabel, nullptr);
    EXPECT_NE(ui->ougiEmblem, nullptr);

    step();  // 1.5 s: the move starts
    // All times of the move count from here, 90 frames after the launch, and not from the tap.
    const int start = frame_;
    EXPECT_EQ(ui->cutinUpper, nullptr);
    EXPECT_EQ(ui->cutinLower, nullptr);
    EXPECT_EQ(ui->ougiEmblem, nullptr);
    EXPECT_EQ(ui->dimOverlay, nullptr);
    ASSERT_NE(ui->ougiNameLabel, nullptr);
    EXPECT_EQ(ui->ougiNameLabel->text(), " 冒险者攻击 ");
    EXPECT_EQ(ui->ougiNameLabel->position(), (engine::Vec2{480, 700}));
    EXPECT_EQ(ui->ougiNameBg1->color(), kBlue);
    EXPECT_FALSE(ui->ougiMark->isVisible());
    EXPECT_EQ(gaugeLength(), 0.0f);
    EXPECT_FALSE(ui->takaraSprite->isVisible());

    // One draw picked the only class; then each burst drew x, y and its hit.
    expected.uniform();
    std::vector<Landed> want;
    std::int64_t total = 0;
    // The draws must be replayed in the order x, y, hit for each burst, since any other order
    // would hand the numbers to the wrong use. The power is divided by ten as an integer before
    // the spread is applied. A draw of 0 puts the burst at the left or bottom edge, 0.5 on the
    // demon lord's own position.
    for (int i = 0; i < 10; ++i) {
        const float rx = static_cast<float>(expected.uniform());
        const float ry = static_cast<float>(expected.uniform());
        const std::int64_t amount =
            special_moves::shareHit(power / 10, static_cast<float>(expected.uniform()));
        want.push_back(
            {start + frames(0.5 + 0.2 * i), -1, amount, {maou.x - 100 + 200 * rx, maou.y - 128 + 256 * ry}});
        total += amount;
        ASSERT_NE(ui->ougiEffect[i], nullptr) << i;
        EXPECT_FALSE(ui->ougiEffect[i]->isVisible()) << i;
    }

    // The main loop applies each hit the frame after it was queued.
    stepTo(want[0].frame);
    // On the frame that queues the first hit the health is still untouched.
    EXPECT_EQ(app.maou_hp, hp);
    step();
    EXPECT_EQ(app.maou_hp, hp - want[0].amount);

    // 2.8 s is 168 frames. The last burst comes at 2.3 s, frame 138, so its hit is applied well
    // before the field returns.
    const int end = start + frames(2.8);
    while (frame_ < end - 1) {
        step();
        ASSERT_EQ(ui->modalKbn, screen_state::specialMove) << "frame " << frame_ - launch;
    }
    ASSERT_NE(ui->ougiNameLabel, nullptr);
    step();
    EXPECT_EQ(ui->modalKbn, screen_state::field);
    EXPECT_EQ(ui->ougiNameLabel, nullptr);
    EXPECT_EQ(ui->ougiNameBg1, nullptr);
    for (const auto& effect : ui->ougiEffect) EXPECT_EQ(effect, nullptr);
    EXPECT_EQ(countSprites("e_attack_2.png"), 0);
    EXPECT_FALSE(ui->takaraSprite->isVisible());

    // Must stop the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(landed.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(landed[i].frame, want[i].frame) << i;
        EXPECT_EQ(landed[i].kind, -1) << i;
        EXPECT_EQ(landed[i].amount, want[i].amount) << i;
        EXPECT_NEAR(landed[i].pos.x, want[i].pos.x, 1e-3) << i;
        EXPECT_NEAR(landed[i].pos.y, want[i].pos.y, 1e-3) << i;
    }
    EXPECT_EQ(app.maou_hp, hp - total);
}

// With one point of health the first hit already empties the demon lord. The health stops at 0
// rather than going negative, the other nine hits are still queued, and the fall waits for the
// first frame after the field is back.
TEST_F(SpecialMovesTest, ADemonLordEmptiedDuringTheMoveFallsOnlyAfterItEnds) {
    prepare(300);
    engine.store().setDouble("key_maou_hp", 1);
    engine.store().flush();
    begin();
    tap(onGauge());
    // Worked out ahead from the launch frame: 90 frames of cut-in, then the first hit 30 frames
    // and the end 168 frames into the move.
    const int start = frame_ + frames(1.5);
    const int firstHit = start + frames(0.5);
    const int end = start + frames(2.8);
    stepTo(firstHit + 1);
    EXPECT_EQ(app.maou_hp, 0);
    stepTo(end);
    EXPECT_EQ(ui->modalKbn, screen_state::field);
    EXPECT_EQ(ui->taosuFlag, 0);
    EXPECT_EQ(landed.size(), 10u);
    step();
    EXPECT_EQ(app.maou_hp, 0);
    EXPECT_EQ(ui->taosuFlag, 1);
}

// ---- every class's move ----

struct Timed {
    // Seconds from the start of the move, without the cut-in; frames() turns them into the count
    // kept by the fixture.
    double at;
    int shares;  // 0: exactly the power, without spread
    std::int32_t kind;
};

// Gives n hits spaced by gap, the first at first. A single hit uses n = 1, and its gap then has no
// effect.
std::vector<Timed> every(double first, double gap, int n, int shares, std::int32_t kind = -1) {
    std::vector<Timed> out;
    for (int i = 0; i < n; ++i) out.push_back({first + gap * i, shares, kind});
    return out;
}

struct Cue {
    double at;
    const char* sound;
};

std::vector<Cue> cues(const char* sound, double first, double gap, int n) {
    std::vector<Cue> out;
    for (int i = 0; i < n; ++i) out.push_back({first + gap * i, sound});
    return out;
}

// Appends b to a copy of a without sorting by time, so one case can join several runs of cues.
// ClassMoveTest sorts the sounds before comparing.
template <class T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Hits are compared index by index, so they must be listed in the order they are queued. An empty
// spread demands the exact offset, within a small rounding tolerance.
struct MoveCase {
    int kind;
    const char* name;
    std::vector<Timed> hits;
    std::vector<Cue> sounds;
    double end;
    // Where the numbers land: the demon lord plus the offset, within +-spread.
    engine::Vec2 offset;
    engine::Vec2 spread;
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << "kind " << c.kind; }
};

class ClassMoveTest : public SpecialMovesTest, public ::testing::WithParamInterface<MoveCase> {};

// Starts the move directly, without launch or cut-in, so frame_ is 0 at its start and the times of
// the table convert to frames with nothing added.
TEST_P(ClassMoveTest, HitsSoundsAndEndLandOnTheirFrames) {
    const MoveCase& c = GetParam();
    prepare(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 50);
    // The last demon lord outlasts any move; its first-hit notice is already earned.
    engine.store().setInteger("key_maou_kbn", 8);
    // The final check subtracts the whole total, which works only while the health never reaches 0
    // during the move.
    engine.store().setDouble("key_maou_hp", 77'777'777'777'777);
    engine.store().flush();
    begin();
    // With every trophy already earned, no notice can open during the move and disturb the count
    // of sprites.
    app.jisseki_kbn.fill(1);
    // A notice from the scene's start would close on its own during the move.
    ui->hideMessage();
    // Classes count from 0 and kinds from 1, so the power of kind 12 is read from class 11.
    const std::int64_t power = special_moves::getOugi(*battle, c.kind - 1);
    const engine::Vec2 maou = ui->maouSprite->position();
    const std::int64_t hp = app.maou_hp;
    // Counted after the notice is hidden and before the move starts. The same count at the end
    // then shows that the move removed every sprite it added.
    const std::size_t spritesBefore = [&] {
        std::size_t n = 0;
        for (const auto& node : sceneNodes()) n += std::dynamic_pointer_cast<engine::Sprite>(node) != nullptr;
        return n;
    }();

    // Set by hand because the launch that would set it is skipped; the loop below expects this
    // state on every frame up to the end.
    ui->modalKbn = screen_state::specialMove;
    special_moves::ougiStart(*ui, c.kind);
    listen();
    ASSERT_NE(ui->ougiNameLabel, nullptr);
    EXPECT_EQ(ui->ougiNameLabel->text(), c.name);
    const int end = frames(c.end);
    while (frame_ < end - 1) {
        step();
        ASSERT_EQ(ui->modalKbn, screen_state::specialMove) << "frame " << frame_;
    }
    step();
    EXPECT_EQ(ui->modalKbn, screen_state::field);
    for (const auto& effect : ui->ougiEffect) EXPECT_EQ(effect, nullptr);
    EXPECT_EQ(ui->ougiNameLabel, nullptr);
    std::size_t spritesAfter = 0;
    for (const auto& node : sceneNodes())
        spritesAfter += std::dynamic_pointer_cast<engine::Sprite>(node) != nullptr;
    EXPECT_EQ(spritesAfter, spritesBefore);

    ASSERT_EQ(landed.size(), c.hits.size());
    std::int64_t total = 0;
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
        const Timed& want = c.hits[i];
        const Landed& got = landed[i];
        EXPECT_EQ(got.frame, frames(want.at)) << i;
        EXPECT_EQ(got.kind, want.kind) << i;
        // A move listed with 0 shares lands its full power in one hit with no random spread, so
        // the amount must match exactly.
        if (want.shares == 0) {
            EXPECT_EQ(got.amount, power) << i;
        } else {
            // Divides as integers, as the move does, then allows 80 to 120 percent: a share of 10
            // may land as 8 to 12. The floor allows for truncation of the hit, and the tiny factor
            // on the upper bound for float rounding on large amounts.
            const auto share = static_cast<double>(power / want.shares);
            EXPECT_GE(static_cast<double>(got.amount), std::floor(0.8 * share)) << i;
            EXPECT_LE(static_cast<double>(got.amount), 1.2 * share * (1 + 1e-6)) << i;
        }
        EXPECT_LE(std::abs(got.pos.x - maou.x - c.offset.x), c.spread.x + 1e-3f) << i;
        EXPECT_LE(std::abs(got.pos.y - maou.y - c.offset.y), c.spread.y + 1e-3f) << i;
        total += got.amount;
    }
    EXPECT_EQ(app.maou_hp, hp - total);

    std::vector<Heard> want;
    for (const Cue& cue : c.sounds) want.push_back({frames(cue.at), cue.sound});
    // A stable sort keeps cues of the same frame in the order they were written. The lists are
    // then compared whole, so an extra or missing sound fails as well.
    std::stable_sort(want.begin(), want.end(),
                     [](const Heard& a, const Heard& b) { return a.frame < b.frame; });
    EXPECT_EQ(heard, want);
}

// The move of every class with its times in seconds from its start. The strongest classes' shares
// are beyond 32 bits and are written whole.
INSTANTIATE_TEST_SUITE_P(
    Classes, ClassMoveTest,
    ::testing::Values(
        MoveCase{1,
                 " 冒险者攻击 ",
                 every(0.5, 0.2, 10, 10),
                 cues("se_maou1_2.mp3", 0.5, 0.2, 10),
                 2.8,
                 {},
                 {100, 128}},
        MoveCase{2, " 十字斩 ", every(0.5, 0.6, 2, 2), cues("se_kiru.mp3", 0.5, 0.6, 2), 2.45, {}, {}},
        MoveCase{3,
                 " 陨石 ",
                 every(2.0, 0, 1, 1),
                 cues("se_inseki.mp3", 0, 0, 1) + cues("se_mahou.mp3", 2.0, 0, 1),
                 2.7,
                 {},
                 {}},
        MoveCase{4, " 箭雨 ", every(1.0, 0.2, 10, 10), cues("se_yumi.mp3", 0.5, 0.2, 10), 3.8, {}, {100, 0}},
        MoveCase{5,
                 " 疾风乱舞 ",
                 every(0.5, 0.2, 15, 15),
                 cues("se_kensi.mp3", 0.5, 0.2, 15),
                 3.8,
                 {},
                 {100, 128}},
        MoveCase{6, " 影袭 ", every(3.0, 0, 1, 0, 2012), cues("se_asasin.mp3", 3.0, 0, 1), 5.1, {}, {}},
        MoveCase{7, " 制裁闪电 ", every(1.0, 1.0, 3, 3), cues("se_yusya.mp3", 1.0, 1.0, 3), 3.5, {}, {}},
        MoveCase{8, " 一闪 ", every(2.0, 0, 1, 1), cues("se_busi.mp3", 2.0, 0, 1), 3.9, {}, {}},
        MoveCase{9, " 禁忌的术式 ", every(1.0, 0.2, 5, 5), cues("se_jujutu2.mp3", 1.0, 0, 1), 3.2, {}, {}},
        MoveCase{10,
                 " 魔力解放 ",
                 every(2.5, 0.2, 5, 5),
                 cues("se_maou1_5_1.mp3", 1.0, 0, 1) + cues("se_maou1_5_2.mp3", 2.0, 0, 1),
                 5.2,
                 {0, 64},
                 {}},
        MoveCase{11,
                 " 誓约胜利之剑 ",
                 std::vector<Timed>{{1.6, 6, 2012}, {1.8, 6, 2013}, {2.0, 6, 2014}, {2.2, 2, 2022}},
                 cues("se_ougi11_1.mp3", 1.0, 0, 1) + cues("se_kiru2.mp3", 1.6, 0.2, 4),
                 4.0,
                 {0, 64},
                 {}},
        MoveCase{12,
                 " 援护炮击 ",
                 every(1.0, 0.3, 10, 10, 2012),
                 cues("se_mahou.mp3", 1.0, 0.3, 10),
                 5.4,
                 {},
                 {100, 100}}),
    [](const auto& info) { return named("kind_", info.param.kind); });

TEST_F(SpecialMovesTest, TheStrongestSharesAreWrittenBeyondThirtyTwoBits) {
    prepare(0, {11}, 50);
    begin();
    const std::int64_t power = special_moves::getOugi(*battle, 11);
    // A tenth of the power is one share of this move. It must exceed 2,147,483,647, or the amount
    // below could not show whether a hit keeps its upper bits.
    EXPECT_GT(power / 10, std::numeric_limits<std::int32_t>::max());
    ui->modalKbn = screen_state::specialMove;
    special_moves::ougiStart(*ui, 12);
    stepTo(frames(1.0));
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_GT(landed[0].amount, std::numeric_limits<std::int32_t>::max());
}

// ---- which class plays ----

struct PickCase {
    const char* name;
    std::vector<int> unlocked;
    friend void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }
};

class ClassPickTest : public SpecialMovesTest, public ::testing::WithParamInterface<PickCase> {};

// Launches eight times with no frame run in between, so each launch replaces the cut-in of the one
// before and no move ever starts.
TEST_P(ClassPickTest, ARandomUnlockedClassPlaysAndEarnsItsTrophyOnce) {
    const std::vector<int>& unlocked = GetParam().unlocked;
    prepare(0, unlocked);
    begin();
    for (int t = 88; t <= 99; ++t) app.jisseki_kbn[t] = 0;
    std::vector<int> kinds;
    for (int c : unlocked) kinds.push_back(c + 1);
    for (int launch = 0; launch < 8; ++launch) {
        engine::Random expected = engine.random();
        // With no class unlocked the adventurer plays and nothing is drawn; the comparison of
        // generator states below confirms that.
        int kind = 1;
        if (!kinds.empty()) {
            const float r = static_cast<float>(expected.uniform());
            // Scales the draw by the number of classes and truncates. With classes 1, 4 and 9 a
            // draw of 0.5 gives 1.5, so index 1, class 4, kind 5.
            kind = kinds[static_cast<std::size_t>(r * static_cast<float>(kinds.size()))];
        }
        const int earnedBefore = app.jisseki_kbn[kind + 87];
        special_moves::ougiHatudou(*ui);
        // Equal states mean the launch drew exactly as often as the replay: once with classes
        // unlocked, not at all without.
        EXPECT_EQ(engine.random().state(), expected.state()) << launch;
        ASSERT_NE(ui->cutinUpper, nullptr);
        EXPECT_EQ(ui->cutinUpper->file(), cutin(kind, 0)) << launch;
        EXPECT_EQ(ui->cutinLower->file(), cutin(kind, 1)) << launch;
        EXPECT_EQ(app.jisseki_kbn[kind + 87], 1) << launch;
        // The notice is checked only when this launch earned the trophy, since a repeat of the
        // same class has nothing new to announce.
        if (earnedBefore == 0) {
            ASSERT_NE(ui->messLabel[1], nullptr);
            std::string line = " ";
            line += jisseki_str1[kind + 87];
            line += ' ';
            EXPECT_EQ(ui->messLabel[1]->text(), line);
        }
    }
    // No other class's trophy.
    for (int t = 88; t <= 99; ++t) {
        // Mirrors the fallback above: with an empty list only the adventurer's trophy, 88, may
        // have been earned.
        bool playable = unlocked.empty() && t == 88;
        for (int c : unlocked) playable = playable || t == c + 88;
        if (!playable) {
            EXPECT_EQ(app.jisseki_kbn[t], 0) << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Unlocked, ClassPickTest,
                         ::testing::Values(PickCase{"adventurer_only", {0}}, PickCase{"three", {1, 4, 9}},
                                           PickCase{"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                                           PickCase{"none", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the adventurer is unlocked here, yet all twelve classes take their turn, so time attack
// ignores the unlocked levels.
TEST_F(SpecialMovesTest, TimeAttackPlaysTheClassesInTurnWithoutDrawing) {
    prepare(0, {0});
    app.time_attack_kbn = 1;
    begin();
    for (int launch = 0; launch < 13; ++launch) {
        const std::uint64_t state = engine.random().state();
        special_moves::ougiHatudou(*ui);
        // The turn wraps after twelve: launches 0 to 11 give kinds 1 to 12, and launch 12 gives
        // kind 1 again.
        const int kind = launch % 12 + 1;
        ASSERT_NE(ui->cutinUpper, nullptr);
        EXPECT_EQ(ui->cutinUpper->file(), cutin(kind, 0)) << launch;
        EXPECT_EQ(engine.random().state(), state) << launch;
    }
    // The thirteenth launch's move is the adventurer's again.
    stepTo(frames(1.5));
    ASSERT_NE(ui->ougiNameLabel, nullptr);
    EXPECT_EQ(ui->ougiNameLabel->text(), " 冒险者攻击 ");
}

// ---- the numbers ----

TEST(SpecialMoveFormulas, MultiplierGrowsEveryTwoLevels) {
    struct Row {
        std::int32_t lv;
        std::int64_t m;
    };
    // The values follow 10 + (lv - 1) / 2 in integer division, so a pair of levels shares one
    // multiplier: 3 and 4 give 11, while 99 and 100 both give 10 + 49 = 59.
    for (const Row& row :
         {Row{1, 10}, Row{2, 10}, Row{3, 11}, Row{4, 11}, Row{5, 12}, Row{99, 59}, Row{100, 59}})
        EXPECT_EQ(special_moves::ougiMultiplier(row.lv), row.m) << row.lv;
}

// The hit is the share times 0.8 + 0.4 * r, truncated. A share of 10 gives 8 at r = 0, 10 at 0.5,
// and 11 just below 1, because 11.99 loses its fraction. The rows of five billion show that
// amounts beyond 32 bits survive the calculation.
TEST(SpecialMoveFormulas, HitIsEightyToOneHundredTwentyPercentOfTheShare) {
    struct Row {
        std::int64_t share;
        float r;
        std::int64_t hit;
    };
    // The largest float under 1, which brings the hit as near to 120 percent as it can get without
    // reaching it.
    const float belowOne = std::nextafter(1.0f, 0.0f);
    for (const Row& row : {Row{0, 0.5f, 0}, Row{10, 0.0f, 8}, Row{10, 0.5f, 10}, Row{10, belowOne, 11},
                           Row{100, belowOne, 119}, Row{5'000'000'000, 0.0f, 4'000'000'000},
                           Row{5'000'000'000, 0.5f, 5'000'000'000}})
        EXPECT_EQ(special_moves::shareHit(row.share, row.r), row.hit) << row.share << " " << row.r;
}

}  // namespace special_moves_test
}  // namespace
