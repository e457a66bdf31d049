// The bestiary: the page frame (veil, title, close); its categories and cards come with the bestiary.

#include "menus/bestiary.hpp"

#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "menus/menu_pages.hpp"
#include "menus/screen_states.hpp"

void bestiary::showZukan(BattleScene& scene) {
    menu_pages::replaceVeil(scene);
    menu_pages::replaceTitle(scene, " 图鉴 ");
    menu_pages::replacePageLabel(scene, "");
    menu_pages::showPageButtons(scene, 0, 0);
}

void bestiary::hideZukan(BattleScene& scene) {
    menu_pages::closePage(scene);
}

void bestiary::tap(BattleScene& scene, engine::Vec2 p) {
    menu_pages::tintWhite({scene.closeButton, scene.prevButton, scene.nextButton});
    if (!battle_layout::isTouched(scene.closeButton, p)) return;
    menu_pages::playSelect();
    hideZukan(scene);
    scene.modalKbn = screen_state::field;
}

void bestiary::press(BattleScene& scene, engine::Vec2 p) {
    menu_pages::pressPageButtons(scene, p);
}
