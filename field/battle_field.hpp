#pragma once
// BattleField: the parts of the battle the subsystems work on, and the few calls they make back into the
// scene.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/action.hpp"
#include "engine/label.hpp"
#include "engine/node.hpp"
#include "engine/sprite.hpp"
#include "field/damage_queue.hpp"
#include "field/maou_attack_slots.hpp"
#include "field/monster_slots.hpp"
#include "field/sprite_pool.hpp"
#include "field/unit_grid.hpp"
#include "field/unit_pool.hpp"
#include "modes/time_attack_mode.hpp"

// What the units, the monsters and the demon lord share: the fixed pools, the demon lord's
// sprites, the multipliers and the moment's speed. The battle scene is a BattleField plus its
// screens, menus and boxes; the subsystems see only this, so a change to a screen does not
// rebuild them. The few things they ask of the screens are the pure virtual calls below.
class BattleField {
  public:
    static constexpr int kClassCount = 12;
    static constexpr int kKoukaKinds = 5;
    static constexpr int kTapEffects = 30;
    static constexpr int kHamonSprites = 20;

    explicit BattleField(std::array<std::int32_t, MonsterSlots::kSlots>& savedMonsterKinds);
    virtual ~BattleField();
    BattleField(const BattleField&) = delete;
    BattleField& operator=(const BattleField&) = delete;

    // The node the field's sprites are added to.
    virtual engine::Node& stage() = 0;
    // A call-back step that runs f on the field if the field still exists.
    engine::ActionPtr call(std::function<void(BattleField&)> f);
    // The handle call() holds, for call-backs of their own.
    const std::weak_ptr<BattleField>& weakField() const { return weakField_; }

    // ---- calls into the scene ----
    // Earns trophy t: if it is still open, marks it earned and shows its notice.
    virtual void awardTrophy(int t) = 0;
    // Rewrites the unit counter.
    virtual void showBattleCnt() = 0;
    // Marks the bestiary button: something new was found.
    virtual void showNewMark() = 0;

    // ---- the pools ----
    // The 1,000 unit slots, with lastUnitNo and battleCnt.
    UnitPool units;
    // Where the live units stand, for the demon lord's hit tests.
    UnitGrid unitGrid;
    // The 30 monster slots over the saved kinds.
    MonsterSlots monsters;
    // The 50 demon-lord effect slots, with nextAttackNo.
    MaouAttackSlots maouAttacks;
    // The 300 damage numbers waiting to be shown and their labels.
    DamageQueue damages;
    // Strike effects of taps, shared with the treasure chest: the highest free entry first.
    SpritePool<kTapEffects> tapEffects{FreeSlots::Order::highestFirst};
    // Ripples under the finger: the lowest free entry first.
    SpritePool<kHamonSprites> hamonSprites{FreeSlots::Order::lowestFirst};

    // ---- the demon lord ----
    engine::SpritePtr maouSprite;
    engine::SpritePtr maouHpFrame;
    engine::SpritePtr maouHpBar;
    // The banner naming the current move.
    engine::SpritePtr wazaBg1;
    engine::SpritePtr wazaBg2;
    engine::LabelPtr wazaLabel;
    // Non-zero from the emptying blow on: attacks and recruits stop.
    std::int32_t taosuFlag = 0;

    // ---- timers ----
    // The monster spawner's node.
    engine::NodePtr enemySecNode;
    // Each class's production node.
    std::array<engine::NodePtr, kClassCount> seisanNode{};

    // ---- the moment's numbers ----
    // The game's speed factor (2 while awakened).
    float speed = 1.0f;
    std::array<std::array<float, kKoukaKinds>, kClassCount> kouka{};
    float koukaEnemyMax = 0;
    float koukaTap = 0;
    float koukaGoald = 1.0f;
    float koukaTakara = 0;
    float koukaOffline = 0;
    // 1 while the chest's triple fall reward runs.
    std::int32_t takaraBonusKbn = 0;
    // Recruits owed to taps; the fraction is carried between taps. Read by the dump.
    float tapSeisanGauge = 0;
    // Set once a tap found no unlocked class, so the store's fault is reported only once.
    bool noClassReported = false;

    // Present while the field runs the race.
    std::optional<TimeAttackMode> timeAttack;

  protected:
    // The handle call() holds: set by the owner once the field is shared.
    std::weak_ptr<BattleField> weakField_;
};
