#pragma once
// MonsterStrike: a monster's strike on a unit, as one action the monster's effect sprite keeps.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/action.hpp"
#include "engine/geometry.hpp"
#include "engine/picture_name.hpp"
#include "engine/sprite.hpp"
#include "field/battle_field.hpp"

// The blow on the aimed unit at once, the strike's nine cells for 0.1 s each, then the effect
// leaves the field. The engine's sequence of a field call-back, an animation and a field call-back
// laid out flat: the same steps frame for frame. A monster keeps one with its effect sprite and
// starts it again for every strike, so a strike builds nothing.
class MonsterStrike final : public engine::Action {
  public:
    static constexpr int kCells = 9;
    static constexpr float kCellSide = 120;
    static constexpr double kCellSeconds = 0.1;
    // The strike's sheet, named once: a name this long would be built on the heap at every use.
    static const std::string& picture();

    // The strike of the monster in `monster`'s slot, shown by `effect`.
    MonsterStrike(std::weak_ptr<BattleField> field, int monster, std::weak_ptr<engine::Sprite> effect);

    // The unit the next start strikes.
    void aim(UnitId unit) { unit_ = unit; }

    void start(engine::Node* target) override;
    bool step(double& dt) override;
    double duration() const override { return duration_; }
    std::uint32_t idleFrames(double dt) const override;
    void skipIdleFrames(std::uint32_t frames, double dt) override;

  private:
    enum class Phase : std::uint8_t { blow, cells, leave, over };

    void strikeUnit(BattleField& f) const;
    void leave(BattleField& f) const;
    int cellAt(double elapsed) const;
    void showCell();

    std::weak_ptr<BattleField> field_;
    int monster_;
    std::weak_ptr<engine::Sprite> effect_;
    UnitId unit_{};
    engine::PictureName picture_;
    std::array<engine::Rect, kCells> cells_{};
    double duration_;

    Phase phase_ = Phase::blow;
    double elapsed_ = 0;  // of the cells
    int shown_ = -1;
    engine::Sprite* sprite_ = nullptr;  // the target when it is a sprite, as the cells began
};
