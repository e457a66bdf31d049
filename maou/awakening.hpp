#pragma once
// The awakening mode: the charge icons, a spent charge, the doubled speed.

class BattleScene;

namespace awakening {

// Redraws the charge icons; filled in with awakening mode.
void showKsk(BattleScene& scene);
// Spends nothing itself: starts the doubled speed for 60 s (the tap on an icon took the charge);
// filled in with awakening mode.
void startKsk(BattleScene& scene);
// Ends awakening mode at once: speed, music and badge back to normal; filled in with awakening mode.
void endKsk(BattleScene& scene);

}  // namespace awakening
