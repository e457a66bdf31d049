// The status screens: the page frame (veil, title, close); the five pages of values come with the status
// screens.

#include "menus/status_screens.hpp"

#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "menus/menu_pages.hpp"
#include "menus/screen_states.hpp"

void status_screens::showInfo(BattleScene& scene) {
    menu_pages::replaceVeil(scene);
    menu_pages::replaceTitle(scene, " 状态 ");
    menu_pages::replacePageLabel(scene, "");
    menu_pages::showPageButtons(scene, 0, 0);
}

void status_screens::hideInfo(BattleScene& scene) {
    menu_pages::closePage(scene);
}

void status_screens::showInfo2(BattleScene& /*scene*/) {}

void status_screens::tap(BattleScene& scene, engine::Vec2 p) {
    menu_pages::tintWhite({scene.closeButton, scene.prevButton, scene.nextButton});
    if (!battle_layout::isTouched(scene.closeButton, p)) return;
    menu_pages::playSelect();
    hideInfo(scene);
    scene.modalKbn = screen_state::field;
}

void status_screens::press(BattleScene& scene, engine::Vec2 p) {
    menu_pages::pressPageButtons(scene, p);
}
