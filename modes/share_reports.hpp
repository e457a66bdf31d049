#pragma once
// The share reports: their texts in each mode, and the Twitter report with its picture.

#include <cstdint>
#include <string>

#include "services/settings.hpp"

class BattleScene;

namespace share_reports {

// "Quorvane！！" and the two store links, the end of every report.
std::string tail(const Settings& settings);
// The report while the demon lord stands: the fallen companions, or in the race only that it runs.
std::string liveText(bool timeAttack, std::int64_t fallen, const Settings& settings);
// The report after the demon lord fell: the fallen companions, or in the race the time it took.
std::string defeatText(bool timeAttack, std::int64_t fallen, float elapsedSec, const Settings& settings);
// The companions fallen so far, over all classes.
std::int64_t fallenCompanions();

// The Twitter report: before a defeat, a picture of the screen taken now (touches wait until it is
// written); after one, the defeat picture, or no picture while it is missing.
void twitter(BattleScene& scene);
// The LINE report of the end-of-battle button: the defeat text of the scene's mode.
void lineDefeatReport(const BattleScene& scene);

}  // namespace share_reports
