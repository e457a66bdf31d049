// Each class's attack: its sound, weapon, effect strip, placement and hit amounts.

#include "units/attack_table.hpp"

#include <algorithm>

#include "units/unit_formulas.hpp"

namespace unit_attack {

namespace {

constexpr engine::Rect kWholePicture{};
constexpr engine::Vec2 kCircleOffset{0, 16};
constexpr engine::Vec2 kOnMaou{-64, -64};

const std::array<ClassAttack, kKinds> kClassAttacks = {{
    // 1 adventurer
    {"se_kiru2.mp3",
     "icon_set2.png",
     {0, 48, 24, 24},
     {-16, 8},
     {"u_attack_1.png", 5, 120, 120, 5, 1.5f},
     {-64, 0},
     0.5,
     {1.0},
     0},
    // 2 warrior
    {"se_kiru.mp3",
     "icon_set2.png",
     {24, 0, 24, 24},
     {-16, 8},
     {"u_attack_2.png", 9, 120, 120, 9, 1.5f},
     {-64, 0},
     0.9,
     {1.0},
     0},
    // 3 mage
    {"se_mahou.mp3",
     "mahoujin_1.png",
     kWholePicture,
     kCircleOffset,
     {"u_attack_3.png", 7, 240, 240, 7, 1.5f},
     kOnMaou,
     0.7,
     {1.0},
     0},
    // 4 archer: the bow plays "se_yumi.mp3" on release; the effect is the arrow's flight.
    {nullptr,
     "u_attack_4_0.png",
     kWholePicture,
     {-20, -4},
     {"u_attack_4_3.png", 5, 192, 192, 5, 1.0f},
     {-20, -4},
     0.8,
     {1.0},
     0},
    // 5 swordsman: the second strip is read in u_attack_5.cpp's own order.
    {"se_kensi.mp3",
     "icon_set2.png",
     {24, 0, 24, 24},
     {-32, 8},
     {"u_attack_5.png", 9, 180, 180, 9, 2.0f},
     {-96, 0},
     0.9,
     {0.4, 0.6},
     0},
    // 6 assassin
    {"se_asasin.mp3",
     "icon_set2.png",
     {168, 48, 24, 24},
     {-176, 12},
     {"u_attack_6_2.png", 9, 120, 120, 9, 2.0f},
     {-100, 32},
     0.9,
     {1.0, 1.0},
     0},
    // 7 priest
    {"se_sinkan.mp3",
     "mahoujin_2.png",
     kWholePicture,
     kCircleOffset,
     {"u_attack_7.png", 10, 120, 120, 10, 3.0f},
     kOnMaou,
     1.0,
     {1.0},
     0},
    // 8 samurai
    {"se_busi.mp3",
     "icon_set2.png",
     {264, 144, 24, 24},
     {-216, 24},
     {"u_attack_8.png", 9, 180, 180, 9, 2.0f},
     {-100, 0},
     0.9,
     {1.0},
     0},
    // 9 sorcerer: three rows of five.
    {"se_jujutu.mp3",
     "mahoujin_3.png",
     kWholePicture,
     kCircleOffset,
     {"u_attack_9.png", 15, 192, 192, 5, 1.5f},
     kOnMaou,
     1.5,
     {1.0},
     0},
    // 10 archmage: the strip plays three times, one hit each.
    {"se_madou.mp3",
     "mahoujin_4.png",
     kWholePicture,
     kCircleOffset,
     {"u_attack_10.png", 10, 120, 120, 10, 2.0f},
     kOnMaou,
     3.0,
     {},
     3},
    // 11 hero: drawn on the upper half of the demon lord.
    {"se_yusya.mp3",
     "mahoujin_5.png",
     kWholePicture,
     kCircleOffset,
     {"u_attack_11.png", 8, 240, 240, 8, 2.0f},
     {-64, 0},
     0.8,
     {1.0},
     0},
    // 12 princess: the thrown companion is drawn from the unit sheets (x offset +16 for variant 0).
    {"se_hime2.mp3",
     nullptr,
     kWholePicture,
     {-16, 8},
     {"u_attack_12.png", 7, 240, 240, 7, 1.0f},
     {-162, 32},
     1.6,
     {1.0},
     0},
}};

}  // namespace

const ClassAttack& classAttack(int kind) {
    if (kind < 1 || kind > kKinds) return kClassAttacks[0];
    return kClassAttacks[static_cast<std::size_t>(kind - 1)];
}

HitAmounts hitAmounts(const ClassAttack& attack, float roll) {
    HitAmounts out;
    if (attack.evenSplit > 0) {
        const std::int32_t each = unit_formulas::toHitShare(roll) / attack.evenSplit;
        out.count = std::min(attack.evenSplit, kMostHits);
        for (int i = 0; i < out.count; ++i) out.amounts[static_cast<std::size_t>(i)] = each;
        return out;
    }
    for (double share : attack.shares) {
        if (out.count == kMostHits) break;
        out.amounts[static_cast<std::size_t>(out.count++)] =
            unit_formulas::toHitShare(static_cast<double>(roll) * share);
    }
    return out;
}

}  // namespace unit_attack
