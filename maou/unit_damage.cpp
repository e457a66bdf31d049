// A unit's fall, once a blow through unitDamage (the demon lord's effects, the monsters' strikes)
// leaves it at 0 HP or below: it counts as a casualty, pays its fall reward, tumbles down in three
// hops and frees its slot 1.5 s later.

#include <limits>

#include "app/coins.hpp"
#include "app/game_app.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "maou/fall_reward.hpp"
#include "maou/unit_damage.hpp"
#include "units/unit_attack.hpp"
#include "units/unit_pictures.hpp"

namespace {

// Takes a unit out of the battle at once and leaves its sprite to finish the tumble. fall()
// settles the live count, the coins and the casualty in the frame of the blow, then gives the
// sprite one sequence of hops and callbacks. Those run later, when the slot may have a new
// occupant, so they reach the unit through its id and the sprite through a weak reference.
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

void unit_damage::fall(BattleField& f, int unit) {
    // A copy of the handle, so the sprite stays usable here whatever f.units.fall does to the
    // slot.
    const engine::SpritePtr sprite = f.units[unit].sprite;
    auto& app = GameApp::instance();
    // Kind and variant are read before f.units.fall(unit), so reward and pictures go by the unit
    // as it stood.
    const std::int32_t kind = f.units.kind(unit);
    const int variant = f.units[unit].variant;
    --f.units.battleCnt;
    sprite->stopAllActions();
    sprite->setPicture(unit_pictures::sheet(kind, variant, kFallSheet), kFallCell);
    sprite->setZOrder(kFallenZ);
    f.units.fall(unit);

    // Kinds count from 1 and the class tables from 0: kind 1 uses entry 0. Kinds above kClassCount
    // pay nothing and count no casualty.
    if (kind <= BattleField::kClassCount) {
        const int c = kind - 1;
        app.goald_add = addCoins(
            app.goald_add, fallReward(app.getGoaldCnt(c), f.koukaGoald,
                                      f.kouka[c][BattleField::kKoukaKinds - 1], f.speed, f.takaraBonusKbn));
        // Stops at the 32-bit maximum, where one more would overflow.
        if (app.unit_higai[c] < std::numeric_limits<std::int32_t>::max()) ++app.unit_higai[c];
    }

    auto& random = engine::Engine::current().random();
    // Two draws, x first. With spread 600 and both draws 0.25: x = 150 - 300 = -150, y = -(50 +
    // 100) = -150. The drop is at least 100.
    auto hop = [&random](double spread) {
        const float x = static_cast<float>(static_cast<int>(spread * random.uniform() - spread / 2));
        const float y = -static_cast<float>(static_cast<int>(kDropSpread * random.uniform() + kDropBase));
        return engine::Vec2{x, y};
    };
    const engine::Vec2 hop0 = hop(kFirstHopSpread);
    const engine::Vec2 hop1 = hop(kHopSpread);
    const engine::Vec2 hop2 = hop(kHopSpread);

    // The sprite owns its actions; a strong handle inside one of them would keep the sprite alive
    // through itself.
    std::weak_ptr<engine::Sprite> weak = sprite;
    // Taken after f.units.fall, so it matches the slot as that call left it.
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
