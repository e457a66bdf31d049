// The banner that names the demon lord's current move.

#include "maou/attack_loop.hpp"

void maou_attack::showWaza(BattleField& f, bool shown) {
    for (engine::Node* node :
         {static_cast<engine::Node*>(f.wazaBg1.get()), static_cast<engine::Node*>(f.wazaBg2.get()),
          static_cast<engine::Node*>(f.wazaLabel.get())})
        if (node) node->setVisible(shown);
}
