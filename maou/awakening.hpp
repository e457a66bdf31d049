#pragma once
// The awakening mode: the charge icons, a spent charge, the doubled speed.

class BattleScene;

namespace awakening {

// Makes sure the five charge icons exist and shows one per charge (none in time attack); it never
// hides an icon.
void showKsk(BattleScene& scene);
// Spends nothing itself (the tap on an icon took the charge): doubles the game's speed for 60 s
// with its badge, caption, blue tint and music, and hides the chest, the icons and the race button.
void startKsk(BattleScene& scene);
// Ends awakening mode at once: speed, icons, race button and music back to normal, badge gone.
void endKsk(BattleScene& scene);

}  // namespace awakening
