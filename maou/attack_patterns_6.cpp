// The attacks of the demon lord maou_kbn 5 (not written yet).

#include "maou/attack_loop.hpp"

// The repertoire of maou_kbn 5; filled in with the other demon lords' attacks. Until then it makes no
// effect and only keeps the attack loop on its 7-second beat.
float maou_attack::enemyAttack6(BattleField& /*f*/) {
    return 7;
}
