// The player's side against monsters: the ripple of every touch, the strike on the monster under
// the finger, and what a defeated monster leaves behind.

#include <limits>

#include "app/coins.hpp"
#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "monsters/monster_rules.hpp"

namespace {

// Opacity of a standing monster; one step less marks a dying one, which taps no longer reach.
constexpr std::uint8_t kStanding = 255;
constexpr std::uint8_t kDying = 254;
constexpr double kFadeOutSeconds = 1.0;

constexpr int kTapEffectZ = 1000;
constexpr float kTapEffectScale = 1.5f;
constexpr float kTapEffectJitter = 96;
constexpr int kTapEffectCells = 10;
constexpr float kTapEffectCell = 120;
constexpr double kCellSeconds = 0.1;

constexpr int kHamonZ = 5000;
constexpr float kHamonStartScale = 0.2f;
constexpr float kHamonEndScale = 1.6f;
constexpr double kHamonGrowSeconds = 0.4;
constexpr double kHamonFadeSeconds = 0.6;

// The highest free entry, else entry 0 with its sprite removed.
template <std::size_t N>
int takeHighestFree(std::array<engine::SpritePtr, N>& pool) {
    for (int k = static_cast<int>(N) - 1; k >= 0; --k)
        if (!pool[k]) return k;
    pool[0]->removeFromParent();
    pool[0].reset();
    return 0;
}

template <std::size_t N>
int takeLowestFree(std::array<engine::SpritePtr, N>& pool) {
    for (int k = 0; k < static_cast<int>(N); ++k)
        if (!pool[k]) return k;
    pool[0]->removeFromParent();
    pool[0].reset();
    return 0;
}

// A call-back that removes `sprite` and clears pool[k] if the entry still holds it.
template <std::size_t N>
engine::ActionPtr releaseEntry(BattleScene& scene, std::array<engine::SpritePtr, N> BattleScene::*pool, int k,
                               const engine::SpritePtr& sprite) {
    std::weak_ptr<engine::Sprite> weak = sprite;
    return scene.callScene([pool, k, weak](BattleScene& s) {
        auto own = weak.lock();
        if (!own) return;
        own->removeFromParent();
        if ((s.*pool)[k] == own) (s.*pool)[k].reset();
    });
}

bool contains(const engine::Sprite& m, engine::Vec2 t) {
    const engine::Vec2 at = m.position();
    const float halfW = m.contentSize().width * m.scaleX() / 2;
    const float halfH = m.contentSize().height * m.scaleY() / 2;
    return at.x - halfW <= t.x && t.x <= at.x + halfW && at.y - halfH <= t.y && t.y <= at.y + halfH;
}

}  // namespace

void BattleScene::delEnemy(engine::Vec2 t) {
    auto& app = GameApp::instance();
    int i = 0;
    for (; i < kEnemySlots; ++i) {
        const auto& m = enemySprite[i];
        if (app.getEnemyKbn(i) >= 0 && m && m->opacity() == kStanding && contains(*m, t)) break;
    }
    if (i == kEnemySlots) return;

    auto& eng = engine::Engine::current();
    eng.audio().playEffect("se_tap.mp3");
    const std::int32_t old = enemyRank[i];
    enemyRank[i] = old - 1;
    const engine::SpritePtr monster = enemySprite[i];
    const bool defeated = old <= 1;
    if (defeated) monster->setOpacity(kDying);

    const int k = takeHighestFree(tapEffect);
    const engine::Vec2 at = monster->position();
    const float x =
        at.x - kTapEffectJitter / 2 + static_cast<float>(eng.random().uniform()) * kTapEffectJitter;
    const float y =
        at.y - kTapEffectJitter / 2 + static_cast<float>(eng.random().uniform()) * kTapEffectJitter;
    auto effect = engine::Sprite::create("tap_attack.png");
    effect->setPosition(x, y);
    effect->setScale(kTapEffectScale);
    effect->setBlendMode(engine::BlendMode::additive);
    addChild(effect, kTapEffectZ);
    tapEffect[k] = effect;
    std::vector<engine::AnimationFrame> frames;
    frames.reserve(kTapEffectCells);
    for (int c = 0; c < kTapEffectCells; ++c)
        frames.push_back({"tap_attack.png", {kTapEffectCell * c, 0, kTapEffectCell, kTapEffectCell}});
    effect->runAction(engine::sequence({engine::animate(std::move(frames), kCellSeconds),
                                        releaseEntry(*this, &BattleScene::tapEffect, k, effect)}));

    if (!defeated) return;
    const std::int32_t before = app.enemy_del_cnt;
    if (app.enemy_del_cnt < std::numeric_limits<std::int32_t>::max()) ++app.enemy_del_cnt;
    const int trophy = monster_rules::defeatTrophy(before);
    if (trophy >= 0) awardTrophy(trophy);
    monster->runAction(engine::sequence(
        {engine::fadeOut(kFadeOutSeconds), callScene([i](BattleScene& s) { s.getEnemyReward(i); })}));
}

void BattleScene::getEnemyReward(int i) {
    if (i < 0 || i >= kEnemySlots) return;
    auto& app = GameApp::instance();
    if (app.ticket_cnt < std::numeric_limits<std::int32_t>::max()) ++app.ticket_cnt;
    const int kind = app.getEnemyKbn(i);
    app.setEnemyKbn(i, -1);
    if (enemySprite[i]) {
        enemySprite[i]->removeFromParent();
        enemySprite[i].reset();
    }
    // Cleared by a new game while the monster was fading out: nothing more is owed for it.
    if (kind < 0 || kind > monster_rules::kLastKind) return;

    if (app.getZukanEnemyKbn(kind) == 0) {
        app.setZukanEnemyKbn(kind, 1);
        if (newMark) newMark->setVisible(true);
    }
    const std::int64_t coins =
        monster_rules::defeatReward(app.getGoaldCnt(0), kind, koukaGoald, kouka[0][kKoukaKinds - 1]);
    app.goald_add = addCoins(app.goald_add, coins);
}

void BattleScene::showHamon(engine::Vec2 t) {
    const int k = takeLowestFree(hamonSprite);
    auto ripple = engine::Sprite::create("hamon.png");
    ripple->setPosition(t);
    ripple->setBlendMode(engine::BlendMode::additive);
    ripple->setScale(kHamonStartScale);
    addChild(ripple, kHamonZ);
    hamonSprite[k] = ripple;
    // The removal at 0.4 s cuts the 0.6 s fade short.
    ripple->runAction(engine::spawn({
        engine::sequence({engine::scaleTo(kHamonGrowSeconds, kHamonEndScale),
                          releaseEntry(*this, &BattleScene::hamonSprite, k, ripple)}),
        engine::fadeOut(kHamonFadeSeconds),
    }));
}
