#pragma once
// The first demon lord's repertoire.

#include "maou/attack_builder.hpp"

class BattleField;

namespace maou_attack {

// The first demon lord's spell pictures, which the time-attack boss casts too.
inline const Frames kMagicCircle{.file = "e_attack_5_1.png", .cell = {120, 120}, .count = 10};
inline const Frames kBlast{.file = "e_attack_5_2.png", .cell = {192, 192}, .count = 5, .seconds = 0.12};
inline const Frames kOrb{.file = "e_attack_6_1.png", .cell = {240, 240}, .count = 8};
inline const Frames kOrbBurst{.file = "e_attack_6_2.png", .cell = {240, 240}, .count = 3};

// The first demon lord's attack of the given kind (1..6; any other kind makes nothing, keeps the
// banner's wording and waits 10 s). Returns the seconds until the next attack.
float firstMaouAttack(BattleField& scene, int kind);

}  // namespace maou_attack
