// A wandering monster's strike on a random live unit. Damage is uniform between 0 and twice the
// class's full health, so a fresh unit survives a strike about half the time.

#include "monsters/monster_attack.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "maou/unit_damage.hpp"
#include "units/recruiting.hpp"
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

void monster_attack::enemyStrike(BattleField& f, int i) {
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
    auto effect = engine::Sprite::create("enemy_attack0.png");
    effect->setPosition(f.units[target].sprite->position());
    f.stage().addChild(effect, kStrikeZ);
    f.monsters[i].attackEffect = effect;

    std::weak_ptr<engine::Sprite> weak = effect;
    effect->runAction(engine::sequence({
        f.call([target = f.units.id(target)](BattleField& s) {
            if (!s.units.isCurrent(target) || !s.units.isLive(target.index) || !s.units[target.index].sprite)
                return;
            const double full =
                2.0 * static_cast<double>(recruiting::getHp(s, s.units.kind(target.index) - 1));
            const double r = engine::Engine::current().random().uniform();
            unit_damage::unitDamage(s, target.index,
                                    unit_formulas::truncToInt64(r * static_cast<float>(full)));
            engine::Engine::current().audio().playEffect("se_enemy_attack.mp3");
        }),
        engine::animate(strikeFrames(), kStrikeCellSeconds),
        f.call([i, weak](BattleField& s) {
            auto own = weak.lock();
            if (!own) return;
            own->removeFromParent();
            if (s.monsters[i].attackEffect == own) s.monsters[i].attackEffect.reset();
        }),
    }));
}
