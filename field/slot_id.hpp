#pragma once
// A handle into one of the battle's fixed pools: a slot index and the generation it was taken in.

#include <cstdint>

// Tag names the pool, so a unit's handle cannot be given to the effect slots. A slot's generation
// grows each time the slot is freed, so a handle kept past that is known stale.
template <class Tag>
struct SlotId {
    std::int32_t index = -1;
    std::uint32_t generation = 0;

    bool operator==(const SlotId&) const = default;
};
