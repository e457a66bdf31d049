// The damage-number ring's writer and reader steps.

#include "field/damage_queue.hpp"

void DamageQueue::push(std::int32_t kind, std::int64_t amount, engine::Vec2 pos) {
    // A cursor set out of range (only by a damaged caller) starts again at 0.
    const int k = (damageWrite >= 0 && damageWrite < kSlots) ? damageWrite : 0;
    Entry& e = (*this)[k];
    e.amount = amount;
    e.pos = pos;
    e.kind = kind;
    damageWrite = (k + 1) % kSlots;
}

void DamageQueue::pop() {
    next().kind = 0;
    damageRead = (damageRead + 1) % kSlots;
}
