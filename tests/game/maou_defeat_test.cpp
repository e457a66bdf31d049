// The demon lord's defeat as a player sees it: the frozen field and its two flashes, the dialogue
// page by page, the next demon lord kept in the store, the end buttons and the way on.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/units_table.hpp"
#include "game/battle_scene_fixture.hpp"
#include "menus/screen_states.hpp"
#include "monsters/monster_spawn.hpp"

namespace {

class MaouDefeatTest : public BattleSceneFixture {
  protected:
    // A returning player with `monsters` monsters on the field whose demon lord `lord` has just
    // been emptied; returns the frame the defeat began on.
    int defeat(int lord = 0, int monsters = 0) {
        prepareReturningPlayer();
        engine.store().setInteger("key_maou_kbn", lord);
        engine.store().setDouble("key_maou_hp", 0);
        for (int i = 0; i < monsters; ++i) {
            std::string key = "key_show_enemy_kbn_";
            key += std::to_string(i);
            engine.store().setInteger(key, 3);
        }
        engine.store().flush();
        startScene();
        for (int f = 1; f <= 10; ++f) {
            runFrames(1);
            if (ui->taosuFlag != 0) return f;
        }
        ADD_FAILURE() << "the defeat never began";
        return 0;
    }
    // Frames until the dim overlay first shows any white, or -1.
    int framesUntilFlash(int limit) {
        for (int f = 1; f <= limit; ++f) {
            runFrames(1);
            if (ui->dimOverlay && ui->dimOverlay->opacity() > 0) return f;
        }
        return -1;
    }
    void tapAt(engine::Vec2 p) {
        ui->onTouchBegan({0, p});
        ui->onTouchEnded({0, p});
    }
    void tapMessageBox() {
        ASSERT_NE(ui->messBg, nullptr);
        tapAt(ui->messBg->position());
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& l : ui->messLabel) out.push_back(l ? l->text() : "<none>");
        return out;
    }
    // Runs to the first dialogue page: the celebration begins 25 s after the start (28 s with
    // monsters) and lasts 10 s.
    void runToDialogue(int monsters = 0) { runSeconds(35.0 + (monsters > 0 ? 3 : 0) + 0.2); }
};

// With no monster to fade the first flash comes 10 s after the defeat; with any, 13 s.
TEST_F(MaouDefeatTest, TheFirstFlashComesTenSecondsInOrThirteenWithMonsters) {
    defeat(0, 0);
    EXPECT_EQ(framesUntilFlash(20 * 60), 10 * 60 + 1);
}

TEST_F(MaouDefeatTest, MonstersFadeAndPutTheFlashesBackThreeSeconds) {
    defeat(0, 2);
    EXPECT_EQ(ui->monsters[0].sprite->opacity(), 255);
    EXPECT_EQ(framesUntilFlash(20 * 60), 13 * 60 + 1);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ui->monsters[i].sprite->opacity(), 0);
}

// The field freezes at once: no effect is left, the banner and gauge go, no unit is recruited.
TEST_F(MaouDefeatTest, TheFieldFreezesAtOnce) {
    defeat();
    for (int k = 0; k < MaouAttackSlots::kSlots; ++k) EXPECT_EQ(ui->maouAttacks.sprite(k), nullptr);
    EXPECT_FALSE(ui->maouHpBar->isVisible());
    EXPECT_FALSE(ui->wazaBg1->isVisible());
    const int units = ui->units.battleCnt;
    runSeconds(20);
    EXPECT_EQ(ui->units.battleCnt, units);
    EXPECT_TRUE(engine.screenCapture().hasPending());  // the defeat picture was asked for
}

// A page open holds the defeat back until it closes.
TEST_F(MaouDefeatTest, AnOpenPageHoldsTheDefeatBack) {
    prepareReturningPlayer();
    startScene();
    ui->modalKbn = screen_state::howTo;
    app.maou_hp = 0;
    runFrames(30);
    EXPECT_EQ(ui->taosuFlag, 0);
    ui->modalKbn = screen_state::field;
    runFrames(1);
    EXPECT_EQ(ui->taosuFlag, 1);
}

// The first demon lord's successor speaks four pages; the fifth tap moves the game on and keeps it.
TEST_F(MaouDefeatTest, TheDialogueRunsPageByPageThenTheNextDemonLordIsKept) {
    defeat(0);
    runSeconds(24.9);
    EXPECT_EQ(ui->taosuMessKbn, 0);
    runSeconds(0.2);
    EXPECT_EQ(ui->taosuMessKbn, 1);  // the celebration
    EXPECT_EQ(engine.audio().music().file, "bgm_syouri.mp3");
    runSeconds(9.8);
    EXPECT_EQ(ui->messBg, nullptr);
    runSeconds(0.3);
    ASSERT_NE(ui->messBg, nullptr);
    EXPECT_EQ(lines(), (std::vector<std::string>{" 呵呵呵・・・ ", " 打倒了魔王 ", ""}));
    tapMessageBox();
    EXPECT_EQ(lines(),
              (std::vector<std::string>{" 但是之前说过 ", " 这个魔王只不过是 ", " 一个下级魔王而已 "}));
    tapMessageBox();
    tapMessageBox();
    EXPECT_EQ(lines(), (std::vector<std::string>{" -游戏模式解除- ", " 下一个画面左上的按钮 ",
                                                 " 还有时间就可以进行攻击 "}));
    EXPECT_EQ(app.maou_kbn, 0);
    tapMessageBox();
    EXPECT_EQ(app.maou_kbn, 1);
    EXPECT_EQ(app.maou_hp, 9'999'999);
    EXPECT_EQ(app.maou_hp_max, 9'999'999);
    EXPECT_EQ(engine.store().getInteger("key_maou_kbn"), 1);
    EXPECT_EQ(engine.store().getDouble("key_maou_hp"), 9'999'999);
    EXPECT_TRUE(ui->taosuButtonsShown);
    EXPECT_EQ(ui->messBg, nullptr);
    ASSERT_NE(ui->endLabel[2], nullptr);
    EXPECT_EQ(ui->endLabel[0]->text(), "Twitter魔王讨伐报告");
    EXPECT_EQ(ui->endLabel[1]->text(), "Line魔王讨伐报告");
    EXPECT_EQ(ui->endLabel[2]->text(), "继续战斗");
}

// After the ninth demon lord the game stays on it at full strength and the ending is due.
TEST_F(MaouDefeatTest, AfterTheNinthTheLastDemonLordStaysAtFullStrength) {
    defeat(8);
    runToDialogue();
    EXPECT_EQ(app.maou_kbn, 8);
    EXPECT_EQ(app.maou_hp, maou_hp_max_kihon[8]);
    EXPECT_TRUE(app.ending_kbn);
    EXPECT_TRUE(ui->taosuButtonsShown);
    EXPECT_EQ(ui->endLabel[2]->text(), "魔王讨伐完了！");
    EXPECT_EQ(engine.store().getDouble("key_maou_hp"), static_cast<double>(maou_hp_max_kihon[8]));
}

// The third button leads through the transition scene to a battle against the next demon lord.
TEST_F(MaouDefeatTest, TheThirdButtonLeadsThroughTheTransitionToTheNextBattle) {
    defeat(0);
    runToDialogue();
    for (int k = 0; k < 4; ++k) tapMessageBox();
    tapAt(ui->endButton[2]->position());
    EXPECT_FALSE(engine.audio().music().playing);
    EXPECT_EQ(engine.director().runningScene()->name(), "TimeAttack");
    runSeconds(6.95);
    EXPECT_EQ(engine.director().runningScene()->name(), "TimeAttack");  // a full 7 s
    runSeconds(0.1);
    ASSERT_EQ(engine.director().runningScene()->name(), "BattleScene");
    auto next = BattleScene::find(engine.director().runningScene());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->taosuFlag, 0);
    EXPECT_EQ(next->maouSprite->file(), "maou2.png");
    EXPECT_EQ(app.maou_hp, 9'999'999);
}

// The defeat report goes out at once; while the defeat picture is still being written, without it.
TEST_F(MaouDefeatTest, EndButtonsSendTheDefeatReports) {
    defeat(0);
    app.unit_higai = {};
    app.unit_higai[0] = 1'000;
    app.unit_higai[5] = 234;
    runToDialogue();
    for (int k = 0; k < 4; ++k) tapMessageBox();
    engine.calls().take();
    ASSERT_TRUE(engine.screenCapture().hasPending());
    tapAt(ui->endButton[0]->position());
    tapAt(ui->endButton[1]->position());
    EXPECT_FALSE(ui->snsBusy);
    std::vector<std::string> tweets;
    for (const auto& call : engine.calls().pending())
        if (call.name == "tweet") tweets.push_back(call.args[0].get<std::string>());
    ASSERT_EQ(tweets.size(), 2u);
    std::string report = "讨伐魔王！勇者们 1,234 人 倒下了。\nQuorvane！！\niPhone版 ";
    report += app.settings().iosStoreLink;
    report += "\nAndroid版 ";
    report += app.settings().androidStoreLink;
    EXPECT_EQ(tweets[0], report);
    EXPECT_EQ(tweets[1], tweets[0]);
}

// A store written with the demon lord at 0 HP (before the defeat could run) leads into it.
TEST_F(MaouDefeatTest, AStoreSavedAtZeroHealthLeadsIntoTheDefeat) {
    const int began = defeat(3);
    EXPECT_EQ(began, 1);
    runToDialogue();
    for (int k = 0; k < 2; ++k) tapMessageBox();
    EXPECT_EQ(app.maou_kbn, 4);
    EXPECT_EQ(app.maou_hp, maou_hp_max_kihon[4]);
}

struct BestCase {
    const char* name;
    int best;  // the stored best before the run, hundredths
    int kept;  // after the run of exactly 30 s
    friend void PrintTo(const BestCase& c, std::ostream* os) { *os << c.name; }
};

class RaceResultTest : public MaouDefeatTest, public ::testing::WithParamInterface<BestCase> {};

INSTANTIATE_TEST_SUITE_P(Best, RaceResultTest,
                         ::testing::Values(BestCase{"first_run", 0, 3001},
                                           BestCase{"one_to_four_count_as_none", 4, 3001},
                                           BestCase{"beaten", 5000, 3001},
                                           BestCase{"equal_is_not_beaten", 3001, 3001},
                                           BestCase{"faster_kept", 2000, 2000}),
                         [](const auto& info) { return std::string(info.param.name); });

// The race's defeat ends in its result page 3 s into the celebration, then the buttons.
TEST_P(RaceResultTest, TheResultPageShowsTheTimeAndKeepsOnlyABetterBest) {
    prepareReturningPlayer();
    app.time_attack_kbn = 1;
    startScene();
    ASSERT_TRUE(ui->timeAttack);
    ui->taStarted = 1;
    ui->elapsedSec = 30;
    app.time_attack_best = GetParam().best;
    app.maou_hp = 0;
    runFrames(1);
    ASSERT_EQ(ui->taosuFlag, 1);
    runSeconds(27.9);
    EXPECT_EQ(ui->messBg, nullptr);
    runSeconds(0.2);
    EXPECT_EQ(lines(), (std::vector<std::string>{" 时限内完成！ ", " 完成时间 : 30.01 秒 ", " "}));
    EXPECT_EQ(app.time_attack_best, GetParam().kept);
    if (GetParam().kept != GetParam().best) {
        EXPECT_EQ(engine.store().getInteger("key_time_attack_best"), 3001);
    }
    EXPECT_EQ(app.maou_kbn, 0);  // the ladder does not move in the race
    tapMessageBox();
    ASSERT_TRUE(ui->taosuButtonsShown);
    EXPECT_EQ(ui->endLabel[2]->text(), "通常模式");
}

// A time that would itself count as no best (an edited clock, a store edited to an empty HP) is
// shown but not kept.
TEST_F(MaouDefeatTest, ARaceUnderFiveHundredthsIsNotKeptAsTheBest) {
    prepareReturningPlayer();
    app.time_attack_kbn = 1;
    startScene();
    ui->taStarted = 1;
    ui->elapsedSec = 0.03f;
    app.time_attack_best = 0;
    app.maou_hp = 0;
    runFrames(1);
    runSeconds(28.1);
    EXPECT_EQ(lines()[1], " 完成时间 : 0.03 秒 ");
    EXPECT_EQ(app.time_attack_best, 0);
    EXPECT_FALSE(engine.store().has("key_time_attack_best") &&
                 engine.store().getInteger("key_time_attack_best") != 0);
}

}  // namespace
