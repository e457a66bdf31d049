#pragma once
// The first demon lord's repertoire.

class BattleField;

namespace maou_attack {

// The first demon lord's attack of the given kind (1..6; any other kind makes nothing, keeps the
// banner's wording and waits 10 s). Returns the seconds until the next attack.
float firstMaouAttack(BattleField& scene, int kind);

}  // namespace maou_attack
