#pragma once
// The demon lord's defeat: the staged sequence, the dialogue pages and the next demon lord.

class BattleScene;

namespace maou_defeat {

// Starts the demon lord's defeat sequence; filled in with defeat and progression.
void taosuStart(BattleScene& scene);

}  // namespace maou_defeat
