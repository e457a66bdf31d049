#pragma once
// Where the busiest drawn frame puts its pictures: shared by the game's renderer and the raw SDL
// program measured beside it, so both draw the very same frame.

#include <cstdint>
#include <string>

namespace bench {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 1136;
constexpr int kUnits = 1000;
constexpr int kMonsters = 30;
constexpr int kEffects = 50;
constexpr int kLabels = 300;
// New damage numbers shown per frame at most.
constexpr int kLabelsChangedPerFrame = 30;

constexpr int kCellSide = 64;  // a unit's cell on its 4-cell sheet
constexpr int kSheetCells = 4;
constexpr int kMonsterSide = 120;
constexpr int kEffectSide = 192;
constexpr float kLabelPoints = 24;
constexpr int kLabelOutline = 4;

// Positions are design units, origin bottom left, of the picture's centre.
struct Placement {
    float x = 0;
    float y = 0;
};

inline Placement unitAt(int i) {
    return {static_cast<float>(20 + (i * 37) % 600), static_cast<float>(300 + (i * 53) % 400)};
}
inline int unitCell(int i) {
    return i % kSheetCells;
}
inline bool unitMirrored(int i) {
    return i % 2 == 0;
}
inline int unitZ(int i) {
    return 1 + i % 100;
}

inline Placement monsterAt(int i) {
    return {static_cast<float>(60 + (i % 6) * 100), static_cast<float>(500 + (i / 6) * 90)};
}
inline std::uint8_t monsterOpacity(int i) {
    return static_cast<std::uint8_t>(155 + i * 3);
}

inline Placement effectAt(int i) {
    return {static_cast<float>(40 + (i * 71) % 560), static_cast<float>(350 + (i * 29) % 350)};
}
inline float effectRotation(int i) {
    return static_cast<float>(i * 7);
}
inline float effectScale(int i) {
    return 0.8f + static_cast<float>(i % 5) * 0.1f;
}

inline Placement labelAt(int i) {
    return {static_cast<float>(30 + (i * 43) % 580), static_cast<float>(320 + (i * 17) % 420)};
}
inline std::string firstLabelText(int i) {
    return std::to_string(1000 + i * 7919);
}
// The text of the n-th damage number shown after the first ones, and the label it replaces.
inline std::string turnedOverText(long n) {
    return std::to_string(n * 104729 % 99999999);
}
inline int turnedOverLabel(long n) {
    return static_cast<int>(n % kLabels);
}

}  // namespace bench
