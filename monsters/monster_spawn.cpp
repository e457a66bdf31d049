// Wandering monsters arriving: the 30-second spawner, the saved field put back at start-up, and
// where and how large a monster stands.

#include <algorithm>
#include <memory>

#include "app/game_app.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "monsters/monster_attack.hpp"
#include "monsters/monster_rules.hpp"
#include "monsters/monster_spawn.hpp"

namespace {

// The spawner ignores the game's speed factor.
constexpr double kSpawnSeconds = 30.0;
constexpr double kFadeInSeconds = 1.0;
// Each monster strikes on its own fixed period, drawn once: 10.35 s to 14.35 s.
constexpr double kStrikeBase = 10.35;
constexpr double kStrikeSpread = 4.0;
constexpr int kEnemyZ = 100;

// Monsters stand left of the units, in an upper or a lower strip of the field.
constexpr double kPosX = 30, kPosXSpread = 260;
constexpr double kUpperY = 630, kUpperSpread = 140;
constexpr double kLowerY = 250, kLowerSpread = 170;

constexpr int kRarityRolls = 100;

}  // namespace

void monster_spawn::showEnemySec(BattleField& f) {
    if (!f.enemySecNode) return;
    f.enemySecNode->stopAllActions();
    f.enemySecNode->runAction(
        engine::sequence({engine::wait(kSpawnSeconds), f.call([](BattleField& s) { showEnemy(s); }),
                          f.call([](BattleField& s) { showEnemySec(s); })}));
}

int monster_spawn::getZukanEnemyPage() {
    return monster_rules::getZukanEnemyPage(GameApp::instance().zukan_enemy_kbn);
}

engine::Vec2 monster_spawn::getEnemyPos() {
    auto& random = engine::Engine::current().random();
    const int x = static_cast<int>(random.uniform() * kPosXSpread + kPosX);
    const int band = static_cast<int>(2 * random.uniform());
    const double r = random.uniform();
    const int y = band == 1 ? static_cast<int>(r * kUpperSpread + kUpperY)
                            : static_cast<int>(r * kLowerSpread + kLowerY);
    return {static_cast<float>(x), static_cast<float>(y)};
}

void monster_spawn::showEnemy(BattleField& f) {
    const int slot = f.monsters.firstEmpty(monster_rules::spawnCap(f.koukaEnemyMax));
    if (slot < 0) return;

    auto& random = engine::Engine::current().random();
    const int row = static_cast<int>(random.uniform() * getZukanEnemyPage());
    const int roll = static_cast<int>(random.uniform() * kRarityRolls);
    const int kind = monster_rules::spawnKind(row, roll, [&random] { return random.uniform(); });
    f.monsters.setKind(slot, kind);
    placeEnemy(f, slot, kind);
}

void monster_spawn::showEnemy2(BattleField& f) {
    auto& app = GameApp::instance();
    for (int i = 0; i < MonsterSlots::kSlots; ++i) {
        const int kind = app.getEnemyKbn(i);
        if (kind >= 0) placeEnemy(f, i, std::min(kind, monster_rules::kLastKind));
    }
}

void monster_spawn::placeEnemy(BattleField& f, int i, int kind) {
    if (i < 0 || i >= MonsterSlots::kSlots) return;
    // A slot freed while its old monster was still fading out gets the new one.
    if (f.monsters[i].sprite) f.monsters[i].sprite->removeFromParent();

    auto sprite = engine::Sprite::create(monster_rules::picture(kind));
    sprite->setPosition(getEnemyPos());
    sprite->setFilter(engine::Filter::nearest);
    f.stage().addChild(sprite, kEnemyZ + i);
    sprite->setScale(monster_rules::drawScale(sprite->contentSize()));
    sprite->setOpacity(0);
    sprite->runAction(engine::fadeIn(kFadeInSeconds));
    sprite->setZOrder(
        monster_rules::depthZ(sprite->position().y, sprite->contentSize().height * sprite->scaleY()));

    const double period = engine::Engine::current().random().uniform() * kStrikeSpread + kStrikeBase;
    // The monster's strikes share one effect and its action for as long as the monster stands.
    auto kit = std::make_shared<monster_attack::StrikeKit>();
    sprite->runAction(engine::repeatForever(engine::sequence(
        {engine::wait(period),
         f.call([i, kit = std::move(kit)](BattleField& s) { monster_attack::enemyStrike(s, i, *kit); })})));
    f.monsters[i].sprite = sprite;
    f.monsters[i].rank = monster_rules::rankOf(kind);
}
