// The time-attack boss's attacks (not written yet).

#include "maou/attack_loop.hpp"

// The repertoire of the time-attack boss; filled in with the other demon lords' attacks. Until then it makes
// no effect and only keeps the attack loop on its 6-second beat.
float maou_attack::enemyAttack0(BattleField& /*f*/) {
    return 6;
}
