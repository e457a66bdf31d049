// The volume screen behind the field's sound button, played through the scene's touches: its two
// rows and close caption, the quarter steps and their bounds, the volumes applied to the engine at
// once (music at half the setting) and stored only by the next save, the fixed hit boxes, the
// pressed look under the finger, and the field taking taps again once it is closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle_scene_fixture.hpp"
#include "menus/volume_screen.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace volume_screen_test {

constexpr engine::Vec2 kField{320, 700};  // open battle field, away from every button

// Where the screen's parts stand: the names at x 94, the arrows at 174 and 304, the values at 234.
constexpr float kMusicY = 800;
constexpr float kEffectsY = 750;
constexpr engine::Vec2 kMusicDown{174, kMusicY};
constexpr engine::Vec2 kMusicUp{304, kMusicY};
constexpr engine::Vec2 kEffectsDown{174, kEffectsY};
constexpr engine::Vec2 kEffectsUp{304, kEffectsY};
constexpr engine::Vec2 kClose{180, 700};

// Hears what the game plays: each effect with the effects volume it is played at.
class ListeningBackend : public engine::AudioBackend {
  public:
    explicit ListeningBackend(std::vector<std::pair<std::string, float>>& heard) : heard_(heard) {}
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void playEffect(const std::string& path, bool, float, float, float) override {
        heard_.emplace_back(path.substr(path.find_last_of('/') + 1), effectsVolume_);
    }
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    void stopAllEffects() override {}

  private:
    std::vector<std::pair<std::string, float>>& heard_;
    float effectsVolume_ = 1.0f;
};

class VolumeScreenTest : public BattleSceneFixture {
  protected:
    BattleScene& open(float bgm = 0.25f, float se = 0.5f) {
        prepareReturningPlayer();
        BattleScene& s = startScene();
        quietField();
        battle->koukaTap = 0.5f;  // one recruit per field tap
        app.bgm_vol = bgm;
        app.se_vol = se;
        tap(s.soundButton->position());
        engine.audio().takePlayedEffects();
        return s;
    }

    void push(engine::InputEvent::Kind kind, engine::Vec2 p) {
        engine::InputEvent e;
        e.kind = kind;
        e.touch.location = p;
        engine.director().pushEvent(e);
    }
    void tap(engine::Vec2 p) {
        push(engine::InputEvent::Kind::touchBegan, p);
        push(engine::InputEvent::Kind::touchEnded, p);
        runFrames(1);
    }

    std::string value(int row) const { return ui->volLabel[row][2]->text(); }
};

TEST_F(VolumeScreenTest, TheSoundButtonOpensTwoRowsAndACloseCaptionWithoutAVeil) {
    BattleScene& s = open(0.25f, 0.5f);
    EXPECT_EQ(s.etcKbn, 3);
    EXPECT_EQ(s.modalKbn, 0);
    EXPECT_EQ(s.dimOverlay, nullptr);
    ASSERT_NE(s.volBg, nullptr);
    EXPECT_EQ(s.volBg->file(), "vol_bg.png");
    EXPECT_EQ(s.volBg->position(), (engine::Vec2{180, 750}));
    EXPECT_EQ(s.volBg->zOrder(), 3000);

    const std::vector<std::vector<std::pair<std::string, engine::Vec2>>> rows = {
        {{"ＢＧＭ", {94, 800}}, {"<", {174, 800}}, {" 25 %", {234, 800}}, {">", {304, 800}}},
        {{"效果音", {94, 750}}, {"<", {174, 750}}, {" 50 %", {234, 750}}, {">", {304, 750}}}};
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < 4; ++k) {
            const auto& label = s.volLabel[row][k];
            ASSERT_NE(label, nullptr) << row << "," << k;
            EXPECT_EQ(label->text(), rows[row][k].first);
            EXPECT_EQ(label->position(), rows[row][k].second) << label->text();
            EXPECT_EQ(label->zOrder(), 3001);
            EXPECT_EQ(label->pointSize(), 30);
            EXPECT_EQ(label->color(), engine::colors::white);
            EXPECT_EQ(label->outlineColor(), engine::colors::black);
            EXPECT_EQ(label->outlineWidth(), 4);
            EXPECT_TRUE(label->isShown());
        }
    }
    ASSERT_NE(s.volCloseLabel, nullptr);
    EXPECT_EQ(s.volCloseLabel->text(), "关闭");
    EXPECT_EQ(s.volCloseLabel->position(), kClose);
    EXPECT_EQ(s.volCloseLabel->zOrder(), 30001);
    EXPECT_EQ(s.volCloseLabel->pointSize(), 30);
    EXPECT_EQ(s.volCloseLabel->outlineWidth(), 4);
}

// While the screen is open its own taps are the only ones: the sound button does not open it twice.
// Opened again from code, it replaces what an earlier opening left.
TEST_F(VolumeScreenTest, OpeningAgainLeavesOneScreen) {
    BattleScene& s = open();
    tap(s.soundButton->position());
    EXPECT_TRUE(engine.audio().takePlayedEffects().empty());
    volume_screen::showVolChange(s);
    EXPECT_EQ(countSprites("vol_bg.png"), 1);
    const auto texts = shownTexts();
    for (const char* t : {"ＢＧＭ", "效果音", "关闭", " 25 %", " 50 %"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(t)), 1) << t;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("<")), 2);
}

struct StepCase {
    const char* name;
    engine::Vec2 arrow;
    float bgmBefore, seBefore;
    float bgmAfter, seAfter;
    const char* musicText;
    const char* effectsText;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class VolumeStepTest : public VolumeScreenTest, public ::testing::WithParamInterface<StepCase> {};

INSTANTIATE_TEST_SUITE_P(
    Steps, VolumeStepTest,
    ::testing::Values(
        // The first-run music volume a step down falls silent.
        StepCase{"music_down_to_silent", kMusicDown, 0.25f, 0.5f, 0.0f, 0.5f, " 0 %", " 50 %"},
        StepCase{"music_down_at_silent_stays", kMusicDown, 0.0f, 0.5f, 0.0f, 0.5f, " 0 %", " 50 %"},
        StepCase{"music_up", kMusicUp, 0.25f, 0.5f, 0.5f, 0.5f, " 50 %", " 50 %"},
        StepCase{"music_up_at_full_stays", kMusicUp, 1.0f, 0.5f, 1.0f, 0.5f, " 100 %", " 50 %"},
        // A step that would pass a bound stops at it.
        StepCase{"music_up_past_full_stops", kMusicUp, 0.9f, 0.5f, 1.0f, 0.5f, " 100 %", " 50 %"},
        StepCase{"music_down_past_silent_stops", kMusicDown, 0.1f, 0.5f, 0.0f, 0.5f, " 0 %", " 50 %"},
        StepCase{"effects_down", kEffectsDown, 0.25f, 0.5f, 0.25f, 0.25f, " 25 %", " 25 %"},
        StepCase{"effects_down_at_silent_stays", kEffectsDown, 0.25f, 0.0f, 0.25f, 0.0f, " 25 %", " 0 %"},
        StepCase{"effects_up", kEffectsUp, 0.25f, 0.5f, 0.25f, 0.75f, " 25 %", " 75 %"},
        StepCase{"effects_up_at_full_stays", kEffectsUp, 0.25f, 1.0f, 0.25f, 1.0f, " 25 %", " 100 %"},
        StepCase{"effects_up_past_full_stops", kEffectsUp, 0.25f, 0.8f, 0.25f, 1.0f, " 25 %", " 100 %"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every step, also one that stops at a bound, rewrites the value, applies both volumes and then plays
// the sound at the new effects volume; the screen stays open.
TEST_P(VolumeStepTest, AStepRewritesTheValueAppliesBothVolumesThenSounds) {
    const StepCase& c = GetParam();
    BattleScene& s = open(c.bgmBefore, c.seBefore);
    std::vector<std::pair<std::string, float>> heard;
    engine.audio().setBackend(std::make_unique<ListeningBackend>(heard));
    engine.audio().setMusicVolume(0.9f);  // stale values that only changeVol puts right
    engine.audio().setEffectsVolume(0.9f);

    tap(c.arrow);
    EXPECT_FLOAT_EQ(app.bgm_vol, c.bgmAfter);
    EXPECT_FLOAT_EQ(app.se_vol, c.seAfter);
    EXPECT_EQ(value(0), c.musicText);
    EXPECT_EQ(value(1), c.effectsText);
    EXPECT_FLOAT_EQ(engine.audio().musicVolume(), c.bgmAfter * 0.5f);
    EXPECT_FLOAT_EQ(engine.audio().effectsVolume(), c.seAfter);
    EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].second, c.seAfter);
    EXPECT_EQ(s.etcKbn, 3);
    EXPECT_EQ(s.volLabel[0][2]->position(), (engine::Vec2{234, kMusicY}));
}

TEST_F(VolumeScreenTest, TwoStepsDownFromTheFirstRunValueStaySilent) {
    open(0.25f, 0.5f);
    tap(kMusicDown);
    tap(kMusicDown);
    EXPECT_FLOAT_EQ(app.bgm_vol, 0.0f);
    EXPECT_EQ(value(0), " 0 %");
    EXPECT_FLOAT_EQ(engine.audio().musicVolume(), 0.0f);
    EXPECT_EQ(engine.audio().takePlayedEffects().size(), 2u);
}

// Edges count: ± 30 and ± 25 around an arrow, ± 60 and ± 25 around the close caption.
TEST_F(VolumeScreenTest, TheHitBoxesAreFixedAndIncludeTheirEdges) {
    BattleScene& s = open(0.5f, 0.5f);
    // The rows are 50 apart, so their boxes meet at y 775; the outer edges are tested here.
    tap({kMusicDown.x + 31, kMusicDown.y});
    tap({kMusicDown.x, kMusicDown.y + 26});
    tap({kEffectsUp.x - 31, kEffectsUp.y - 20});
    tap({kEffectsUp.x, kEffectsUp.y - 26});  // below "<" of the effects lies the close caption's box
    EXPECT_FLOAT_EQ(app.bgm_vol, 0.5f);
    EXPECT_FLOAT_EQ(app.se_vol, 0.5f);
    EXPECT_TRUE(engine.audio().takePlayedEffects().empty());

    tap({kMusicDown.x + 30, kMusicDown.y + 25});
    EXPECT_FLOAT_EQ(app.bgm_vol, 0.25f);
    tap({kMusicUp.x - 30, kMusicUp.y + 25});
    EXPECT_FLOAT_EQ(app.bgm_vol, 0.5f);
    tap({kEffectsDown.x - 30, kEffectsDown.y - 25});
    EXPECT_FLOAT_EQ(app.se_vol, 0.25f);
    tap({kEffectsUp.x + 30, kEffectsUp.y - 25});
    EXPECT_FLOAT_EQ(app.se_vol, 0.5f);
    // Where the two rows' boxes meet, the music row is tested first.
    tap({kMusicDown.x, kMusicDown.y - 25});
    EXPECT_FLOAT_EQ(app.bgm_vol, 0.25f);
    EXPECT_FLOAT_EQ(app.se_vol, 0.5f);

    tap({kClose.x + 61, kClose.y});
    tap({kClose.x, kClose.y - 26});
    EXPECT_EQ(s.etcKbn, 3);
    tap({kClose.x - 60, kClose.y - 25});
    EXPECT_EQ(s.etcKbn, 0);
}

TEST_F(VolumeScreenTest, CloseRemovesTheScreenAndGivesTheFieldItsTapsBack) {
    BattleScene& s = open();
    const int before = battle->units.battleCnt;
    tap(kField);
    EXPECT_EQ(battle->units.battleCnt, before);  // no recruit while the screen is open
    EXPECT_EQ(s.etcKbn, 3);

    tap(kClose);
    EXPECT_EQ(engine.audio().takePlayedEffects(), std::vector<std::string>{"se_select.mp3"});
    EXPECT_EQ(s.etcKbn, 0);
    EXPECT_EQ(s.modalKbn, 0);
    EXPECT_EQ(s.volBg, nullptr);
    EXPECT_EQ(s.volCloseLabel, nullptr);
    for (const auto& row : s.volLabel)
        for (const auto& label : row) EXPECT_EQ(label, nullptr);
    EXPECT_EQ(countSprites("vol_bg.png"), 0);
    const auto texts = shownTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("ＢＧＭ")), 0);

    tap(kField);
    EXPECT_EQ(battle->units.battleCnt, before + 1);
    // The arrows are gone with the screen: where one stood, the tap recruits as well.
    tap(kMusicUp);
    EXPECT_EQ(battle->units.battleCnt, before + 2);
    EXPECT_FLOAT_EQ(app.bgm_vol, 0.25f);
}

// While the screen is open the demon lord's defeat waits; the close lets it come.
TEST_F(VolumeScreenTest, TheOpenScreenHoldsTheDefeatBack) {
    BattleScene& s = open();
    app.maou_hp = 0;
    runFrames(30);
    EXPECT_EQ(s.taosuFlag, 0);
    tap(kClose);
    runFrames(1);
    EXPECT_EQ(s.taosuFlag, 1);
}

// A change is heard at once but reaches the store only with the next save.
TEST_F(VolumeScreenTest, AChangeReachesTheStoreOnlyWithTheNextSave) {
    open(0.25f, 0.5f);
    tap(kMusicUp);
    tap(kEffectsDown);
    tap(kClose);
    EXPECT_FLOAT_EQ(engine.store().getFloat("key_bgm_vol"), 0.25f);
    EXPECT_FLOAT_EQ(engine.store().getFloat("key_se_vol"), 0.5f);
    app.save();
    EXPECT_FLOAT_EQ(engine.store().getFloat("key_bgm_vol"), 0.5f);
    EXPECT_FLOAT_EQ(engine.store().getFloat("key_se_vol"), 0.25f);
}

// Touch-begin and touch-move grey the arrow or the close caption under the finger, nothing else.
TEST_F(VolumeScreenTest, TheFingerGreysWhatItIsOnAndTheLiftActs) {
    BattleScene& s = open(0.5f, 0.5f);
    const engine::Color3 grey = engine::colors::gray;
    const engine::Color3 white = engine::colors::white;
    push(engine::InputEvent::Kind::touchBegan, kMusicUp);
    runFrames(1);
    EXPECT_EQ(s.volLabel[0][3]->color(), grey);
    EXPECT_EQ(s.volLabel[0][1]->color(), white);
    EXPECT_EQ(s.volCloseLabel->color(), white);
    EXPECT_FLOAT_EQ(app.bgm_vol, 0.5f);  // acting waits for the lift

    push(engine::InputEvent::Kind::touchMoved, kClose);
    runFrames(1);
    EXPECT_EQ(s.volLabel[0][3]->color(), white);
    EXPECT_EQ(s.volCloseLabel->color(), grey);

    push(engine::InputEvent::Kind::touchMoved, kEffectsDown);
    runFrames(1);
    EXPECT_EQ(s.volCloseLabel->color(), white);
    EXPECT_EQ(s.volLabel[1][1]->color(), grey);
    // The field's buttons are not repainted while the screen is open.
    push(engine::InputEvent::Kind::touchMoved, s.rankButton->position());
    runFrames(1);
    EXPECT_EQ(s.rankButton->color(), white);
    EXPECT_EQ(s.volLabel[1][1]->color(), white);

    push(engine::InputEvent::Kind::touchMoved, kEffectsDown);
    push(engine::InputEvent::Kind::touchEnded, kEffectsDown);
    runFrames(1);
    EXPECT_EQ(s.volLabel[1][1]->color(), white);
    EXPECT_FLOAT_EQ(app.se_vol, 0.25f);
}

}  // namespace volume_screen_test
}  // namespace
