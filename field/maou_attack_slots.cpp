// The demon lord's effect slots' rules.

#include "field/maou_attack_slots.hpp"

// A slot goes from take() through place() to remove(), and a place() arriving after its slot was
// freed is dropped. Emptying one slot when all are busy keeps free_.take() from returning -1.
MaouAttackId MaouAttackSlots::take() {
    if (!free_.hasFree()) remove(kTakenBack);
    const int slot = free_.take();
    nextAttackNo = slot;
    return id(slot);
}

void MaouAttackSlots::place(MaouAttackId id, engine::SpritePtr sprite, std::int32_t kind) {
    if (!isCurrent(id)) return;
    sprite_[static_cast<std::size_t>(id.index)] = std::move(sprite);
    kind_[static_cast<std::size_t>(id.index)] = kind;
}

void MaouAttackSlots::remove(int slot) {
    // Also turns away indices outside the pool before sprite_ is indexed.
    if (!isBusy(slot)) return;
    auto& sprite = sprite_[static_cast<std::size_t>(slot)];
    if (sprite) sprite->removeFromParent();
    sprite.reset();
    free_.release(slot);
}
