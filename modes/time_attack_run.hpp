#pragma once
// The start of a time-attack run: the briefing's close and what the race starts with.

#include "engine/geometry.hpp"

class BattleScene;

namespace time_attack_run {

// The army's first recruits with their production timers, the demon lord's attacks after 3 s,
// the race music; the clock runs from here.
void startTimeAttack(BattleScene& scene);

// Touch-end while the briefing is up: only its close button answers, and it starts the run.
void tapBriefing(BattleScene& scene, engine::Vec2 p);

}  // namespace time_attack_run
