// The attacks of the demon lord maou_kbn 6 (not written yet).

#include "maou/attack_loop.hpp"

// The repertoire of maou_kbn 6; filled in with the other demon lords' attacks. Until then it makes no
// effect and only keeps the attack loop on its 7-second beat.
float maou_attack::enemyAttack7(BattleField& /*f*/) {
    return 7;
}
