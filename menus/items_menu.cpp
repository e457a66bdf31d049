// The items menu: the page frame (veil, title, close); the list and the exchanges come with the items.

#include "menus/items_menu.hpp"

#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "menus/menu_pages.hpp"
#include "menus/screen_states.hpp"

void items_menu::showItem(BattleScene& scene) {
    menu_pages::replaceVeil(scene);
    menu_pages::replaceTitle(scene, " 道具 ");
    menu_pages::replacePageLabel(scene, "");
    menu_pages::showPageButtons(scene, 0, 0);
}

void items_menu::hideItem(BattleScene& scene) {
    menu_pages::closePage(scene);
}

void items_menu::tap(BattleScene& scene, engine::Vec2 p) {
    menu_pages::tintWhite({scene.closeButton, scene.prevButton, scene.nextButton});
    if (!battle_layout::isTouched(scene.closeButton, p)) return;
    menu_pages::playSelect();
    hideItem(scene);
    scene.modalKbn = screen_state::field;
}

void items_menu::press(BattleScene& scene, engine::Vec2 p) {
    menu_pages::pressPageButtons(scene, p);
}
