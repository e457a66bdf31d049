#pragma once
// The awakening mode: the charge icons, a spent charge, the doubled speed.

class BattleScene;

namespace awakening {

// Redraws the charge icons; filled in with awakening mode.
void showKsk(BattleScene& scene);

}  // namespace awakening
