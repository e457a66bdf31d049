#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "engine/engine.hpp"
#include "maou/attack_area.hpp"

// Every live unit inside the effect's box takes its own roll of the kind's damage. A unit that
// falls here is skipped by any later test, even one in the same instant.
void BattleScene::checkEnemyAttack(int slot) {
    if (slot < 0 || slot >= kMaouAttackSlots || maouAttackKind[slot] < 1 || !maouAttackSprite[slot]) return;
    const auto& app = GameApp::instance();
    const attack_area::Area area =
        attack_area::lookup(app.time_attack_kbn == 1, app.maou_kbn, maouAttackKind[slot]);
    const engine::Vec2 centre = maouAttackSprite[slot]->position();
    auto& random = engine::Engine::current().random();
    for (int u = 0; u < kUnitSlots; ++u) {
        if (!unitSprite[u] || unitKind[u] < 1 || unitKind[u] > 99) continue;
        const engine::Vec2 at = unitSprite[u]->position();
        if (!attack_area::inside(area, centre.x, centre.y, at.x, at.y)) continue;
        unitDamage(u, attack_area::roll(area.damage, random.uniform()));
    }
}
