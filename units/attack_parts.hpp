#pragma once
// The pieces every unit's attack cycle is built from.

#include <array>
#include <cstdint>
#include <cstdio>

#include "engine/geometry.hpp"
#include "engine/sprite.hpp"
#include "field/battle_field.hpp"
#include "units/attack_table.hpp"
#include "units/cycle_pictures.hpp"
#include "units/cycle_program.hpp"
#include "units/unit_pictures.hpp"

// The pieces every attack cycle is built from. A cycle is set up at once: the numbers it needs
// (interval, speed, attack point, roll) are fixed when it starts, and every step is a step of the
// unit's, its weapon's or its effect's program, so removing a sprite ends what it still had to do.
// The programs and the weapon and effect sprites are the slot's own, taken again every cycle.
namespace unit_attack {

// Where a class's attack point lies around the demon lord.
enum class Band { melee, caster, princess };

using Step = CycleProgram::Step;

// The steps of one sequence, gathered on the stack.
class Steps {
  public:
    static constexpr int kMost = 40;
    void push_back(Step s) {
        if (count_ < kMost) {
            steps_[static_cast<std::size_t>(count_++)] = s;
            return;
        }
        std::fputs("unit_attack: a cycle has more steps than a sequence holds; the rest is dropped\n",
                   stderr);
    }
    const Step* data() const { return steps_.data(); }
    int size() const { return count_; }

  private:
    std::array<Step, kMost> steps_{};
    int count_ = 0;
};

inline constexpr double kCellSeconds = 0.1;
inline constexpr double kHopSeconds = 0.5;
inline constexpr float kHopHeight = 128;
inline constexpr int kEffectZ = 1000;

// A weapon or effect of a cycle: the slot's handles on its sprite and steps, and the steps.
struct Part {
    const engine::SpritePtr& sprite;
    const engine::ActionPtr& action;
    CycleProgram& steps;
};

struct Cycle {
    BattleField& scene;
    int slot;
    // The unit this cycle belongs to: the cycle's call-backs do nothing once its slot is recycled.
    UnitId id;
    int kind;
    int variant;
    const ClassAttack& look;
    const ClassPictures& pictures;
    double S;  // the speed factor of this moment
    double H;  // the class's attack interval
    engine::Vec2 start;
    engine::Vec2 maou;
    engine::Vec2 target;  // the attack point T
    float roll;           // D, the damage roll of this cycle
    CycleProgram& unit;   // the unit sprite's steps

    // A wait of s game seconds at this cycle's speed.
    Step wait(CycleProgram& p, double s) const { return p.wait(s / S); }
    double sec(double s) const { return s / S; }
    // Cells of one of the unit's own sheets at 0.1 s each.
    template <std::size_t N>
    Step pose(int sheetNo, const std::array<engine::Rect, N>& cells) const {
        return unit.animate(
            {&unit_pictures::sheetPicture(kind, variant, sheetNo), cells.data(), static_cast<int>(N)},
            sec(kCellSeconds));
    }
    Step setCell(int sheetNo, unit_pictures::Cell cell) const {
        return unit.picture(unit_pictures::sheetPicture(kind, variant, sheetNo),
                            {cell.x, cell.y, unit_pictures::kCell, unit_pictures::kCell});
    }
    // The class's hit amounts of this roll, in order.
    HitAmounts hits() const { return hitAmounts(look, roll); }
};

// Removes the slot's previous weapon and effect, then fixes the cycle's numbers. Draws the attack
// point (two draws) and the roll (one draw).
Cycle beginCycle(BattleField& scene, int slot, Band band);

// Steps 1..4 of every cycle: wait 0.25 H, look around, wait 0.5, hop to the attack point.
void approach(const Cycle& c, Steps& steps);
// The last steps of every cycle: the resting picture, hop back, wait 0.5 r (one draw), wait
// 0.25 H, the next cycle.
void retreat(const Cycle& c, Steps& steps);
// After the swing of most classes: the class's wait after the strike, the weapon put away, the
// lowering pose, wait 0.25 H, then the retreat.
void recover(const Cycle& c, Steps& steps);
// Removes the slot's weapon, whichever sprite it is by then.
Step dropBuki(const Cycle& c);
// Plays the class's hit sound and queues `amount` as a hit on the demon lord at the slot's
// effect sprite.
Step hitStep(const Cycle& c, CycleProgram& p, std::int64_t amount);
// Removes the part's sprite from the scene and clears the slot's weapon or effect field if it
// still names it.
Step releaseBuki(const Part& part);
Step releaseEffect(const Part& part);

// A strip's cells at 0.1 s each, once.
Step stripCells(const Cycle& c, CycleProgram& p, CellList cells);

// The slot's weapon or effect sprite for this cycle, as a new one would be, with its emptied
// steps. The ones of the slot's last cycles are taken again unless they are still on the field.
Part takeBuki(const Cycle& c);
Part takeEffect(const Cycle& c);
// The part's sprite is added to the scene hidden and becomes the slot's weapon or effect.
void addBuki(const Cycle& c, const Part& buki, engine::Vec2 pos, int z);
void addEffect(const Cycle& c, const Part& effect, engine::Vec2 pos, int z);
// The class's effect strip as the effect: its picture and scale, at pos.
Part addStripEffect(const Cycle& c, engine::Vec2 pos, int z);
// Starts the steps made last on the part's sprite, or on the unit.
void run(const Cycle& c, const Part& part);
void runUnit(const Cycle& c);
// The class's effect strip at the attack point, started: shown `hitAt` game seconds into the
// cycle with its one hit, played through once, then let go.
void runOneHitEffect(const Cycle& c, double hitAt);

// A melee weapon from the icon sheet: scale 2, pixel-sharp, at the attack point plus its offset,
// drawn just behind the unit.
Part addIconWeapon(const Cycle& c);

}  // namespace unit_attack
