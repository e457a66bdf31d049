// A wandering monster's strike on a random live unit. Damage is uniform between 0 and twice the
// class's full health, so a fresh unit survives a strike about half the time.

#include "monsters/monster_attack.hpp"
#include "engine/engine.hpp"

namespace {

constexpr int kStrikeZ = 1000;

}  // namespace

void monster_attack::enemyStrike(BattleField& f, int i, StrikeKit& kit) {
    if (i < 0 || i >= MonsterSlots::kSlots || f.units.battleCnt < 1) return;
    // The pick is an entry of the live slots in slot order; a count that runs ahead of the live
    // units picks nobody.
    const int pick = static_cast<int>(engine::Engine::current().random().uniform() * f.units.battleCnt);
    int target = -1;
    for (int u = 0, seen = 0; u < UnitPool::kSlots && seen < f.units.battleCnt; ++u) {
        if (!f.units.isLive(u)) continue;
        if (seen++ == pick) {
            target = u;
            break;
        }
    }
    if (target < 0 || !f.units[target].sprite) return;

    if (f.monsters[i].attackEffect) f.monsters[i].attackEffect->removeFromParent();
    if (!kit.effect) {
        kit.effect = engine::Sprite::create(MonsterStrike::picture());
        kit.strike = std::make_shared<MonsterStrike>(f.weakField(), i, kit.effect);
    } else {
        // The whole picture again, as a new sprite would show it until its first cell.
        kit.effect->setPicture(MonsterStrike::picture());
    }
    const engine::SpritePtr& effect = kit.effect;
    effect->setPosition(f.units[target].sprite->position());
    f.stage().addChild(effect, kStrikeZ);
    f.monsters[i].attackEffect = effect;
    kit.strike->aim(f.units.id(target));
    effect->runAction(kit.strike);
}
