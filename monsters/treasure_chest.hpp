#pragma once
// The treasure chest: where it stands, its opening and its prizes.

#include <cstdint>

#include "engine/geometry.hpp"

class BattleScene;

namespace treasure_chest {

// Moves the chest to a new random spot, shows it there for 20 s when a chest is allowed, keeps it
// hidden for 60 s more and then starts over.
void showTakara(BattleScene& scene);
// Opens the showing chest when p lies within three times its size of its centre: one roll of 100
// picks the prize, which is paid and announced.
void getTakara(BattleScene& scene, engine::Vec2 p);

// The coins of a prize worth `multiple` fallen adventurers: goaldCnt0 x multiple, then the overall
// and the adventurer's coin multipliers, each only above 0.1. Saturates instead of overflowing.
std::int64_t takaraCoins(std::int64_t goaldCnt0, std::int64_t multiple, float koukaGoald, float koukaClass0);

}  // namespace treasure_chest
