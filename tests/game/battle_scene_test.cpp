// Tests of building the battle scene for a new and a returning player and for each demon lord.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle_scene_fixture.hpp"

namespace {

using BattleSceneTest = BattleSceneFixture;

// The match is against the whole text, padding blanks included, so " LV " is found only when a
// label reads exactly that.
bool contains(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// The fixture's store is left empty here: without prepareReturningPlayer() the scene comes up in
// its introduction, with no music playing and no spawning node, unlike the returning player's
// scene below.
TEST_F(BattleSceneTest, FirstRunBuildsTheFieldInItsIntroductionState) {
    BattleScene& scene = startScene();
    EXPECT_EQ(engine.director().runningScene()->name(), "BattleScene");
    EXPECT_EQ(app.first_mess_kbn, 1);
    EXPECT_EQ(scene.bgmNo, 1);
    EXPECT_FALSE(engine.audio().music().playing);
    EXPECT_TRUE(app.save_ok);
    EXPECT_TRUE(scene.touchReady);
    EXPECT_EQ(scene.enemySecNode, nullptr);
    EXPECT_NE(scene.autosaveNode, nullptr);

    auto texts = shownTexts();
    EXPECT_TRUE(contains(texts, " 获得的同伴: 0 人 "));
    EXPECT_TRUE(contains(texts, " 倒下的伙伴: 0 人 "));
    EXPECT_TRUE(contains(texts, " 战斗人数:0人 "));
    // The coin counter starts in plain decimal; the first frame gives it its separators.
    EXPECT_EQ(scene.goaldLabel->text(), " 0");
    for (const char* caption : {" LV ", " 技能 ", " 道具 ", " 状态 ", " 图鉴 ", " 其他 "})
        EXPECT_TRUE(contains(texts, caption)) << caption;
    // shownTexts() skips labels that are not shown, so the absent caption means the close button's
    // label is hidden, not that it was never built.
    EXPECT_FALSE(contains(texts, " 关闭 "));
    EXPECT_FALSE(scene.timeAttackButton->isVisible());
    EXPECT_FALSE(scene.newMark->isVisible());

    // Heights are taken from the window's height, so the bar and what hangs under it move
    // together: the fallen count sits 122 below the bar and the game button 58 below it.
    const float barY = app.win_height - 123.0f;
    EXPECT_EQ(scene.goaldLabel->position(), engine::Vec2(48, barY));
    EXPECT_EQ(scene.higaiLabel->position(), engine::Vec2(84, barY - 122));
    EXPECT_EQ(scene.menuButton[5]->position(), engine::Vec2(587, 130));
    EXPECT_EQ(scene.gameButton->position(), engine::Vec2(342, barY - 58));
    // The HP gauge hangs 42 units under the demon lord's picture.
    EXPECT_EQ(scene.maouHpBar->position().y, 528 - scene.maouSprite->contentSize().height / 2 - 42);
    int hiddenDamageLabels = 0;
    // A slot adds one only when its label exists and is hidden, so a missing label and a visible
    // one both lower the sum.
    for (int k = 0; k < DamageQueue::kSlots; ++k)
        hiddenDamageLabels += scene.damages[k].label && !scene.damages[k].label->isVisible();
    EXPECT_EQ(hiddenDamageLabels, 300);
    EXPECT_FALSE(kitCalled("showNADInterstitialView"));
    // Until this point no frame has run; the single frame turns " 0" into " 0 ", the form
    // setCanma() gives.
    runFrames(1);
    EXPECT_EQ(scene.goaldLabel->text(), " 0 ");
}

// One demon lord kind with the picture's x and whether the time attack button shows; the height,
// 528, is the same for these kinds and stays in the test body.
struct MaouCase {
    int kind;
    float x;
    bool timeAttackButton;
    // Serves as the test's name as well as its printed form, so it keeps to letters, digits and
    // underscores, and a kind listed twice would clash.
    std::string name() const { return "maou_kbn_" + std::to_string(kind); }
    friend void PrintTo(const MaouCase& c, std::ostream* os) { *os << c.name(); }
};
class MaouPlacementTest : public BattleSceneFixture, public ::testing::WithParamInterface<MaouCase> {};

TEST_P(MaouPlacementTest, DemonLordPictureAndTimeAttackButtonFollowItsKind) {
    prepareReturningPlayer();
    // Must be stored before startScene(), because building the scene is what takes the kind over
    // from the store.
    engine.store().setInteger("key_maou_kbn", GetParam().kind);
    engine.store().flush();
    BattleScene& scene = startScene();
    // Picture files count from one while kinds count from zero: kind 4 is drawn from maou5.png.
    EXPECT_EQ(scene.maouSprite->file(), "maou" + std::to_string(GetParam().kind + 1) + ".png");
    EXPECT_EQ(scene.maouSprite->position(), engine::Vec2(GetParam().x, 528));
    EXPECT_EQ(scene.timeAttackButton->isVisible(), GetParam().timeAttackButton);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MaouPlacementTest,
                         ::testing::Values(MaouCase{0, 120, false}, MaouCase{1, 130, true},
                                           MaouCase{3, 120, true}, MaouCase{4, 130, true},
                                           MaouCase{8, 120, true}),
                         [](const auto& info) { return info.param.name(); });

TEST_F(BattleSceneTest, ReturningPlayerStartsMusicTimersAndTheAdAfterTwoSeconds) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();
    EXPECT_EQ(app.first_mess_kbn, 0);
    EXPECT_EQ(engine.audio().music().file, "bgm_1.mp3");
    EXPECT_TRUE(engine.audio().music().loop);
    EXPECT_NE(scene.enemySecNode, nullptr);
    EXPECT_EQ(scene.messNext, nullptr);
    EXPECT_TRUE(scene.maouHpBar->isVisible());

    // Empties the calls gathered while the scene was built, so that the checks below see only what
    // the timer adds.
    engine.calls().take();
    // 1.9 s is 114 frames and the next 0.2 s another 12, which brackets the two-second mark
    // without depending on the exact frame.
    runSeconds(1.9);
    EXPECT_FALSE(kitCalled("showNADInterstitialView"));
    runSeconds(0.2);
    EXPECT_TRUE(kitCalled("showNADInterstitialView"));
}

// The stored count is raised by one at launch before it is tested, so 21 becomes 22, a multiple of
// eleven.
TEST_F(BattleSceneTest, ReviewRequestOpensOnEveryEleventhLaunchInsteadOfTheAd) {
    prepareReturningPlayer();
    engine.store().setInteger("key_kidou_cnt", 21);  // this launch counts 22
    engine.store().flush();
    BattleScene& scene = startScene();
    EXPECT_EQ(app.kidou_cnt, 22);
    EXPECT_EQ(scene.modalKbn, 800);
    EXPECT_TRUE(contains(shownTexts(), "为了提升品质"));
    engine.calls().take();
    runSeconds(3);
    EXPECT_FALSE(kitCalled("showNADInterstitialView"));
}

TEST_F(BattleSceneTest, ReviewAnsweredOrOtherLaunchCountShowsTheAd) {
    struct Case {
        int storedLaunches;
        int review;
    };
    // The first case launches as number 22 but has its review answered; the second has no answer
    // but launches as number 23. Each one removes a single condition of the request.
    for (const Case c : {Case{21, 1}, Case{22, 0}}) {
        prepareReturningPlayer();
        engine.store().setInteger("key_kidou_cnt", c.storedLaunches);
        // Written in both cases because the store outlives a pass and prepareReturningPlayer()
        // does not reset this key; the second case would otherwise inherit the 1 of the first.
        engine.store().setInteger("key_review_kbn", c.review);
        engine.store().flush();
        BattleScene& scene = startScene();
        EXPECT_EQ(scene.modalKbn, 0) << c.storedLaunches;
        engine.calls().take();
        runSeconds(2.1);
        EXPECT_TRUE(kitCalled("showNADInterstitialView")) << c.storedLaunches;
    }
}

TEST_F(BattleSceneTest, NewMarkShowsWhileAFoundMonsterOrItemIsUnviewed) {
    struct Case {
        const char* key;
        int value;
        bool shown;
    };
    // A value of 1 means found but not yet looked at, 2 means looked at. The last case also
    // overwrites the 1 that the case before it left for the same item.
    for (const Case c : {Case{"key_zukan_enemy_kbn_98", 1, true}, Case{"key_item_kbn_5", 1, true},
                         Case{"key_item_kbn_5", 2, false}}) {
        prepareReturningPlayer();
        // Comes before the case's own value: the first case uses this same key and must turn the 2
        // back into a 1, while the item cases need the monster out of the way.
        engine.store().setInteger("key_zukan_enemy_kbn_98", 2);
        engine.store().setInteger(c.key, c.value);
        engine.store().flush();
        BattleScene& scene = startScene();
        EXPECT_EQ(scene.newMark->isVisible(), c.shown) << c.key << " = " << c.value;
    }
}

TEST_F(BattleSceneTest, TimeAttackStartsBehindItsBriefing) {
    prepareReturningPlayer();
    // The mode is set on the app directly rather than in the store, and before the scene is built,
    // since pictures, buttons and timers are chosen during building.
    app.time_attack_kbn = 1;
    BattleScene& scene = startScene();
    EXPECT_EQ(scene.maouSprite->file(), "maou0.png");
    EXPECT_TRUE(scene.timeAttackButton->isVisible());
    EXPECT_TRUE(scene.taClockOn);
    // The clock is on but the race has not begun; the briefing still covers the field.
    EXPECT_EQ(scene.taStarted, 0);
    EXPECT_EQ(scene.autosaveNode, nullptr);
    EXPECT_EQ(countSprites("howto_timeattack.png"), 1);
    EXPECT_TRUE(scene.closeButton->isVisible());
    EXPECT_FALSE(scene.menuButton[2]->isVisible());
    EXPECT_FALSE(scene.menuIcon[5]->isVisible());
    EXPECT_TRUE(scene.menuButton[1]->isVisible());
    EXPECT_FALSE(scene.higaiLabel->isVisible());
    EXPECT_FALSE(engine.audio().music().playing);
    EXPECT_NE(scene.dimOverlay, nullptr);
    engine.calls().take();
    // Long enough for an ordinary launch to have asked for its ad, as the returning player's test
    // shows.
    runSeconds(2.1);
    EXPECT_FALSE(kitCalled("showNADInterstitialView"));
}

}  // namespace
