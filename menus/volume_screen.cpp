// The volume screen (not written yet).

#include "menus/volume_screen.hpp"

void volume_screen::showVolChange(BattleScene& /*scene*/) {}

void volume_screen::hideVolChange(BattleScene& /*scene*/) {}

void volume_screen::tap(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}

void volume_screen::press(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}
