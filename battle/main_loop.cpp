// The battle's frame update: the clocks, periodic saves, counters, damage numbers and depth order.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "battle/number_rise.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "menus/screen_states.hpp"

namespace {

// Counters, open panels and the casualty trophy are brought up to date on every fourth update, as
// building their texts each frame is not needed.
constexpr int kRefreshEveryFrames = 4;
// Upper bound for one update; entries beyond it stay in the queue for the following updates.
constexpr int kDamageNumbersPerFrame = 30;
// Queue kinds at or above this value (and every negative kind) are hits on the demon lord.
constexpr std::uint32_t kMaouHitKind = 2001;
constexpr int kMaouHitZ = 1010;
constexpr float kMaouHitSize = 36;
constexpr float kPlainNumberSize = 24;
constexpr int kFirstHitTrophy = 0;

// A 64-bit amount's digits and sign.
constexpr std::size_t kAmountDigits = 24;
// The stay and the fade add up to 0.3 + 0.7 = 1.0 seconds, the length of the rise, so a number
// disappears just as it reaches its top.
constexpr double kNumberStill = 0.3, kNumberFade = 0.7, kNumberRiseSeconds = 1.0;
constexpr float kNumberRise = 48;

constexpr std::int64_t kKskChargeSeconds = 1800;
constexpr int kKskChargeMax = 5;

// Float to int64 by truncation, saturating instead of overflowing; NaN counts as 0.
std::int64_t truncToInt64(double v) {
    if (std::isnan(v)) return 0;
    // The bounds lie a little inside the int64 range (about 9.223e18), so the cast below cannot
    // overflow; amounts between the bound and the true limit saturate too.
    if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

}  // namespace

// Pending coins are counted first, so the refresh below sees this frame's total. Depth order comes
// last, after the damage numbers.
void BattleScene::update(float dt) {
    auto& app = GameApp::instance();

    if (app.resumed && app.maou_hp > 0 && !taosuButtonsShown) returnToGame();

    addGoald();

    ++frameCnt;
    if (frameCnt % kRefreshEveryFrames == 0) {
        if (modalKbn == screen_state::status) showInfo2();
        if (modalKbn == screen_state::levelClass) setLvUnit();
        refreshCounters();
        std::int64_t fallen = 0;
        for (auto n : app.unit_higai) fallen += n;
        checkCasualtyTrophy(fallen);
    }

    // The flag is raised before taosuStart so that later frames do not start it again. If the HP
    // runs out while a menu is open, the condition holds on the first frame back on the field.
    if (taosuFlag == 0 && app.maou_hp <= 0 && modalKbn == screen_state::field && etcKbn == 0) {
        taosuFlag = 1;
        taosuStart();
    }

    runTimeAttackClock(dt);
    // enemyDamage runs in here, after the defeat check above, so that check sees its effect on
    // maou_hp in the next update at the earliest.
    showDamageNumbers();
    sortUnitsByDepth();
}

void BattleScene::refreshCounters() {
    auto& app = GameApp::instance();
    std::int64_t fallen = 0;
    for (auto n : app.unit_higai) fallen += n;
    if (higaiLabel) {
        // One stream serves both counters, so it is emptied before each text. setCanma puts a
        // space on both sides: 1234 is shown as " 1,234 ".
        updateOut.str("");
        updateOut << " 倒下的伙伴:" << setCanma(fallen) << "人 ";
        higaiLabel->setText(updateOut.view());
    }
    if (seisanCntLabel) {
        updateOut.str("");
        updateOut << " 获得的同伴:" << setCanma(truncToInt64(app.all_seisan)) << "人 ";
        seisanCntLabel->setText(updateOut.view());
    }
    showBattleCnt();
}

// 35,000 fallen passes 30,000 first and asks for trophy 20 alone. The same trophy is asked for
// again at each refresh while the total stays in that range.
void BattleScene::checkCasualtyTrophy(std::int64_t fallen) {
    // Only the highest threshold reached counts: thresholds skipped in one jump stay open.
    struct Step {
        std::int64_t atLeast;
        int trophy;
    };
    // Must stay sorted from high to low, because the first match returns; with 300 in front, every
    // larger total would give trophy 18.
    static constexpr Step kSteps[] = {{3'000'000, 22}, {300'000, 21}, {30'000, 20}, {3'000, 19}, {300, 18}};
    for (const Step& step : kSteps) {
        if (fallen >= step.atLeast) {
            awardTrophy(step.trophy);
            return;
        }
    }
}

std::string BattleScene::elapsedText(float seconds) {
    std::string text = " 经过时间:";
    text += TimeAttackMode::timeText(seconds);
    text += "秒 ";
    return text;
}

// Time stands still before the start and once maou_hp is gone. The seconds are added even when
// there is no label to show them.
void BattleScene::runTimeAttackClock(float dt) {
    if (!taClockOn || taStarted != 1 || GameApp::instance().maou_hp <= 0) return;
    elapsedSec += dt;
    if (elapsedLabel) elapsedLabel->setText(elapsedText(elapsedSec));
}

static_assert(NumberRises::kEntries == DamageQueue::kSlots, "a rise for every damage number's label");

// Takes entries until kind 0 marks the end or the frame's limit is reached.
void BattleScene::showDamageNumbers() {
    for (int shown = 0; shown < kDamageNumbersPerFrame; ++shown) {
        // Read before next() and pop(), so k is the position this entry was read from; the ring of
        // rises uses the same number.
        const int k = damages.damageRead;
        DamageQueue::Entry& entry = damages.next();
        const std::int32_t kind = entry.kind;
        if (kind == 0) break;
        int z = kind;
        float size = kPlainNumberSize;
        // Compared as unsigned, so a kind of -1 becomes 4294967295 and passes as well. Such a kind
        // is no use as a depth and gets kMaouHitZ instead.
        if (static_cast<std::uint32_t>(kind) >= kMaouHitKind) {
            // Done before the label is looked at, so a hit counts even when its entry has no
            // label.
            enemyDamage(entry.amount);
            size = kMaouHitSize;
            z = kind >= static_cast<std::int32_t>(kMaouHitKind) ? kind : kMaouHitZ;
            awardTrophy(kFirstHitTrophy);
        }
        const engine::LabelPtr& label = entry.label;
        if (label) {
            // Labels are used again and again; an earlier action left running would go on changing
            // the new number.
            label->stopAllActions();
            label->setPointSize(size);
            label->setZOrder(z);
            std::array<char, kAmountDigits> digits{};
            const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), entry.amount);
            label->setText({digits.data(), written.ptr});
            label->setPosition(entry.pos);
            // The previous number ended hidden and faded to 0, so both must be restored.
            label->setVisible(true);
            label->setOpacity(255);
            // The entry keeps its rise for as long as it has the same label. A replaced or
            // destroyed label fails the comparison and gets a new one.
            if (!entry.rise || entry.riseOf.lock() != label) {
                entry.rise = std::make_shared<NumberRise>(kNumberStill, kNumberFade, kNumberRiseSeconds,
                                                          engine::Vec2{0, kNumberRise});
                entry.riseOf = label;
            }
            // Comes after setPosition, because starting the rise reads the label's position as its
            // start.
            if (numberRises) numberRises->begin(k, std::static_pointer_cast<NumberRise>(entry.rise), *label);
        }
        damages.pop();
    }
}

void BattleScene::sortUnitsByDepth() {
    // Most units stand still in a frame: their order is looked at without a call, four to a
    // round of the loop.
#pragma GCC unroll 4
    for (UnitPool::Depth& depth : units.depths()) {
        if (depth.sprite == nullptr) continue;
        // A smaller y gives a larger z: y 250.5 gives 749.5, cut to 749.
        const int z = static_cast<int>(1000.0f - depth.sprite->position().y);
        if (depth.z == z) continue;
        depth.sprite->setZOrder(z);
        // Remembered together with the change, or the sprite would be given the same order again
        // each frame.
        depth.z = z;
    }
}

void BattleScene::secCommand() {
    auto& app = GameApp::instance();
    const std::int64_t now = engine::Engine::current().clock().now();
    // At most one charge per call, and the wait restarts from now: after 4000 seconds one charge
    // is added and the remaining 2200 are dropped.
    if (now - app.last_ksk_time >= kKskChargeSeconds) {
        app.last_ksk_time = now;
        app.ksk_cnt = std::min(app.ksk_cnt + 1, kKskChargeMax);
    }
    showKsk();
    app.save();
}

void BattleScene::battleStart() {
    auto& app = GameApp::instance();
    auto& eng = engine::Engine::current();

    bgmNo = 1;
    eng.audio().playMusic("bgm_1.mp3", true);

    startEnemyAttack();
    startMaouAttack();

    if (maouHpFrame) maouHpFrame->setVisible(true);
    if (maouHpBar) maouHpBar->setVisible(true);

    app.init_kbn = 1;
    for (auto& slot : app.show_enemy_kbn) slot = -1;
    // The first charge is due 1800 seconds from here.
    app.last_ksk_time = eng.clock().now();
    // The first battle start is kept at once: a player who quits now is no longer a new player.
    eng.store().setInteger("key_init_kbn", 1);
    eng.store().flush();

    makeSeisanNodes();
    for (int c = 0; c < kClassCount; ++c) {
        if (app.seisan_lv[c] != 0) setSeisanAct(c);
    }
}
