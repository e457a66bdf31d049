// The pieces of the special moves: effects in their slots, cell animations, hits and the end.

#include "units/special_move_parts.hpp"

#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "units/damage_numbers.hpp"
#include "units/special_moves.hpp"

namespace special_moves {

namespace {

constexpr engine::Rect kCorner{0, 0, 1, 1};

// A slot outside the range is allowed: place then adds the sprite without recording it, and
// removeEffects passes over it.
bool isSlot(int slot) {
    return slot >= 0 && slot < kEffectSlots;
}

// Puts a new effect in its slot; whatever a slot still held goes first, so no sprite is left
// on the field without a slot naming it.
engine::SpritePtr place(const Setup& m, int slot, engine::SpritePtr sprite, engine::Vec2 pos, int z) {
    sprite->setPosition(pos);
    m.scene.addChild(sprite, z);
    if (isSlot(slot)) {
        battle_layout::removeNode(m.scene.ougiEffect[static_cast<std::size_t>(slot)]);
        m.scene.ougiEffect[static_cast<std::size_t>(slot)] = sprite;
    }
    return sprite;
}

// The aim is asked when the hit is queued, so the number appears where the target is then. An
// empty aim gives the default position, and a null sound plays nothing.
void queueHit(BattleScene& s, std::int64_t amount, std::int32_t kind, const char* sound, const Aim& aim) {
    if (sound != nullptr) engine::Engine::current().audio().playEffect(sound);
    damage_numbers::showDamage2(s.damages, amount, aim ? aim(s) : engine::Vec2{}, kind);
}

}  // namespace

// Holds the sprite weakly, so an action that carries the aim and runs on that same sprite does not
// keep it alive. Once the sprite is gone, the offset alone is the position.
Aim aimAt(const engine::SpritePtr& sprite, engine::Vec2 offset) {
    std::weak_ptr<engine::Sprite> weak = sprite;
    return [weak, offset](BattleScene&) {
        const auto own = weak.lock();
        return (own ? own->position() : engine::Vec2{}) + offset;
    };
}

Aim aimAtMaou(engine::Vec2 offset) {
    return [offset](BattleScene& s) {
        return (s.maouSprite ? s.maouSprite->position() : engine::Vec2{}) + offset;
    };
}

float drawR() {
    return static_cast<float>(engine::Engine::current().random().uniform());
}

// Each axis lands within its spread on either side of the centre: centre 100, spread 30 and a draw
// of 0.25 give 100 - 30 + 15 = 85. An axis without a positive spread stays put and takes no draw,
// so the spread also decides how far the random sequence advances.
engine::Vec2 scatter(engine::Vec2 centre, engine::Vec2 spread) {
    engine::Vec2 p = centre;
    if (spread.x > 0) p.x = centre.x - spread.x + 2 * spread.x * drawR();
    if (spread.y > 0) p.y = centre.y - spread.y + 2 * spread.y * drawR();
    return p;
}

// The division drops the remainder before the roll: 100 in 3 shares rolls on 33. Zero or negative
// shares mean the whole power.
std::int64_t shareOf(std::int64_t power, int shares) {
    return shareHit(shares > 0 ? power / shares : power, drawR());
}

// Starts hidden on a one-pixel cut-out, so nothing is seen until a later step makes it visible.
engine::SpritePtr addEffect(const Setup& m, int slot, const std::string& picture, engine::Vec2 pos, int z) {
    auto sprite = engine::Sprite::create(picture, kCorner);
    sprite->setVisible(false);
    return place(m, slot, sprite, pos, z);
}

engine::SpritePtr addShownEffect(const Setup& m, int slot, const std::string& picture, engine::Vec2 pos,
                                 int z) {
    return place(m, slot, engine::Sprite::create(picture), pos, z);
}

engine::SpritePtr addShownEffect(const Setup& m, int slot, const std::string& picture,
                                 const engine::Rect& cut, engine::Vec2 pos, int z) {
    return place(m, slot, engine::Sprite::create(picture, cut), pos, z);
}

// Cells are numbered along the rows: with 4 per row, cell 6 is column 2 of row 1. Backwards, a
// count of 8 starts at cell 7 and ends at 0.
engine::ActionPtr cells(const std::string& picture, const Cells& c, bool backwards) {
    std::vector<engine::AnimationFrame> frames;
    frames.reserve(static_cast<std::size_t>(c.count));
    // Without a positive row length the cells are read as a single column, which also keeps the
    // divisions below from dividing by zero.
    const int across = c.perRow > 0 ? c.perRow : 1;
    for (int k = 0; k < c.count; ++k) {
        const int i = backwards ? c.count - 1 - k : k;
        const int column = i % across;
        const int row = i / across;
        frames.push_back({picture,
                          {static_cast<float>(column) * c.cell.width, static_cast<float>(row) * c.cell.height,
                           c.cell.width, c.cell.height}});
    }
    return engine::animate(frames, c.seconds);
}

// Only the pointer is captured, so the name must outlive the action, as a string literal does. The
// same holds for the sounds given to hitStep and burst.
engine::ActionPtr playSound(const char* file) {
    return engine::callFunc([file] { engine::Engine::current().audio().playEffect(file); });
}

// The amount is fixed when the step is built, while the aim is evaluated when it runs.
engine::ActionPtr hitStep(const Setup& m, std::int64_t amount, std::int32_t kind, const char* sound,
                          Aim aim) {
    return m.scene.callScene([amount, kind, sound, aim = std::move(aim)](BattleScene& s) {
        queueHit(s, amount, kind, sound, aim);
    });
}

// Power is copied out because the step runs after this call has returned. Unlike hitStep, the
// amounts are rolled when the burst runs, one draw for each hit in list order, including those
// that land later.
engine::ActionPtr burst(const Setup& m, const engine::SpritePtr& on, const char* burstSound,
                        std::vector<Hit> hits, const char* hitSound, Aim aim) {
    std::weak_ptr<engine::Sprite> weak = on;
    const std::int64_t power = m.power;
    return m.scene.callScene([weak, burstSound, hits = std::move(hits), hitSound, power,
                              aim = std::move(aim)](BattleScene& s) {
        if (burstSound != nullptr) engine::Engine::current().audio().playEffect(burstSound);
        const auto own = weak.lock();
        for (const Hit& hit : hits) {
            const std::int64_t amount = shareOf(power, hit.shares);
            if (hit.after <= 0) {
                queueHit(s, amount, hit.kind, hitSound, aim);
                continue;
            }
            // A delayed hit waits as an action on the sprite, so it is dropped if the sprite no
            // longer exists; hits without a delay are queued either way.
            if (own)
                own->runAction(
                    engine::sequence({engine::wait(hit.after),
                                      s.callScene([amount, kind = hit.kind, hitSound, aim](BattleScene& t) {
                                          queueHit(t, amount, kind, hitSound, aim);
                                      })}));
        }
    });
}

// The slots are looked up when the step runs, so it removes whatever effect each holds by then,
// even one placed after the step was built.
engine::ActionPtr removeEffects(const Setup& m, std::vector<int> slots, bool endsMove) {
    return m.scene.callScene([slots = std::move(slots), endsMove](BattleScene& s) {
        for (int slot : slots)
            if (isSlot(slot)) battle_layout::removeNode(s.ougiEffect[static_cast<std::size_t>(slot)]);
        // The effects are taken away first, so the move ends with the listed slots already dealt
        // with.
        if (endsMove) ougiEnd(s);
    });
}

engine::ActionPtr endMove(const Setup& m) {
    return m.scene.callScene([](BattleScene& s) { ougiEnd(s); });
}

}  // namespace special_moves
