#pragma once
// The burst shown where a monster or a chest is tapped: ten 120 x 120 cells of "tap_attack.png",
// 0.1 s each, added in front of the field at one and a half times its size.

namespace tap_effect {

inline constexpr int kZ = 1000;
inline constexpr float kScale = 1.5f;
inline constexpr int kCells = 10;
inline constexpr float kCell = 120;
inline constexpr double kCellSeconds = 0.1;

}  // namespace tap_effect
