// The time-attack boxes (not written yet).

#include "modes/time_attack_boxes.hpp"

void time_attack_boxes::showTimeAttackStart(BattleScene& /*scene*/) {}

void time_attack_boxes::showTimeAttackEnd(BattleScene& /*scene*/) {}

void time_attack_boxes::hideTimeAttackStart(BattleScene& /*scene*/) {}

void time_attack_boxes::hideTimeAttackEnd(BattleScene& /*scene*/) {}

void time_attack_boxes::tapStartBox(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}

void time_attack_boxes::tapEndBox(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}

void time_attack_boxes::pressBox(BattleScene& /*scene*/, engine::Vec2 /*p*/) {}
