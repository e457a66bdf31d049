// The attacks of the demon lord maou_kbn 6 (not written yet).

#include "battle/battle_scene.hpp"

// The repertoire of maou_kbn 6; filled in with the other demon lords' attacks. Until then it makes no
// effect and only keeps the attack loop on its 7-second beat.
float BattleScene::enemyAttack7() {
    return 7;
}
