#pragma once
// EffectDef and the shared way every demon lord's repertoire builds its attacks.

#include <optional>
#include <string>
#include <vector>

#include "engine/action.hpp"
#include "engine/geometry.hpp"

class BattleField;

// The shared way every demon lord's repertoire builds an attack. An effect is described by an
// EffectDef (the columns of a repertoire's table: picture and frames, placement, when it shows,
// when it hits, its sound, its look) and made by addEffect; the attack ends with announce, which
// names the move on the banner and returns the delay to the next attack.
namespace maou_attack {

inline constexpr double kCellSeconds = 0.1;
inline constexpr int kEffectZ = 1000;

// How an effect picture's cells are laid out.
enum class Strip {
    row,     // left to right along the top row
    column,  // top to bottom down the first column
    sheet,   // row by row through a sheet of sheetColumns cells across
};

// The cells of one animation, cut from one picture, played once.
struct Frames {
    std::string file = {};
    engine::Size cell = {};
    int count = 1;
    Strip strip = Strip::row;
    int sheetColumns = 1;
    double seconds = kCellSeconds;
    // Cell numbers in playing order, for animations that run back or repeat; empty: 0..count-1.
    std::vector<int> order = {};
};

// A further animation after the first one, `pause` seconds after it ended, with its own sound.
struct Encore {
    double pause = 0;
    Frames frames = {};
    std::string sound = {};
};

struct EffectDef {
    // Attack kind 1..6, written to the slot even for effects that never hit.
    int kind = 0;
    engine::Vec2 at = {};
    // Seconds after the attack operation ran: the repertoire's start delay plus the stagger.
    double showAt = 0;
    Frames frames = {};
    // Played when the effect shows; empty: silent.
    std::string sound = {};
    // Seconds after the effect shows at which its box is tested; empty: never tested.
    std::vector<double> hits = {};
    engine::Vec2 scale{1, 1};
    bool mirrored = false;
    float rotation = 0;
    bool additive = false;
    std::optional<engine::Color3> tint = {};
    // Shown first as this corner of its picture, while the frames have their own size.
    std::optional<engine::Size> firstCorner = {};
    std::vector<Encore> encores = {};
    int z = kEffectZ;
};

// The cells of `frames` as the engine animates them.
std::vector<engine::Rect> cellRects(const Frames& frames);

// Makes one effect: takes a slot, creates its hidden sprite and runs its show sequence and its
// hit sequence side by side. Returns the slot.
int addEffect(BattleField& scene, const EffectDef& def);

// A fresh uniform draw in [0, 1), in single precision as the placements use it.
float r();

// The attack kind 1..6 from one draw; 7 on the rare draw that rounds up to 1.
int drawKind();

// Names the move on the banner, which shows `bannerAt` seconds from now for 3 s; returns
// `next`, the seconds until the next attack. An empty name keeps the banner's wording.
float announce(BattleField& scene, const std::string& name, double bannerAt, float next);

}  // namespace maou_attack
