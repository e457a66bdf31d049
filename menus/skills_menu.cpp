// The skills menu (not written yet).

#include "menus/skills_menu.hpp"

std::int64_t skills_menu::skillPrice(int /*i*/, int /*v*/) {
    return 0;
}

void skills_menu::showSkill(BattleScene& /*scene*/) {}

void skills_menu::hideSkill(BattleScene& /*scene*/) {}

void skills_menu::tap(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}

void skills_menu::press(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}
