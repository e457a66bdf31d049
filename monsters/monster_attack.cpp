// A wandering monster's strike on a random live unit. Damage is uniform between 0 and twice the
// class's full health, so a fresh unit survives a strike about half the time.

#include "battle/battle_scene.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "units/unit_formulas.hpp"

namespace {

constexpr int kStrikeZ = 1000;
constexpr int kStrikeCells = 9;
constexpr float kStrikeCell = 120;
constexpr double kStrikeCellSeconds = 0.1;

std::vector<engine::AnimationFrame> strikeFrames() {
    std::vector<engine::AnimationFrame> frames;
    frames.reserve(kStrikeCells);
    for (int c = 0; c < kStrikeCells; ++c)
        frames.push_back({"enemy_attack0.png", {kStrikeCell * c, 0, kStrikeCell, kStrikeCell}});
    return frames;
}

}  // namespace

void BattleScene::enemyStrike(int i) {
    if (i < 0 || i >= kEnemySlots || units.battleCnt < 1) return;
    // The pick is an entry of the live slots in slot order; a count that runs ahead of the live
    // units picks nobody.
    const int pick = static_cast<int>(engine::Engine::current().random().uniform() * units.battleCnt);
    int target = -1;
    for (int u = 0, seen = 0; u < kUnitSlots && seen < units.battleCnt; ++u) {
        if (!units.isLive(u)) continue;
        if (seen++ == pick) {
            target = u;
            break;
        }
    }
    if (target < 0 || !units[target].sprite) return;

    if (monsters[i].attackEffect) monsters[i].attackEffect->removeFromParent();
    auto effect = engine::Sprite::create("enemy_attack0.png");
    effect->setPosition(units[target].sprite->position());
    addChild(effect, kStrikeZ);
    monsters[i].attackEffect = effect;

    std::weak_ptr<engine::Sprite> weak = effect;
    effect->runAction(engine::sequence({
        callScene([target = units.id(target)](BattleScene& s) {
            if (!s.units.isCurrent(target) || !s.units.isLive(target.index) || !s.units[target.index].sprite)
                return;
            const double full = 2.0 * static_cast<double>(s.getHp(s.units.kind(target.index) - 1));
            const double r = engine::Engine::current().random().uniform();
            s.unitDamage(target.index, unit_formulas::truncToInt64(r * static_cast<float>(full)));
            engine::Engine::current().audio().playEffect("se_enemy_attack.mp3");
        }),
        engine::animate(strikeFrames(), kStrikeCellSeconds),
        callScene([i, weak](BattleScene& s) {
            auto own = weak.lock();
            if (!own) return;
            own->removeFromParent();
            if (s.monsters[i].attackEffect == own) s.monsters[i].attackEffect.reset();
        }),
    }));
}
