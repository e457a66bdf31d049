// The banner that names the demon lord's current move.

#include "battle/battle_scene.hpp"

void BattleScene::showWaza(bool shown) {
    for (engine::Node* node :
         {static_cast<engine::Node*>(wazaBg1.get()), static_cast<engine::Node*>(wazaBg2.get()),
          static_cast<engine::Node*>(wazaLabel.get())})
        if (node) node->setVisible(shown);
}
