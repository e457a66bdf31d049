// The attacks of the demon lord maou_kbn 1 (not written yet).

#include "maou/attack_loop.hpp"

// The repertoire of maou_kbn 1; filled in with the other demon lords' attacks. Until then it makes no
// effect and only keeps the attack loop on its 8-second beat.
float maou_attack::enemyAttack2(BattleField& /*f*/) {
    return 8;
}
