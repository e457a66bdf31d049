// The 50 effect slots of the demon lord's attacks and the banner that names the current move.
// A slot is busy from getNextEnemyAttackNo until its effect is removed; with all 50 busy the
// oldest-numbered slot, 0, is taken back, cancelling that effect's remaining hits.

#include "battle/battle_scene.hpp"

int BattleScene::getNextEnemyAttackNo() {
    int slot = 0;
    while (slot < kMaouAttackSlots && maouAttackSprite[slot]) ++slot;
    if (slot == kMaouAttackSlots) {
        slot = 0;
        delEnemyAttack(0);
    }
    nextAttackNo = slot;
    return slot;
}

void BattleScene::delEnemyAttack(int slot) {
    if (slot < 0 || slot >= kMaouAttackSlots || !maouAttackSprite[slot]) return;
    maouAttackSprite[slot]->removeFromParent();
    maouAttackSprite[slot].reset();
}

void BattleScene::showWaza(bool shown) {
    for (engine::Node* node :
         {static_cast<engine::Node*>(wazaBg1.get()), static_cast<engine::Node*>(wazaBg2.get()),
          static_cast<engine::Node*>(wazaLabel.get())})
        if (node) node->setVisible(shown);
}
