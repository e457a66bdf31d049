// The treasure chest's prize table.

#include "data/takara_table.hpp"

// Maps a chest roll to its prize by inclusive upper bounds, which takaraPrize scans from the top.
// Rolls 0 to 7 give the empty chest, eight in a hundred.
const std::array<TakaraPrize, kTakaraPrizeRows> takara_prize_kihon = {{
    {7, TakaraKind::nothing, 0, {" 宝箱是空的 ", "", ""}},
    {10, TakaraKind::tenthOfCoins, 0, {"", "", ""}},
    {20, TakaraKind::tickets, 5, {" 道具兑换券5枚入手 ", "", ""}},
    {30, TakaraKind::tickets, 10, {" 道具兑换券10枚入手 ", "", ""}},
    {40, TakaraKind::specialTickets, 1, {" 特别兑换券1枚入手 ", "", ""}},
    {43, TakaraKind::specialTickets, 2, {" 特别兑换券2枚入手 ", "", ""}},
    {70, TakaraKind::fallRewards, 30, {"", "", ""}},
    {80, TakaraKind::fallRewards, 100, {"", "", ""}},
    {90, TakaraKind::fallRewards, 300, {"", "", ""}},
    {95, TakaraKind::fallRewards, 1, {"", "", ""}},
    {97, TakaraKind::awakening, 0, {" 进入觉醒模式！！ ", "", ""}},
    {99, TakaraKind::tripleBonus, 0, {" 1分钟 同伴倒下时的 ", " 获得硬币为平常的3倍 ", ""}},
}};

// Takes the first row whose bound reaches k, so the rows must stay ascending: 41 passes 40 and
// stops at 43.
const TakaraPrize& takaraPrize(int k) {
    for (const auto& row : takara_prize_kihon)
        if (k <= row.lastRoll) return row;
    return takara_prize_kihon.back();
}
