// The attacks of the demon lord maou_kbn 1 (not written yet).

#include "battle/battle_scene.hpp"

// The repertoire of maou_kbn 1; filled in with the other demon lords' attacks. Until then it makes no
// effect and only keeps the attack loop on its 8-second beat.
float BattleScene::enemyAttack2() {
    return 8;
}
