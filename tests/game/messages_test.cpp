// Tests of the battle's message boxes: notices, the introduction, alerts and trophy notices.

#include <gtest/gtest.h>

#include "game/battle_scene_fixture.hpp"

namespace {

using MessagesTest = BattleSceneFixture;

std::vector<std::string> lines(const BattleScene& scene) {
    std::vector<std::string> out;
    for (const auto& line : scene.messLabel) out.push_back(line ? line->text() : "<none>");
    return out;
}

// The second notice comes at 3 s, so the first one's timer would have ended 2 s into it. The
// checks fall at 4.9 s and 5.1 s of the second notice's own time, on either side of its five
// seconds.
TEST_F(MessagesTest, NewerNoticeReplacesTheOlderAndKeepsItsOwnFiveSeconds) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();
    quietField();

    scene.showCommonMess(" a ", " b ", "");
    runSeconds(3);
    scene.showCommonMess(" c ", " d ", " e ");
    // One sprite of each panel image proves that the older panel left the screen and was not just
    // covered.
    EXPECT_EQ(countSprites("message_bg.png"), 1);
    EXPECT_EQ(countSprites("message_bg2.png"), 1);
    EXPECT_EQ(lines(scene), (std::vector<std::string>{" c ", " d ", " e "}));

    // The first notice's timer died with its panel: 5 s after it the second is still up.
    runSeconds(4.9);
    EXPECT_EQ(countSprites("message_bg.png"), 1);
    EXPECT_EQ(lines(scene)[0], " c ");

    runSeconds(0.2);
    EXPECT_EQ(countSprites("message_bg.png"), 0);
    EXPECT_EQ(scene.messBg, nullptr);
    EXPECT_EQ(lines(scene), (std::vector<std::string>{"<none>", "<none>", "<none>"}));
}

TEST_F(MessagesTest, NoticeInTimeAttackShowsNothing) {
    prepareReturningPlayer();
    // Set before the scene starts, so the mode holds during startup as well as at the call.
    app.time_attack_kbn = 1;
    BattleScene& scene = startScene();
    scene.showCommonMess(" a ", " b ", "");
    EXPECT_EQ(scene.messBg, nullptr);
    EXPECT_EQ(countSprites("message_bg.png"), 0);
}

// The only test here that skips prepareReturningPlayer, so the introduction is up at the start.
// Taps move first_mess_kbn from 1 to 2 and then to 0, and the last one opens modal 300 at page 0.
TEST_F(MessagesTest, IntroductionTurnsItsTwoPagesAndOpensTheHowTo) {
    BattleScene& scene = startScene();
    ASSERT_EQ(app.first_mess_kbn, 1);
    EXPECT_EQ(lines(scene), (std::vector<std::string>{" 人类啊　到此为止了 ", " 没有力量是什么都做不到的 ",
                                                      " 你们还想打倒了魔王 "}));
    EXPECT_FALSE(scene.maouHpBar->isVisible());
    ASSERT_NE(scene.messNext, nullptr);

    scene.tapMessage();
    EXPECT_EQ(app.first_mess_kbn, 2);
    EXPECT_EQ(lines(scene), (std::vector<std::string>{" 　你们办不到的 ", " 　沉入绝望之海吧 ", ""}));
    // The second page still has its marker, and exactly one: turning the page must not stack
    // another.
    EXPECT_EQ(countSprites("next.png"), 1);

    scene.tapMessage();
    EXPECT_EQ(app.first_mess_kbn, 0);
    EXPECT_EQ(scene.modalKbn, 300);
    EXPECT_EQ(scene.pageNo, 0);
    EXPECT_EQ(scene.messBg, nullptr);
    EXPECT_EQ(countSprites("next.png"), 0);

    // Nothing left to turn.
    scene.tapMessage();
    EXPECT_EQ(scene.modalKbn, 300);
}

TEST_F(MessagesTest, AlertOpensModalAndHideRemovesEveryPart) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();
    scene.showAlert();
    scene.showAlert();  // a second request leaves one alert on screen
    EXPECT_EQ(scene.modalKbn, 800);
    auto texts = shownTexts();
    for (const char* t : {"为了提升品质", "请给个评价。", "评价", "不再显示", "再说"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(t)), 1) << t;
    // The third button sits 170 below half the window height, so a height of 960 would put it at
    // 310.
    EXPECT_EQ(scene.alertButton[2]->position().y, app.win_height / 2.0f + 50 - 220);

    scene.hideAlert();
    EXPECT_EQ(scene.modalKbn, 0);
    EXPECT_EQ(scene.alertBg, nullptr);
    // shownTexts returned a list taken before the alert was hidden, so it has to be read again.
    texts = shownTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("再说")), 0);
}

// The jisseki_kbn entry is what makes a second award silent. Indexes -1 and 100 must be turned
// away without opening a panel.
TEST_F(MessagesTest, TrophyNoticeShowsOnceAndOutOfRangeIsRefused) {
    prepareReturningPlayer();
    BattleScene& scene = startScene();
    scene.awardTrophy(1);
    EXPECT_EQ(app.jisseki_kbn[1], 1);
    EXPECT_EQ(lines(scene), (std::vector<std::string>{" -奖杯获得- ", " 冒险者参加战斗 ", ""}));
    // The first notice has to be gone before the repeat; otherwise messBg would be set anyway and
    // the null check could not tell whether a second notice appeared.
    scene.hideMessage();
    scene.awardTrophy(1);
    EXPECT_EQ(scene.messBg, nullptr);
    scene.awardTrophy(100);
    scene.awardTrophy(-1);
    EXPECT_EQ(scene.messBg, nullptr);
}

}  // namespace
