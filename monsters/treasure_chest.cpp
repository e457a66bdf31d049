// The treasure chest: its 80-second cycle, the touch that opens it and the prize table.

#include "monsters/treasure_chest.hpp"

#include <limits>
#include <string>
#include <vector>

#include "app/coins.hpp"
#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "data/takara_table.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "maou/awakening.hpp"
#include "monsters/tap_effect.hpp"
#include "units/unit_formulas.hpp"

namespace {

// The chest stands anywhere in this box of the field.
constexpr float kSpotLeft = 48;
constexpr float kSpotWidth = 580;
constexpr float kSpotBottom = 240;
constexpr float kSpotHeight = 500;

constexpr double kShownSeconds = 20;
constexpr double kHiddenSeconds = 60;
constexpr double kBonusSeconds = 60;

// The touch box reaches three content sizes from the centre: 96 x 96, wider than the drawn chest.
constexpr float kReach = 3;
// From this speed on awakening mode runs, and awakening and a chest never overlap.
constexpr float kAwakenedSpeed = 1.5f;
constexpr float kApplied = 0.1f;

constexpr std::int32_t kBonusRunning = 3;
constexpr std::int32_t kBonusOver = 1;

constexpr int kRolls = 100;

// r in single precision: close enough to 1 it rounds up to 1.0, which the roll turns into 100.
float draw() {
    return static_cast<float>(engine::Engine::current().random().uniform());
}

bool chestAllowed(const BattleScene& s) {
    return s.taosuFlag == 0 && GameApp::instance().first_mess_kbn == 0 && s.speed < kAwakenedSpeed &&
           !s.timeAttack;
}

std::int32_t addCount(std::int32_t count, std::int64_t more) {
    const std::int64_t sum = static_cast<std::int64_t>(count) + more;
    return sum > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                          : static_cast<std::int32_t>(sum);
}

void showStrike(BattleScene& s, engine::Vec2 at) {
    const SpritePoolId k = s.tapEffects.take();
    auto effect = engine::Sprite::create("tap_attack.png");
    effect->setPosition(at);
    effect->setScale(tap_effect::kScale);
    effect->setBlendMode(engine::BlendMode::additive);
    s.stage().addChild(effect, tap_effect::kZ);
    s.tapEffects.place(k, effect);
    std::vector<engine::AnimationFrame> frames;
    frames.reserve(tap_effect::kCells);
    for (int c = 0; c < tap_effect::kCells; ++c)
        frames.push_back(
            {"tap_attack.png", {tap_effect::kCell * c, 0, tap_effect::kCell, tap_effect::kCell}});
    effect->runAction(engine::sequence({engine::animate(frames, tap_effect::kCellSeconds),
                                        s.call([k](BattleField& f) { f.tapEffects.release(k); })}));
}

void payCoins(BattleScene& s, std::int64_t coins) {
    auto& app = GameApp::instance();
    app.goald_add = addCoins(app.goald_add, coins);
    std::string amount = " ";
    amount += BattleScene::setCanma(coins);
    amount += " 枚 ";
    s.showCommonMess(" 硬币 ", amount, " 入手 ");
}

void showLines(BattleScene& s, const TakaraPrize& prize) {
    s.showCommonMess(prize.lines[0], prize.lines[1], prize.lines[2]);
}

void givePrize(BattleScene& s, const TakaraPrize& prize) {
    auto& app = GameApp::instance();
    switch (prize.kind) {
        case TakaraKind::nothing:
            showLines(s, prize);
            break;
        case TakaraKind::tenthOfCoins:
            payCoins(s, app.goald / 10);
            break;
        case TakaraKind::tickets:
            app.ticket_cnt = addCount(app.ticket_cnt, prize.amount);
            showLines(s, prize);
            break;
        case TakaraKind::specialTickets:
            app.ticket2_cnt = addCount(app.ticket2_cnt, prize.amount);
            showLines(s, prize);
            break;
        case TakaraKind::fallRewards:
            payCoins(s, treasure_chest::takaraCoins(app.getGoaldCnt(0), prize.amount, s.koukaGoald,
                                                    s.kouka[0][BattleField::kKoukaKinds - 1]));
            break;
        case TakaraKind::awakening:
            showLines(s, prize);
            awakening::startKsk(s);
            break;
        case TakaraKind::tripleBonus:
            s.takaraBonusKbn = kBonusRunning;
            showLines(s, prize);
            s.takaraSprite->runAction(engine::sequence(
                {engine::wait(kBonusSeconds),
                 s.callScene([](BattleScene& scene) { scene.takaraBonusKbn = kBonusOver; })}));
            break;
    }
}

}  // namespace

void treasure_chest::showTakara(BattleScene& s) {
    const engine::SpritePtr chest = s.takaraSprite;
    if (!chest) return;
    chest->stopAllActions();
    // A chest opened on the last frame of its window ends its bonus on the frame the next cycle
    // starts; the stop above has just cancelled that end, so it happens here.
    if (s.takaraBonusKbn == kBonusRunning) s.takaraBonusKbn = kBonusOver;
    const float x = kSpotLeft + kSpotWidth * draw();
    const float y = kSpotBottom + kSpotHeight * draw();
    chest->setPosition(x, y);
    chest->setVisible(chestAllowed(s));
    chest->runAction(
        engine::sequence({engine::wait(kShownSeconds), engine::hide(), engine::wait(kHiddenSeconds),
                          s.callScene([](BattleScene& scene) { scene.showTakara(); })}));
}

void treasure_chest::getTakara(BattleScene& s, engine::Vec2 p) {
    const engine::SpritePtr chest = s.takaraSprite;
    if (!chest || !chest->isShown() || !chestAllowed(s)) return;
    const engine::Vec2 at = chest->position();
    const float reachX = kReach * chest->contentSize().width;
    const float reachY = kReach * chest->contentSize().height;
    if (p.x < at.x - reachX || p.x > at.x + reachX || p.y < at.y - reachY || p.y > at.y + reachY) return;

    // Hidden only: the cycle runs on, so the next chest still comes 80 s after this one showed.
    chest->setVisible(false);
    engine::Engine::current().audio().playEffect("se_tap.mp3");
    showStrike(s, at);
    auto& app = GameApp::instance();
    app.takara_cnt = addCount(app.takara_cnt, 1);
    const int roll = static_cast<int>(static_cast<float>(kRolls) * draw());
    givePrize(s, takaraPrize(roll));
}

std::int64_t treasure_chest::takaraCoins(std::int64_t goaldCnt0, std::int64_t multiple, float koukaGoald,
                                         float koukaClass0) {
    std::int64_t coins = 0;
    if (__builtin_mul_overflow(goaldCnt0, multiple, &coins))
        coins = (goaldCnt0 < 0) != (multiple < 0) ? std::numeric_limits<std::int64_t>::min()
                                                  : std::numeric_limits<std::int64_t>::max();
    if (koukaGoald > kApplied) coins = unit_formulas::truncToInt64(static_cast<float>(coins) * koukaGoald);
    if (koukaClass0 > kApplied) coins = unit_formulas::truncToInt64(static_cast<float>(coins) * koukaClass0);
    return coins;
}
