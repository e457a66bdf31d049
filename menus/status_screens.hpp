#pragma once
// The status screens: the five pages of live values and the time-attack view.

class BattleScene;

namespace status_screens {

// Redraws the open status page; filled in with the status screens.
void showInfo2(BattleScene& scene);

}  // namespace status_screens
