// Every blow a unit takes goes through unitDamage: the demon lord's effects and the monsters'
// strikes. A unit at 0 HP or below falls: it counts as a casualty, pays its fall reward, tumbles
// down in three hops and frees its slot 1.5 s later.

#include <algorithm>
#include <limits>

#include "app/coins.hpp"
#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "maou/fall_reward.hpp"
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

void BattleScene::unitDamage(int unit, std::int64_t damage) {
    if (unit < 0 || unit >= kUnitSlots || !units[unit].sprite) return;
    // A fallen unit is never hit, paid or counted twice, whoever calls.
    if (!units.isLive(unit)) return;
    showDamage2(damage, units[unit].sprite->position(), kLossKind);

    // Taken in 64 bits and kept in the 32-bit range: a blow too large for 32 bits must not wrap
    // into a heal.
    const std::int64_t left = std::clamp<std::int64_t>(static_cast<std::int64_t>(units[unit].hp) - damage,
                                                       std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
    units[unit].hp = static_cast<std::int32_t>(left);
    if (left > 0) return;

    const engine::SpritePtr sprite = units[unit].sprite;
    auto& app = GameApp::instance();
    const std::int32_t kind = units.kind(unit);
    const int variant = units[unit].variant;
    --units.battleCnt;
    sprite->stopAllActions();
    sprite->setPicture(unit_pictures::sheet(kind, variant, kFallSheet), kFallCell);
    sprite->setZOrder(kFallenZ);
    units.fall(unit);

    if (kind <= kClassCount) {
        const int c = kind - 1;
        app.goald_add = addCoins(app.goald_add, fallReward(app.getGoaldCnt(c), koukaGoald,
                                                           kouka[c][kKoukaKinds - 1], speed, takaraBonusKbn));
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
    const UnitId id = units.id(unit);
    sprite->runAction(engine::sequence({
        callScene([id](BattleScene& s) {
            if (!s.units.isCurrent(id)) return;
            s.initUnitAttack(id.index);
            s.initBuki(id.index);
        }),
        engine::jumpBy(kHopSeconds, hop0, kFirstHopHeight, 1),
        callScene([weak, kind, variant](BattleScene&) {
            auto own = weak.lock();
            if (own && kind >= 1 && kind <= kClassCount)
                own->setPicture(unit_pictures::sheet(kind, variant, kLyingSheet), kLyingCell);
        }),
        engine::jumpBy(kHopSeconds, hop1, kHopHeight, 1),
        engine::jumpBy(kHopSeconds, hop2, kHopHeight, 1),
        callScene([id, weak](BattleScene& s) {
            auto own = weak.lock();
            if (!own) return;
            own->removeFromParent();
            // The slot is freed only for this unit; a later occupant keeps it.
            if (s.units.isCurrent(id)) s.units.release(id.index);
        }),
    }));
}
