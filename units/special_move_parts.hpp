#pragma once
// The pieces every special move is built from: effects in their slots, cells, hits, the end.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/action.hpp"
#include "engine/geometry.hpp"
#include "engine/sprite.hpp"

class BattleScene;

// A move is set up at once when it starts: every effect is made in its slot and given its
// sequences, so removing an effect ends what it still had to do. Times are plain seconds: the
// moves ignore the speed factor.
namespace special_moves {

using Steps = std::vector<engine::ActionPtr>;

// A hit queued on the demon lord rather than on a monster, and how long a cell of a move's strip shows.
inline constexpr std::int32_t kOnMaou = -1;
inline constexpr double kCell = 0.1;

// `count` cells of `cell` size read row by row through a sheet `perRow` cells across (1: a
// column), each shown `seconds`, played once.
struct Cells {
    engine::Size cell{};
    int count = 1;
    int perRow = 1;
    double seconds = 0.1;
};

// One hit of a strike: `after` seconds after it, the power divided by `shares` with the spread,
// queued with `kind`.
struct Hit {
    double after = 0;
    int shares = 1;
    std::int32_t kind = -1;
};

// What a move is set up from, fixed when it starts.
struct Setup {
    BattleScene& scene;
    std::int64_t power;  // D
    engine::Vec2 maou;   // where the demon lord stood
};

// Where a hit's number is queued, read when the hit lands.
using Aim = std::function<engine::Vec2(BattleScene&)>;
// The sprite's position then, plus the offset.
Aim aimAt(const engine::SpritePtr& sprite, engine::Vec2 offset = {});
// The demon lord's position then, plus the offset.
Aim aimAtMaou(engine::Vec2 offset);

// A fresh r in [0, 1), in single precision.
float drawR();
// A point of the box of half-size `spread` around `centre`, x drawn before y; an axis without
// spread draws nothing.
engine::Vec2 scatter(engine::Vec2 centre, engine::Vec2 spread);
// The power split in `shares` with the spread; the random number is drawn now.
std::int64_t shareOf(std::int64_t power, int shares);

// Makes effect `slot` of the move and adds it to the scene. A hidden effect starts as a 1 x 1
// corner of its picture: its animation supplies the cells.
engine::SpritePtr addEffect(const Setup& m, int slot, const std::string& picture, engine::Vec2 pos, int z);
// A shown effect: the whole picture, or the cut-out of it.
engine::SpritePtr addShownEffect(const Setup& m, int slot, const std::string& picture, engine::Vec2 pos,
                                 int z);
engine::SpritePtr addShownEffect(const Setup& m, int slot, const std::string& picture,
                                 const engine::Rect& cut, engine::Vec2 pos, int z);

engine::ActionPtr cells(const std::string& picture, const Cells& c, bool backwards = false);
engine::ActionPtr playSound(const char* file);
// The hit step: the sound if any, then one entry of the damage queue.
engine::ActionPtr hitStep(const Setup& m, std::int64_t amount, std::int32_t kind, const char* sound, Aim aim);
// A strike that plays `burstSound` once and lands `hits` on their own timers on `on`; their
// amounts are drawn when it strikes, and a hit with no delay lands at once.
engine::ActionPtr burst(const Setup& m, const engine::SpritePtr& on, const char* burstSound,
                        std::vector<Hit> hits, const char* hitSound, Aim aim);
// Removes the effects of the slots (those still there) and clears the slots; then ends the move
// if asked. One step, as an effect's removal stops the rest of its own sequence.
engine::ActionPtr removeEffects(const Setup& m, std::vector<int> slots, bool endsMove = false);
engine::ActionPtr endMove(const Setup& m);

inline constexpr int kEffectZ = 1000;

}  // namespace special_moves
