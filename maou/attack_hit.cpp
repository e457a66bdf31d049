// A demon-lord effect's hit on every live unit inside its box.

#include "app/game_app.hpp"
#include "engine/engine.hpp"
#include "maou/attack_area.hpp"
#include "maou/attack_loop.hpp"
#include "maou/unit_damage.hpp"

// Every live unit inside the effect's box takes its own roll of the kind's damage, in slot order.
// A unit that falls here is skipped by any later test, even one in the same instant.
void maou_attack::checkEnemyAttack(BattleField& f, int slot) {
    if (!MaouAttackSlots::isSlot(slot) || f.maouAttacks.kind(slot) < 1 || !f.maouAttacks.sprite(slot)) return;
    const auto& app = GameApp::instance();
    const attack_area::Area area =
        attack_area::lookup(f.timeAttack.has_value(), app.maou_kbn, f.maouAttacks.kind(slot));
    // An empty box holds nobody: no unit to look at.
    if (!(area.width > 0 && area.height > 0)) return;
    const engine::Vec2 centre = f.maouAttacks.sprite(slot)->position();
    auto& random = engine::Engine::current().random();
    // The box's crowd is settled before anyone is struck: a blow changes only its own unit, so
    // this gives the hits, and their rolls, in the same order as striking during the test. The
    // grid holds the units as they stand now; those fallen since it was taken are passed over.
    f.unitGrid.refresh(f.units);
    UnitGrid::SlotSet struck;
    f.unitGrid.collect(
        centre.x, centre.y, area.width / 2, area.height / 2,
        [&](float x, float y) { return attack_area::inside(area, centre.x, centre.y, x, y); }, struck);
    // The generator and the number cursor are held here through the crowd, out of memory, and
    // handed back before any other code runs: a fall draws numbers of its own.
    engine::Random draws = random;
    int cursor = f.damages.damageWrite;
    const auto handBack = [&] {
        random = draws;
        f.damages.damageWrite = cursor;
    };
    const auto takeBack = [&] {
        draws = random;
        cursor = f.damages.damageWrite;
    };
    const attack_area::Roller roll(area.damage);
    // The blows move nobody, so the grid's copy of each position stays the sprite's own; after a
    // fall, which runs code of its own, the copy is looked at again.
    bool exact = f.unitGrid.isExact(f.units);
    struck.forEach([&](int u) {
        if (!f.units.isLive(u)) return;
        const std::int64_t damage = roll(draws.next31());
        if (!exact || !f.units[u].sprite) {
            handBack();
            unit_damage::unitDamage(f, u, damage);
            takeBack();
            return;
        }
        cursor = f.damages.pushAt(cursor, unit_damage::kLossKind, damage, f.unitGrid.positionOf(u));
        if (unit_damage::loseHp(f.units[u], damage)) {
            handBack();
            unit_damage::fall(f, u);
            takeBack();
            exact = f.unitGrid.isExact(f.units);
        }
    });
    handBack();
}
