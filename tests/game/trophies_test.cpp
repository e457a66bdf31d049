// Trophies earned in play: for each operation that grants trophies, one trophy's condition is
// crossed the way a player crosses it (taps, purchases, time passing), and the trophy turns on at
// that moment with the common notice.

#include <gtest/gtest.h>

#include <string>

#include "data/trophies_table.hpp"
#include "game/battle_scene_fixture.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace trophies_test {

constexpr engine::Vec2 kField{320, 700};
constexpr engine::Vec2 kLvButton{52, 130};

engine::Vec2 listRow(int k) {
    return {320, 700 - 140.0f * static_cast<float>(k)};
}
engine::Vec2 classRow(int k) {
    return {320, 710 - 114.0f * static_cast<float>(k)};
}

std::string key(const char* family, int i) {
    std::string k = family;
    k += std::to_string(i);
    return k;
}

class TrophyGrantTest;

struct GrantCase {
    const char* operation;
    int trophy;
    // Store values beyond a returning player with class 0.
    void (*prepare)(TrophyGrantTest& t);
    // What the player does; the scene then runs until the trophy turns on or the time is up.
    void (*play)(TrophyGrantTest& t);
    double seconds;
    friend void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.operation; }
};

class TrophyGrantTest : public BattleSceneFixture, public ::testing::WithParamInterface<GrantCase> {
  public:
    void tap(engine::Vec2 p) {
        engine::InputEvent e;
        e.touch.location = p;
        e.kind = engine::InputEvent::Kind::touchBegan;
        engine.director().pushEvent(e);
        e.kind = engine::InputEvent::Kind::touchEnded;
        engine.director().pushEvent(e);
        runFrames(1);
    }
    void setLevels(int c, int production, int others) {
        auto& store = engine.store();
        store.setInteger(key("key_seisan_lv_", c), production);
        for (const char* family : {"key_hp_lv_", "key_power_lv_", "key_hit_lv_", "key_ougi_lv_"})
            store.setInteger(key(family, c), others);
    }
    // Frames until trophy t turns on, at most `seconds`; true when it did.
    bool runUntilEarned(int t, double seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            if (app.jisseki_kbn[t] != 0) return true;
            runFrames(1);
        }
        return app.jisseki_kbn[t] != 0;
    }
    std::string noticeLine(int k) const {
        return ui->messLabel[k] ? ui->messLabel[k]->text() : std::string("<no notice>");
    }

    using BattleSceneFixture::app;
    using BattleSceneFixture::battle;
    using BattleSceneFixture::engine;
    using BattleSceneFixture::runFrames;
    using BattleSceneFixture::ui;
};

const GrantCase kGrants[] = {
    {"demon_lord_hit", 0, [](TrophyGrantTest&) {}, [](TrophyGrantTest&) {}, 60},
    {"first_recruit_of_a_class", 3,
     [](TrophyGrantTest& t) {
         t.setLevels(1, 10, 10);
         t.engine.store().setDouble("key_goald", 1e9);
     },
     [](TrophyGrantTest& t) {
         // Class 2's first production level recruits its first unit at once.
         t.tap(kLvButton);
         t.tap(listRow(2));
         t.tap(classRow(0));
     },
     1},
    {"field_tap", 13, [](TrophyGrantTest& t) { t.engine.store().setFloat("key_all_seisan", 99.5f); },
     [](TrophyGrantTest& t) {
         t.tap(kField);
         // The first tap passes 100 without recruiting, so it is not tested yet.
         EXPECT_EQ(t.app.jisseki_kbn[13], 0);
         t.tap(kField);
     },
     1},
    {"casualty_counter", 18, [](TrophyGrantTest& t) { t.engine.store().setInteger("key_unit_higai_0", 299); },
     [](TrophyGrantTest&) {}, 300},
    {"monster_defeat", 24,
     [](TrophyGrantTest& t) {
         t.engine.store().setInteger("key_enemy_del_cnt", 99);
         t.engine.store().setInteger("key_show_enemy_kbn_0", 0);
     },
     [](TrophyGrantTest& t) {
         t.runFrames(70);  // the monster's fade-in
         t.tap(t.battle->monsters[0].sprite->position());
     },
     1},
    {"level_purchase", 28,
     [](TrophyGrantTest& t) {
         t.setLevels(0, 10, 10);
         t.engine.store().setInteger("key_hp_lv_0", 9);
         t.engine.store().setDouble("key_goald", 1e9);
     },
     [](TrophyGrantTest& t) {
         t.tap(kLvButton);
         t.tap(listRow(0));
         t.tap(classRow(1));
     },
     1},
    {"special_move", 88, [](TrophyGrantTest& t) { t.engine.store().setInteger("key_ougi_cnt", 300); },
     [](TrophyGrantTest& t) {
         const auto& bar = t.ui->ougiGaugeBg;
         t.tap({bar->position().x + 100, bar->position().y});
     },
     1},
};

INSTANTIATE_TEST_SUITE_P(Operations, TrophyGrantTest, ::testing::ValuesIn(kGrants),
                         [](const auto& info) { return std::string(info.param.operation); });

TEST_P(TrophyGrantTest, CrossingTheConditionInPlayEarnsTheTrophyWithItsNotice) {
    const GrantCase& c = GetParam();
    prepareReturningPlayer();
    c.prepare(*this);
    engine.store().flush();
    startScene();
    // The notice of what the start itself earns (the first adventurer) is out of the way.
    runFrames(1);
    ASSERT_EQ(app.jisseki_kbn[c.trophy], 0);
    ui->hideMessage();

    c.play(*this);
    ASSERT_TRUE(runUntilEarned(c.trophy, c.seconds));
    EXPECT_EQ(noticeLine(0), " -奖杯获得- ");
    std::string caption = " ";
    caption += jisseki_str1[c.trophy];
    caption += " ";
    EXPECT_EQ(noticeLine(1), caption);
    EXPECT_EQ(noticeLine(2), "");
}

}  // namespace trophies_test
}  // namespace
