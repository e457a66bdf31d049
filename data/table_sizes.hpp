#pragma once

// How many entries the fixed game tables hold. Every per-class, per-skill, per-item, per-monster
// and per-trophy array of the game is sized by these.
namespace tables {

inline constexpr int kClassCount = 12;  // unit classes, the unit index 0..11
inline constexpr int kLevelKinds = 5;   // production, HP, power, hit, special move
inline constexpr int kSkillCount = 65;  // 5 general + 12 classes x 5
inline constexpr int kSkillEffectKinds = 10;
inline constexpr int kSkillLevelMax = 5;
inline constexpr int kItemCount = 108;  // 12 classes x 9
inline constexpr int kItemsPerClass = 9;
inline constexpr int kMonsterCount = 99;  // 11 groups of 9
inline constexpr int kMonsterGroupSize = 9;
inline constexpr int kMaouCount = 9;
inline constexpr int kTrophyCount = 100;
inline constexpr int kMenuCount = 6;
inline constexpr int kTimeAttackUnitCount = 79;

}  // namespace tables
