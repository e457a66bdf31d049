// The fixed army of time attack, recruited in its table's order, and the way a run's time is counted.

#include "modes/time_attack_mode.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "data/menus_table.hpp"

int TimeAttackMode::hundredths(float seconds) {
    // Far beyond any run; keeps the hundredths count inside int range.
    constexpr float kLongest = 2.0e7f;
    const float clamped = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, kLongest);
    int g = static_cast<int>(clamped * 100);
    if (g % 10 == 0) g += 1;
    return g;
}

std::string TimeAttackMode::timeText(float seconds) {
    std::ostringstream out;
    out << static_cast<float>(hundredths(seconds)) / 100;
    return out.str();
}

int TimeAttackMode::nextRecruit() {
    const int kind = time_attack_unit_pt[armyCursor];
    // The table's last entry is a terminator, never a recruit.
    if (++armyCursor >= time_attack_unit_pt_max - 1) armyCursor = 0;
    return kind;
}
