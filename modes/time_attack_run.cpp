// The briefing's close button and the start of the race.

#include "modes/time_attack_run.hpp"

#include <string>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "menus/menu_pages.hpp"

namespace {

constexpr double kFirstAttackSeconds = 3.0;
constexpr int kRaceMusic = 1;

}  // namespace

void time_attack_run::startTimeAttack(BattleScene& s) {
    s.makeSeisanNodes();
    // A class at level 0 gets no production timer. The nodes are made above, before the first
    // timer is set.
    for (int c = 0; c < BattleScene::kClassCount; ++c)
        if (GameApp::instance().seisan_lv[c] != 0) s.setSeisanAct(c);
    s.maouSprite->runAction(engine::sequence(
        {engine::wait(kFirstAttackSeconds), s.callScene([](BattleScene& scene) { scene.enemyAttack(); })}));
    // The file name below is built from bgmNo, so it is set first: 1 plays bgm_1.mp3.
    s.bgmNo = kRaceMusic;
    engine::Engine::current().audio().playMusic("bgm_" + std::to_string(s.bgmNo) + ".mp3", true);
    s.taStarted = 1;
}

void time_attack_run::tapBriefing(BattleScene& s, engine::Vec2 p) {
    // The tint goes back to white on every touch-end, also when the finger has slid off the button
    // and nothing else happens.
    if (s.closeButton) s.closeButton->setColor(engine::colors::white);
    if (!battle_layout::isTouched(s.closeButton, p)) return;
    menu_pages::playSelect();
    battle_layout::removeNode(s.taHowto);
    battle_layout::removeNode(s.dimOverlay);
    // Button and label are only hidden here, while the briefing and the overlay are removed.
    s.closeButton->setVisible(false);
    s.closeLabel->setVisible(false);
    startTimeAttack(s);
}
