#pragma once
// What a demon-lord effect does where it lands: base damage and hit box by lord and kind.

#include <cmath>
#include <cstdint>

// What one demon-lord effect does where it lands: a base damage and a hit box centred on the
// effect, per demon lord and attack kind.
namespace attack_area {

inline constexpr int kKinds = 6;
inline constexpr int kMaouRows = 9;

struct Area {
    std::int32_t damage;
    float width;
    float height;
};

// The row of maou_kbn (or the time-attack boss), the column of kind 1..6. Anything outside the
// table deals 100 in an empty box.
Area lookup(bool timeAttack, int maouKbn, int kind);

// Damage of one unit hit: 80 % to 120 % of the base, r uniform in [0, 1) drawn per unit. E x r is
// taken in single precision, the rest in double.
inline std::int64_t roll(std::int32_t base, double r) {
    const float spread = static_cast<float>(base) * static_cast<float>(r);
    return static_cast<std::int64_t>(0.8 * base + 0.4 * static_cast<double>(spread));
}

// roll(base, n x 2^-31) for every draw n of the generator, with fewer conversions for a crowd's
// thousands of rolls: scaling by a power of two is exact and passes through every rounding, so
// the draw is taken as it comes and the scale joins the constant.
class Roller {
  public:
    explicit Roller(std::int32_t base) : base_(static_cast<float>(base)), low_(0.8 * base) {}
    std::int64_t operator()(std::int32_t draw) const {
        const float spread = base_ * static_cast<float>(draw);
        return static_cast<std::int64_t>(low_ + kSpreadPerDraw * static_cast<double>(spread));
    }

  private:
    static constexpr double kSpreadPerDraw = 0.4 / 2147483648.0;
    float base_;
    double low_;
};

// Inside the box centred on (cx, cy), edges included. An empty box holds nothing, not even its
// own centre. Inline: the hit test asks it for every unit.
inline bool inside(const Area& area, float cx, float cy, float x, float y) {
    if (!(area.width > 0 && area.height > 0)) return false;
    // Both sides always taken: a hit test over a crowd must not branch on each unpredictable one.
    const bool acrossOk = std::fabs(x - cx) <= area.width / 2;
    const bool upDownOk = std::fabs(y - cy) <= area.height / 2;
    return acrossOk & upDownOk;
}

}  // namespace attack_area
