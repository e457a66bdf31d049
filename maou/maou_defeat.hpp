#pragma once
// The demon lord's defeat: the staged sequence, the dialogue pages, the next demon lord, the end buttons.

#include "engine/geometry.hpp"

class BattleScene;

namespace maou_defeat {

// Begins the defeat (the main loop calls it once, with taosuFlag just set): the field freezes,
// monsters fade, two flashes, the demon lord trembles and dissolves, then the celebration.
void taosuStart(BattleScene& scene);
// The celebration: victory music, the units cheering, then the dialogue (or the race's result).
void taosuEnd(BattleScene& scene);
// Freezes the cheering units and opens the dialogue.
void showMaouMessage(BattleScene& scene);
// The current dialogue page; past the last, the next demon lord and the end buttons.
void showMaouMessage2(BattleScene& scene);
// Closes the message box and puts up the three end-of-battle buttons.
void endSns(BattleScene& scene);
// Touch-end while the defeat runs: a tap in the dialogue box turns the page; once the buttons are
// up, each one's report or the way on.
void tapDuringDefeat(BattleScene& scene, engine::Vec2 p);

}  // namespace maou_defeat
