// The fixed army of time attack, recruited in its table's order.

#include "modes/time_attack_mode.hpp"

#include "data/menus_table.hpp"

int TimeAttackMode::nextRecruit() {
    const int kind = time_attack_unit_pt[armyCursor];
    // The table's last entry is a terminator, never a recruit.
    if (++armyCursor >= time_attack_unit_pt_max - 1) armyCursor = 0;
    return kind;
}
