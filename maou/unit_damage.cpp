// Every blow a unit takes goes through unitDamage: the demon lord's effects and the monsters'
// strikes. A unit at 0 HP or below falls: it counts as a casualty, pays its fall reward, tumbles
// down in three hops and frees its slot 1.5 s later.

#include <algorithm>
#include <limits>

#include "app/coins.hpp"
#include "app/game_app.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "maou/fall_reward.hpp"
#include "maou/unit_damage.hpp"
#include "units/damage_numbers.hpp"
#include "units/unit_attack.hpp"
#include "units/unit_pictures.hpp"

namespace {

constexpr std::int32_t kLossKind = 1002;
constexpr int kFallenZ = 1001;
constexpr engine::Rect kFallCell{0, 128, 64, 64};
constexpr engine::Rect kLyingCell{64, 192, 64, 64};
constexpr int kFallSheet = 1;
constexpr int kLyingSheet = 2;

constexpr double kHopSeconds = 0.5;
constexpr float kFirstHopHeight = 200;
constexpr float kHopHeight = 128;
constexpr double kFirstHopSpread = 600, kHopSpread = 400;
constexpr double kDropBase = 100, kDropSpread = 200;

}  // namespace

void unit_damage::unitDamage(BattleField& f, int unit, std::int64_t damage) {
    if (unit < 0 || unit >= UnitPool::kSlots || !f.units[unit].sprite) return;
    // A fallen unit is never hit, paid or counted twice, whoever calls.
    if (!f.units.isLive(unit)) return;
    damage_numbers::showDamage2(f.damages, damage, f.units[unit].sprite->position(), kLossKind);

    // Taken in 64 bits and kept in the 32-bit range: a blow too large for 32 bits must not wrap
    // into a heal.
    const std::int64_t left = std::clamp<std::int64_t>(static_cast<std::int64_t>(f.units[unit].hp) - damage,
                                                       std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
    f.units[unit].hp = static_cast<std::int32_t>(left);
    if (left > 0) return;

    const engine::SpritePtr sprite = f.units[unit].sprite;
    auto& app = GameApp::instance();
    const std::int32_t kind = f.units.kind(unit);
    const int variant = f.units[unit].variant;
    --f.units.battleCnt;
    sprite->stopAllActions();
    sprite->setPicture(unit_pictures::sheet(kind, variant, kFallSheet), kFallCell);
    sprite->setZOrder(kFallenZ);
    f.units.fall(unit);

    if (kind <= BattleField::kClassCount) {
        const int c = kind - 1;
        app.goald_add = addCoins(
            app.goald_add, fallReward(app.getGoaldCnt(c), f.koukaGoald,
                                      f.kouka[c][BattleField::kKoukaKinds - 1], f.speed, f.takaraBonusKbn));
        if (app.unit_higai[c] < std::numeric_limits<std::int32_t>::max()) ++app.unit_higai[c];
    }

    auto& random = engine::Engine::current().random();
    auto hop = [&random](double spread) {
        const float x = static_cast<float>(static_cast<int>(spread * random.uniform() - spread / 2));
        const float y = -static_cast<float>(static_cast<int>(kDropSpread * random.uniform() + kDropBase));
        return engine::Vec2{x, y};
    };
    const engine::Vec2 hop0 = hop(kFirstHopSpread);
    const engine::Vec2 hop1 = hop(kHopSpread);
    const engine::Vec2 hop2 = hop(kHopSpread);

    std::weak_ptr<engine::Sprite> weak = sprite;
    const UnitId id = f.units.id(unit);
    sprite->runAction(engine::sequence({
        f.call([id](BattleField& s) {
            if (!s.units.isCurrent(id)) return;
            unit_attack::initUnitAttack(s.units, id.index);
            unit_attack::initBuki(s.units, id.index);
        }),
        engine::jumpBy(kHopSeconds, hop0, kFirstHopHeight, 1),
        f.call([weak, kind, variant](BattleField&) {
            auto own = weak.lock();
            if (own && kind >= 1 && kind <= BattleField::kClassCount)
                own->setPicture(unit_pictures::sheet(kind, variant, kLyingSheet), kLyingCell);
        }),
        engine::jumpBy(kHopSeconds, hop1, kHopHeight, 1),
        engine::jumpBy(kHopSeconds, hop2, kHopHeight, 1),
        f.call([id, weak](BattleField& s) {
            auto own = weak.lock();
            if (!own) return;
            own->removeFromParent();
            // The slot is freed only for this unit; a later occupant keeps it.
            if (s.units.isCurrent(id)) s.units.release(id.index);
        }),
    }));
}
