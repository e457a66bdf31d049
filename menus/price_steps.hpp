#pragma once
// The price step shared by the level-up and skills menus: ×1.2, truncated, capped.

#include <cstdint>

namespace price_steps {

// The highest price a step yields.
inline constexpr std::int64_t kPriceCap = 5'777'777'777'777'777'777;

// `base` raised `times` times by one step: p = p × 1.2 in double precision, truncated toward zero,
// then lowered to kPriceCap when above it. With `times` ≤ 0 the base comes back unchanged (the cap
// belongs to the step). level_menu::getLvKingaku (c, s, n) is raise (lv_kingaku[5c + s], n); a
// skill's price is 10 × raise of its class's production base.
std::int64_t raise(std::int64_t base, int times);

}  // namespace price_steps
