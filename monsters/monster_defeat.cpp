// The player's side against monsters: the ripple of every touch, the strike on the monster under
// the finger, and what a defeated monster leaves behind.

#include <limits>

#include "app/coins.hpp"
#include "app/game_app.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "monsters/monster_defeat.hpp"
#include "monsters/monster_rules.hpp"
#include "monsters/tap_effect.hpp"

namespace {

// Opacity of a standing monster; one step less marks a dying one, which taps no longer reach.
constexpr std::uint8_t kStanding = 255;
constexpr std::uint8_t kDying = 254;
constexpr double kFadeOutSeconds = 1.0;

// The whole width of the scatter, so an effect lies at most 48 to either side of the monster's
// position.
constexpr float kTapEffectJitter = 96;

constexpr int kHamonZ = 5000;
constexpr float kHamonStartScale = 0.2f;
constexpr float kHamonEndScale = 1.6f;
constexpr double kHamonGrowSeconds = 0.4;
constexpr double kHamonFadeSeconds = 0.6;

// A call-back that frees the pool entry `id` if it still holds the sprite it was taken for.
template <int N>
engine::ActionPtr releaseEntry(BattleField& field, SpritePool<N> BattleField::*pool, SpritePoolId id) {
    // The call-back carries only the pool and the id, not the sprite, and works on the field it is
    // handed when it runs.
    return field.call([pool, id](BattleField& f) { (f.*pool).release(id); });
}

// Takes the position as the middle of the drawn box, edges included: 100 wide at scale 1.2 and x
// 200 reaches from 140 to 260. Both scales must be positive for the box to hold a point.
bool contains(const engine::Sprite& m, engine::Vec2 t) {
    const engine::Vec2 at = m.position();
    const float halfW = m.contentSize().width * m.scaleX() / 2;
    const float halfH = m.contentSize().height * m.scaleY() / 2;
    return at.x - halfW <= t.x && t.x <= at.x + halfW && at.y - halfH <= t.y && t.y <= at.y + halfH;
}

}  // namespace

// One tap takes one rank from at most one monster. Where boxes overlap, the lowest slot number
// wins, whatever is drawn on top.
void monster_defeat::delEnemy(BattleField& f, engine::Vec2 t) {
    auto& app = GameApp::instance();
    int i = 0;
    // The opacity must be exactly 255, so a monster that has begun to fade is passed over and the
    // tap can reach another one beneath it.
    for (; i < MonsterSlots::kSlots; ++i) {
        const auto& m = f.monsters[i].sprite;
        if (app.getEnemyKbn(i) >= 0 && m && m->opacity() == kStanding && contains(*m, t)) break;
    }
    // A miss ends here, without sound or effect.
    if (i == MonsterSlots::kSlots) return;

    auto& eng = engine::Engine::current();
    eng.audio().playEffect("se_tap.mp3");
    // Rank counts the taps still needed: 3 falls to 2, then 1, and the third tap defeats. A rank
    // of 0 or less is also defeated by the first tap.
    const std::int32_t old = f.monsters[i].rank;
    f.monsters[i].rank = old - 1;
    const engine::SpritePtr monster = f.monsters[i].sprite;
    const bool defeated = old <= 1;
    // Marked at once rather than by the first step of the fade, so that a further tap before that
    // step cannot defeat the monster twice and pay twice.
    if (defeated) monster->setOpacity(kDying);

    // The entry is taken first and filled by place further down; the same id later tells the
    // release which entry to free.
    const SpritePoolId k = f.tapEffects.take();
    const engine::Vec2 at = monster->position();
    // With the monster at x 200 and a draw of 0.75 this gives 200 - 48 + 72 = 224. The y below has
    // a draw of its own.
    const float x =
        at.x - kTapEffectJitter / 2 + static_cast<float>(eng.random().uniform()) * kTapEffectJitter;
    const float y =
        at.y - kTapEffectJitter / 2 + static_cast<float>(eng.random().uniform()) * kTapEffectJitter;
    auto effect = engine::Sprite::create("tap_attack.png");
    effect->setPosition(x, y);
    effect->setScale(tap_effect::kScale);
    effect->setBlendMode(engine::BlendMode::additive);
    f.stage().addChild(effect, tap_effect::kZ);
    f.tapEffects.place(k, effect);
    std::vector<engine::AnimationFrame> frames;
    frames.reserve(tap_effect::kCells);
    // The cells lie side by side in one row of the picture, so cell c starts at c times the cell
    // width.
    for (int c = 0; c < tap_effect::kCells; ++c)
        frames.push_back(
            {"tap_attack.png", {tap_effect::kCell * c, 0, tap_effect::kCell, tap_effect::kCell}});
    effect->runAction(engine::sequence(
        {engine::animate(frames, tap_effect::kCellSeconds), releaseEntry(f, &BattleField::tapEffects, k)}));

    if (!defeated) return;
    // The trophy is chosen by the count before this defeat, so a counter that has stopped at its
    // maximum still gives a valid value.
    const std::int32_t before = app.enemy_del_cnt;
    if (app.enemy_del_cnt < std::numeric_limits<std::int32_t>::max()) ++app.enemy_del_cnt;
    const int trophy = monster_rules::defeatTrophy(before);
    if (trophy >= 0) f.awardTrophy(trophy);
    // The slot stays occupied during the fade and is freed by getEnemyReward. The call-back holds
    // the slot number, not the sprite, so it acts on whatever the slot contains by then.
    monster->runAction(engine::sequence(
        {engine::fadeOut(kFadeOutSeconds), f.call([i](BattleField& s) { getEnemyReward(s, i); })}));
}

void monster_defeat::getEnemyReward(BattleField& f, int i) {
    if (i < 0 || i >= MonsterSlots::kSlots) return;
    auto& app = GameApp::instance();
    // Counted before the kind is looked at, so the ticket is given even when the slot turns out to
    // be empty.
    if (app.ticket_cnt < std::numeric_limits<std::int32_t>::max()) ++app.ticket_cnt;
    // Read before the slot is cleared, because the bestiary and the coins below still need it.
    const int kind = f.monsters.kind(i);
    f.monsters.clear(i);
    // Cleared by a new game while the monster was fading out: nothing more is owed for it.
    if (kind < 0 || kind > monster_rules::kLastKind) return;

    // Only the first defeat of a kind sets its entry and shows the mark.
    if (app.getZukanEnemyKbn(kind) == 0) {
        app.setZukanEnemyKbn(kind, 1);
        f.showNewMark();
    }
    const std::int64_t coins = monster_rules::defeatReward(app.getGoaldCnt(0), kind, f.koukaGoald,
                                                           f.kouka[0][BattleField::kKoukaKinds - 1]);
    // The coins are added to goald_add through addCoins, not to a balance directly.
    app.goald_add = addCoins(app.goald_add, coins);
}

// Follows the same order as the tap effect: take an entry, place the sprite under its id, release
// that id when the growth ends.
void monster_defeat::showHamon(BattleField& f, engine::Vec2 t) {
    const SpritePoolId k = f.hamonSprites.take();
    auto ripple = engine::Sprite::create("hamon.png");
    ripple->setPosition(t);
    ripple->setBlendMode(engine::BlendMode::additive);
    ripple->setScale(kHamonStartScale);
    f.stage().addChild(ripple, kHamonZ);
    f.hamonSprites.place(k, ripple);
    // The removal at 0.4 s cuts the 0.6 s fade short.
    ripple->runAction(engine::spawn({
        engine::sequence({engine::scaleTo(kHamonGrowSeconds, kHamonEndScale),
                          releaseEntry(f, &BattleField::hamonSprites, k)}),
        engine::fadeOut(kHamonFadeSeconds),
    }));
}
