#pragma once
// The special moves: the gauge charged by taps, the launch, each class's move.

#include <cstdint>

class BattleField;
class BattleScene;

// One gauge for all classes, filled by field taps; a tap on the full gauge plays a cut-in and
// then one class's move over the demon lord. From the launch to the move's end the scene is in
// screen state 100.
namespace special_moves {

inline constexpr int kEffectSlots = 15;
inline constexpr int kKinds = 12;
// Trophy of the first launch of kind k: k + 87.
inline constexpr int kTrophyBeforeFirst = 87;

// Redraws the gauge from the charge: its length, colour and the full mark.
void showOugi(BattleScene& scene);
// Class c's move power D: its attack power times the move multiplier of its level; 0 for no class.
std::int64_t getOugi(const BattleField& field, int c);
// The launch from a full gauge: empties the charge, picks the kind, plays the cut-in, and starts
// the move 1.5 s later.
void ougiHatudou(BattleScene& scene);
// Sets up the whole move of kind 1..12 at once (another kind plays the adventurer's).
void ougiStart(BattleScene& scene, int kind);
// Clears what the move left and gives the field back.
void ougiEnd(BattleScene& scene);

// ---- the numbers, as pure functions ----
// The multiplier of level lv, 10 + (lv - 1) / 2 rounded down, taken in single precision.
std::int64_t ougiMultiplier(std::int32_t lv);
// One hit of a share: 80 % to 120 % of it for r in [0, 1), not limited to 32 bits.
std::int64_t shareHit(std::int64_t share, float r);

}  // namespace special_moves
