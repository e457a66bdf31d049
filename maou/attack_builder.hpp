#pragma once
// EffectDef and the shared way every demon lord's repertoire builds its attacks.

#include <array>
#include <functional>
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

// The cells of one animation, cut from one picture, played once. A cell of no size stands for the
// whole picture, shown still (a figure rather than an animation).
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

// A figure that fades in while it walks to `to`, stays, and fades out, in place of an animation.
struct Apparition {
    engine::Vec2 to = {};
    double fadeIn = 1;
    double stay = 2;
    double fadeOut = 1;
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
    // Plays in place of the frames; the figure starts transparent.
    std::optional<Apparition> apparition = {};
    // Kept once the sequences are attached; most effects stay at kEffectZ.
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

// ---- repertoires as tables ----

// What placements are measured from: the demon lord's position and the screen width.
struct Ground {
    float mx = 0;
    float my = 0;
    float w = 0;
};
Ground groundOf(const BattleField& scene);

// Where effect i of a row stands. It may draw r(), x before y.
using Place = std::function<engine::Vec2(const Ground&, int i)>;

// Which effects of a row play its sound.
enum class Voice {
    every,
    firstOnly,
    evenOnly,
    firstOfGroup,
};

// A row of alike effects. They come in groups of `group` (the rows or columns of a grid, or just
// one each): effect k of group g shows every·g + within·k after the first, whose offset from the
// start delay is effect.showAt. `effect` holds what they share: frames, sound, hits and look.
struct Volley {
    int count = 1;
    EffectDef effect = {};
    Place at = {};
    int group = 1;
    double every = 0;
    double within = 0;
    Voice voice = Voice::every;
    // Taken in turn by index (i mod their number) in place of the effect's picture or sound.
    std::vector<std::string> files = {};
    std::vector<std::string> sounds = {};
};

// Builds effect i of every volley before effect i + 1 of any, so a circle and its blast take
// neighbouring slots and draw their places in that order.
void buildVolleys(BattleField& scene, const Ground& g, int kind, double start,
                  const std::vector<Volley>& volleys);

struct Move {
    const char* name = "";
    std::vector<Volley> volleys = {};
    // For the few moves whose effects are not rows (illusions, clusters, places drawn once for a
    // group): builds them itself, `start` after the attack operation ran.
    void (*build)(BattleField& scene, const Ground& g, int kind, double start) = nullptr;
};

// A demon lord's six moves and the timing they share.
struct Repertoire {
    double start = 0;   // before the first effect can show
    double banner = 0;  // before the banner shows
    float next = 0;     // until the next attack
    std::array<Move, 6> moves = {};
};

// Makes move `kind` (1..6) of the repertoire and names it. Any other kind makes nothing, keeps
// the banner's wording, shows it after 5 s and waits 10 s. Returns the seconds until the next attack.
float perform(BattleField& scene, const Repertoire& rep, int kind);

}  // namespace maou_attack
