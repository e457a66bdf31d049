#pragma once
// A field filled to its last unit slot, for the runs that measure a full field.

#include <cstdint>

#include "field/battle_field.hpp"
#include "units/recruiting.hpp"

namespace support {

// Far more HP than hours of the last demon lord's strikes take away: production alone cannot
// keep up with what the later demon lords strike down, so a full field is filled and kept so.
inline constexpr std::int32_t kEnduringHp = 2'000'000'000;

// Recruits into every free slot, the twelve classes in turn, and gives every live unit
// kEnduringHp.
inline void fillField(BattleField& field) {
    for (int i = field.units.battleCnt; i < UnitPool::kSlots; ++i)
        recruiting::addUnit(field, i % BattleField::kClassCount + 1);
    for (int i = 0; i < UnitPool::kSlots; ++i)
        if (field.units.isLive(i)) field.units[i].hp = kEnduringHp;
}

}  // namespace support
