// Recruiting: the 1000-slot unit pool, field taps and the per-class production timers.

#include <algorithm>
#include <iostream>
#include <limits>
#include <vector>

#include "app/game_app.hpp"
#include "data/tables.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "units/recruiting.hpp"
#include "units/unit_attack.hpp"
#include "units/unit_formulas.hpp"
#include "units/unit_pictures.hpp"

namespace {

// With no tap bonus, two taps make one recruit: 0.5 + 0.5 reaches the whole unit that tapSeisan
// waits for.
constexpr float kUnitsPerTap = 0.5f;

// A recruit appears just beyond the right edge and hops onto the field.
constexpr double kEntryX = 640, kEntryXSpread = 64;
constexpr double kEntryY = 240, kEntryYSpread = 540;
constexpr double kLandX = 350, kLandXSpread = 250;
constexpr double kEntryHopSeconds = 0.5;
constexpr float kEntryHopHeight = 128;
constexpr int kRecruitZ = 3;

// Lifetime recruits: only the highest threshold reached counts.
struct RecruitTrophy {
    float atLeast;
    int trophy;
};
// Ordered from the highest threshold down, because tapSeisan stops at the first one reached; in
// ascending order every large total would earn only the trophy for 100.
constexpr RecruitTrophy kRecruitTrophies[] = {
    {1'000'000, 17}, {100'000, 16}, {10'000, 15}, {1'000, 14}, {100, 13}};

bool isClassIndex(int c) {
    return c >= 0 && c < BattleField::kClassCount;
}

}  // namespace

// An index out of range gets class 0's base period, with neither level nor bonus applied. The
// result is at normal speed; setSeisanAct divides it by the field's speed.
float recruiting::getSeisan(const BattleField& f, int c) {
    if (!isClassIndex(c)) return unit_seisan_kihon[0];
    return unit_formulas::seisanPeriod(unit_seisan_kihon[c], GameApp::instance().seisan_lv[c], f.kouka[c][0]);
}

std::int64_t recruiting::getHp(const BattleField& f, int c) {
    if (!isClassIndex(c)) return 0;
    return unit_formulas::startingHp(unit_hp_kihon[c], GameApp::instance().hp_lv[c], f.kouka[c][1]);
}

// The gauge keeps the fraction between taps: at 0.5 with a bonus of 0.25, a tap adds 0.75, makes
// 1.25, pays one recruit and leaves 0.25. The lifetime total grows by the same 0.75 whether or not
// a recruit finds a slot.
void recruiting::tapSeisan(BattleField& f) {
    auto& app = GameApp::instance();
    auto& eng = engine::Engine::current();
    eng.audio().playEffect("se_seisan.mp3", false, 1.0f, 0.0f, 1.0f);

    const float perTap = kUnitsPerTap + f.koukaTap;
    f.tapSeisanGauge += perTap;
    app.all_seisan += perTap;
    // Written as a negation so that a NaN gauge also returns here, before it could reach the cast
    // to int.
    if (!(f.tapSeisanGauge >= 1)) return;

    // More than a full pool is never owed; the cap also keeps a damaged gauge from looping long.
    const int n = static_cast<int>(std::min(f.tapSeisanGauge, static_cast<float>(UnitPool::kSlots)));
    if (f.timeAttack) {
        for (int i = 0; i < n; ++i) addUnit(f, f.timeAttack->nextRecruit());
    } else {
        std::vector<int> unlocked;
        for (int c = 0; c < BattleField::kClassCount; ++c)
            if (app.seisan_lv[c] >= 1) unlocked.push_back(c);
        if (unlocked.empty()) {
            // Only a damaged or edited store has no class at all; the tap's recruits are lost.
            if (!f.noClassReported) {
                std::cerr << "BattleScene: no unit class is unlocked; taps recruit nobody\n";
                f.noClassReported = true;
            }
            // The recruits are still paid off, so they do not pile up in the gauge and arrive
            // together later.
            f.tapSeisanGauge -= static_cast<float>(n);
            return;
        }
        for (int i = 0; i < n; ++i) {
            const auto pick =
                static_cast<std::size_t>(eng.random().uniform() * static_cast<double>(unlocked.size()));
            // The min keeps the index inside the list should the product round up to its size; the
            // + 1 turns a class index into a unit kind.
            addUnit(f, unlocked[std::min(pick, unlocked.size() - 1)] + 1);
        }
    }
    f.tapSeisanGauge -= static_cast<float>(n);

    for (const RecruitTrophy& step : kRecruitTrophies) {
        if (app.all_seisan >= step.atLeast) {
            f.awardTrophy(step.trophy);
            break;
        }
    }
}

// Keeps itself going: the last step of the sequence calls this again. A class whose level is below
// 1 at that moment recruits nobody and is not armed again.
void recruiting::setSeisanAct(BattleField& f, int c) {
    if (!isClassIndex(c) || GameApp::instance().seisan_lv[c] < 1) return;
    const engine::NodePtr node = f.seisanNode[c];
    if (!node) {
        std::cerr << "BattleScene: class " << c << " has no production node\n";
        return;
    }
    // Drops a timer still pending on the node, so a second call restarts the class's production
    // instead of running two chains side by side.
    node->stopAllActions();
    const float period = getSeisan(f, c);
    addUnit(f, c + 1);
    // The random head start keeps the classes from recruiting in lockstep.
    const double headStart = engine::Engine::current().random().uniform();
    // Both waits shrink with speed: a draw of 0.5 and a period of 3 at speed 2 wait 0.25 + 1.5 =
    // 1.75 seconds. Speed, level and bonus are read here, so a change counts from the next arming.
    node->runAction(engine::sequence({engine::wait(headStart / f.speed), engine::wait(period / f.speed),
                                      f.call([c](BattleField& scene) { setSeisanAct(scene, c); })}));
}

void recruiting::addUnit(BattleField& f, int kind) {
    if (kind < 1 || kind > BattleField::kClassCount) {
        std::cerr << "BattleScene: no unit kind " << kind << "\n";
        return;
    }
    // A full pool loses the recruit.
    const UnitId id = f.units.recruit(kind);
    // Leaves before any trophy, counter or sprite is touched, so a lost recruit has no trace here.
    if (id.index < 0) return;
    const int i = id.index;
    auto& app = GameApp::instance();
    auto& random = engine::Engine::current().random();

    // The kind doubles as the trophy number, 1 to 12; the lifetime trophies follow from 13.
    f.awardTrophy(kind);
    const std::int32_t before = f.units.battleCnt++;
    // The old count is compared, so equality already means a new record: with a record of 10,
    // going from 10 to 11 stores 11.
    if (before >= app.max_battle_cnt) app.max_battle_cnt = f.units.battleCnt;

    f.units[i].variant = static_cast<std::int32_t>(2 * random.uniform());

    // A reused slot may still name its last unit's sprite; it must leave the stage before the
    // pointer is overwritten, or nothing here could remove it.
    if (f.units[i].sprite) f.units[i].sprite->removeFromParent();
    auto sprite =
        engine::Sprite::create(unit_pictures::sheet(kind, f.units[i].variant, 3), unit_pictures::kRestCell);
    const double x = random.uniform() * kEntryXSpread + kEntryX;
    const double y = random.uniform() * kEntryYSpread + kEntryY;
    sprite->setPosition(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)));
    f.stage().addChild(sprite, kRecruitZ);
    f.units[i].sprite = sprite;

    const std::int64_t hp = getHp(f, kind - 1);
    // The formula's 64-bit health is clamped to the slot's 32-bit field, so a huge value stops at
    // the maximum instead of wrapping negative.
    f.units[i].hp =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(hp, 0, std::numeric_limits<std::int32_t>::max()));

    const double landX = static_cast<int>(random.uniform() * kLandXSpread + kLandX);
    sprite->runAction(engine::sequence(
        {engine::jumpTo(kEntryHopSeconds / f.speed, {static_cast<float>(landX), sprite->position().y},
                        kEntryHopHeight, 1),
         f.call([id](BattleField& scene) {
             // The slot may have passed to another unit during the hop; the id check keeps this
             // landing from starting an attack for the newcomer.
             if (scene.units.isCurrent(id)) unit_attack::unitAttack(scene, id.index);
         })}));
    f.showBattleCnt();
}
