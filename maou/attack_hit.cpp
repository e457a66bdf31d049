// A demon-lord effect's hit on every live unit inside its box.

#include <array>

#include "app/game_app.hpp"
#include "engine/engine.hpp"
#include "maou/attack_area.hpp"
#include "maou/attack_loop.hpp"
#include "maou/unit_damage.hpp"

// Every live unit inside the effect's box takes its own roll of the kind's damage. A unit that
// falls here is skipped by any later test, even one in the same instant.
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
    // this gives the hits, and their rolls, in the same order as striking during the test.
    std::array<int, UnitPool::kSlots> struck;
    int count = 0;
    for (int u = 0; u < UnitPool::kSlots; ++u) {
        // The kinds lie side by side; the sprite is only looked at for a live unit.
        if (!f.units.isLive(u) || !f.units[u].sprite) continue;
        const engine::Vec2 at = f.units[u].sprite->position();
        struck[static_cast<std::size_t>(count)] = u;
        count += attack_area::inside(area, centre.x, centre.y, at.x, at.y) ? 1 : 0;
    }
    for (int i = 0; i < count; ++i)
        unit_damage::unitDamage(f, struck[static_cast<std::size_t>(i)],
                                attack_area::roll(area.damage, random.uniform()));
}
