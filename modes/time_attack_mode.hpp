#pragma once

// Time attack as one object: the race's fixed army, its demon lord and its coin rule. The battle
// scene holds one while it runs the race and asks it wherever the race differs from the main game.

#include <cstdint>
#include <string>

#include "engine/geometry.hpp"

class TimeAttackMode {
  public:
    // The time demon lord: its picture, where it stands and its repertoire (the ladder's lords
    // have 1 to 9).
    static constexpr const char* kMaouPicture = "maou0.png";
    static constexpr engine::Vec2 kMaouPosition{120, 528};
    static constexpr int kRepertoire = 0;
    // Falls in the race pay this many times the coins.
    static constexpr float kCoinFactor = 10;

    // A run's time in hundredths of a second as the clock, the result and the best time count it:
    // truncated, with a last digit that is never 0.
    static int hundredths(float seconds);
    // The time as it is shown and reported: hundredths / 100 in the stream's default format
    // (12.30 s shows as 12.31, 5 s as 5.01).
    static std::string timeText(float seconds);

    // The kind of the army's next recruit, in the army's order, round and round.
    int nextRecruit();

    // The army's entry that recruits next.
    std::int32_t armyCursor = 0;
};
