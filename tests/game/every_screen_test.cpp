// No button of any screen leaves the field unusable: every screen the field opens, every button on
// it tapped once, then the screen's own way out, and the field recruits again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle_scene_fixture.hpp"
#include "menus/screen_states.hpp"

namespace {

class EveryScreenTest : public BattleSceneFixture {
  protected:
    void SetUp() override {
        prepareReturningPlayer();
        engine.store().setDouble("key_goald", 1e12);  // enough to buy whatever a row sells
        engine.store().flush();
        startScene();
        quietField();
    }
    void tap(engine::Vec2 p) {
        engine.director().deliverNow({engine::InputEvent::Kind::touchBegan, {0, p}});
        engine.director().deliverNow({engine::InputEvent::Kind::touchEnded, {0, p}});
        runFrames(2);
    }
    bool open() const { return ui->modalKbn != screen_state::field || ui->etcKbn != 0; }
    // Every visible sprite and label of the open screen that may be a button (the page band and
    // the volume screen), by where it stands.
    std::vector<engine::Vec2> buttonsOnScreen() {
        std::vector<engine::Vec2> out;
        for (const auto& node : sceneNodes()) {
            if (!node->isShown()) continue;
            const int z = node->zOrder();
            const bool page = z >= 2100 && z <= 2400;
            const bool box = z >= 3000 && z < 30000;
            const bool volume = z >= 30000;
            if (page || box || volume) out.push_back(node->position());
        }
        return out;
    }
    // The way out a player would take: the shared close button, else the volume screen's close.
    void leave() {
        for (int attempt = 0; attempt < 6 && open(); ++attempt) {
            if (ui->closeButton && ui->closeButton->isShown())
                tap(ui->closeButton->position());
            else if (ui->volCloseLabel && ui->volCloseLabel->isShown())
                tap(ui->volCloseLabel->position());
            else if (ui->alertButton[2])
                tap(ui->alertButton[2]->position());
        }
    }
    void expectFieldRecruits(const std::string& what) {
        ASSERT_FALSE(open()) << what << ": still in state " << ui->modalKbn << " / " << ui->etcKbn;
        // A bought skill may change what a tap recruits; every field tap still counts toward it.
        const float before = app.all_seisan;
        tap({450, 450});
        EXPECT_GT(app.all_seisan, before) << what;
    }
};

TEST_F(EveryScreenTest, EveryButtonOfEveryScreenLeadsBackToAFieldThatRecruits) {
    struct Opener {
        const char* name;
        engine::SpritePtr button;
    };
    const std::vector<Opener> openers = {
        {"LV", ui->menuButton[0]},     {"skills", ui->menuButton[1]},   {"items", ui->menuButton[2]},
        {"status", ui->menuButton[3]}, {"bestiary", ui->menuButton[4]}, {"other", ui->menuButton[5]},
        {"volume", ui->soundButton},   {"how-to", ui->howtoButton},
    };
    int screens = 0;
    for (const auto& opener : openers) {
        tap(opener.button->position());
        ASSERT_TRUE(open()) << opener.name;
        const std::vector<engine::Vec2> buttons = buttonsOnScreen();
        leave();
        expectFieldRecruits(opener.name);
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            const std::string what = std::string(opener.name) + " button " + std::to_string(k);
            tap(opener.button->position());
            tap(buttons[k]);
            leave();
            expectFieldRecruits(what);
        }
        ++screens;
    }
    EXPECT_EQ(screens, 8);
}

}  // namespace
