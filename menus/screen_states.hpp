#pragma once

// The screen states of the battle (`modalKbn`): which menu, box or mode receives the taps.

#include <cstdint>

namespace screen_state {

inline constexpr std::int32_t field = 0;               // none open: the battle field takes taps
inline constexpr std::int32_t levelClasses = 10;       // level-up menu, the class list
inline constexpr std::int32_t levelClass = 11;         // level-up menu, one class's five stats
inline constexpr std::int32_t skills = 20;             // skills menu
inline constexpr std::int32_t status = 30;             // status screens
inline constexpr std::int32_t bestiary = 40;           // bestiary and trophies
inline constexpr std::int32_t other = 50;              // other menu
inline constexpr std::int32_t credits = 54;            // credits
inline constexpr std::int32_t items = 60;              // items menu
inline constexpr std::int32_t specialMove = 100;       // a special move is playing
inline constexpr std::int32_t howTo = 300;             // how-to pages
inline constexpr std::int32_t reviewRequest = 800;     // the review request box
inline constexpr std::int32_t endTimeAttack = 900;     // the box that asks whether to end time attack
inline constexpr std::int32_t startTimeAttack = 1000;  // the box that asks whether to start time attack

}  // namespace screen_state
