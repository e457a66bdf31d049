#pragma once
// The treasure chest's prize table: what each roll of 0..99 holds and the message it shows.

#include <array>
#include <cstdint>

// What a chest can hold.
enum class TakaraKind : std::uint8_t {
    nothing,
    tenthOfCoins,    // a tenth of the coins held
    tickets,         // `amount` exchange tickets
    specialTickets,  // `amount` special exchange tickets
    fallRewards,     // `amount` times what a fallen adventurer pays, after the coin multipliers
    awakening,       // awakening mode without spending a charge
    tripleBonus,     // a minute in which fallen companions pay triple
};

struct TakaraPrize {
    // The row holds the rolls from the previous row's lastRoll + 1 up to this one.
    std::int32_t lastRoll;
    TakaraKind kind;
    std::int64_t amount;
    // The three message lines; the coin prizes compose theirs from the amount won.
    std::array<const char*, 3> lines;
};

inline constexpr int kTakaraPrizeRows = 12;

// Ordered by roll; the rows cover 0..99 without a gap, one roll in a hundred each.
extern const std::array<TakaraPrize, kTakaraPrizeRows> takara_prize_kihon;

// The row of roll k; a roll past 99 (r rounded up to 1.0 in single precision) counts as the last.
const TakaraPrize& takaraPrize(int k);
