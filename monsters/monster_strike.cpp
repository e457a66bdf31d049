// A monster's strike, stepped as the engine's sequence of call-back, animation and call-back
// would be.

#include "monsters/monster_strike.hpp"

#include <algorithm>
#include <utility>

#include "engine/engine.hpp"
#include "maou/unit_damage.hpp"
#include "units/recruiting.hpp"
#include "units/unit_formulas.hpp"

const std::string& MonsterStrike::picture() {
    static const std::string name = "enemy_attack0.png";
    return name;
}

MonsterStrike::MonsterStrike(std::weak_ptr<BattleField> field, int monster,
                             std::weak_ptr<engine::Sprite> effect)
    : field_(std::move(field)),
      monster_(monster),
      effect_(std::move(effect)),
      picture_(picture()),
      // The engine's animation times its cells the same way.
      duration_(kCellSeconds * static_cast<double>(kCells)) {
    for (int c = 0; c < kCells; ++c)
        cells_[static_cast<std::size_t>(c)] = {kCellSide * c, 0, kCellSide, kCellSide};
}

void MonsterStrike::start(engine::Node* target) {
    Action::start(target);
    phase_ = Phase::blow;
    elapsed_ = 0;
    shown_ = -1;
}

bool MonsterStrike::step(double& dt) {
    const auto generation = this->generation();
    for (;;) {
        switch (phase_) {
            case Phase::blow:
                phase_ = Phase::cells;
                if (auto field = field_.lock()) strikeUnit(*field);
                // The blow may have stopped or restarted this strike.
                if (generation != this->generation()) return false;
                elapsed_ = 0;
                shown_ = -1;
                sprite_ = dynamic_cast<engine::Sprite*>(target_);
                break;
            case Phase::cells: {
                const bool finished = engine::advanceInterval(duration_, elapsed_, dt);
                showCell();
                if (!finished) return false;
                phase_ = Phase::leave;
                break;
            }
            case Phase::leave:
                phase_ = Phase::over;
                // Leaving the field stops this action: the generation moves and the step ends.
                if (auto field = field_.lock()) leave(*field);
                return generation == this->generation();
            case Phase::over:
                return true;
        }
    }
}

void MonsterStrike::strikeUnit(BattleField& s) const {
    if (!s.units.isCurrent(unit_) || !s.units.isLive(unit_.index) || !s.units[unit_.index].sprite) return;
    const double full = 2.0 * static_cast<double>(recruiting::getHp(s, s.units.kind(unit_.index) - 1));
    const double r = engine::Engine::current().random().uniform();
    unit_damage::unitDamage(s, unit_.index, unit_formulas::truncToInt64(r * static_cast<float>(full)));
    // Named once: a name this long would be built on the heap for every strike.
    static const std::string sound = "se_enemy_attack.mp3";
    engine::Engine::current().audio().playEffect(sound);
}

void MonsterStrike::leave(BattleField& s) const {
    auto own = effect_.lock();
    if (!own) return;
    own->removeFromParent();
    if (s.monsters[monster_].attackEffect == own) s.monsters[monster_].attackEffect.reset();
}

int MonsterStrike::cellAt(double elapsed) const {
    constexpr int last = kCells - 1;
    if (elapsed / duration_ >= 1.0) return last;
    // The tolerance keeps a cell change on the frame where the time sum reaches it.
    const double cells = (elapsed + engine::kTimeEpsilon) / kCellSeconds;
    return std::min(last, static_cast<int>(cells));
}

void MonsterStrike::showCell() {
    if (!sprite_) return;
    const int index = cellAt(elapsed_);
    if (index == shown_) return;
    shown_ = index;
    sprite_->setPicture(picture_, cells_[static_cast<std::size_t>(index)]);
}

std::uint32_t MonsterStrike::idleFrames(double dt) const {
    // Only the cells wait; the call-backs act on the step that reaches them.
    if (phase_ != Phase::cells) return 0;
    const bool shows = sprite_ != nullptr;
    if (!(dt > 0) || (shows && kCellSeconds < engine::kFewestParkedFrames * dt)) return 0;
    double elapsed = elapsed_;
    std::uint32_t frames = 0;
    while (frames < engine::kMostIdleFrames && dt + engine::kTimeEpsilon < duration_ - elapsed) {
        if (shows && cellAt(elapsed + dt) != shown_) break;
        elapsed += dt;
        ++frames;
    }
    return frames;
}

void MonsterStrike::skipIdleFrames(std::uint32_t frames, double dt) {
    if (phase_ != Phase::cells) return;
    for (std::uint32_t i = 0; i < frames; ++i) elapsed_ += dt;
}
