#pragma once
// Every repertoire's moves by number, for the attack loop's draws and for picking one move.

#include "maou/attack_builder.hpp"
#include "maou/attack_patterns_1.hpp"

class BattleField;

namespace maou_attack {

// The tables of the repertoires, numbered as enemyAttackN: 0 the time-attack boss, 2..9 the demon
// lords maou_kbn 1..8. The first demon lord's moves are written out in attack_patterns_1.cpp.
const Repertoire& repertoire0();
const Repertoire& repertoire2();
const Repertoire& repertoire3();
const Repertoire& repertoire4();
const Repertoire& repertoire5();
const Repertoire& repertoire6();
const Repertoire& repertoire7();
const Repertoire& repertoire8();
const Repertoire& repertoire9();

inline constexpr int kRepertoires = 10;

// Move `kind` of repertoire n (numbered as enemyAttackN), as that operation makes it after its
// draw. Returns the seconds until the next attack; an unknown n makes nothing and returns 0.
inline float attackOf(BattleField& f, int n, int kind) {
    using Table = const Repertoire& (*)();
    static constexpr Table kTables[kRepertoires] = {&repertoire0, nullptr,      &repertoire2, &repertoire3,
                                                    &repertoire4, &repertoire5, &repertoire6, &repertoire7,
                                                    &repertoire8, &repertoire9};
    if (n == 1) return firstMaouAttack(f, kind);
    if (n < 0 || n >= kRepertoires) return 0;
    return perform(f, kTables[n](), kind);
}

}  // namespace maou_attack
