// The damage-number ring's reader step.

#include "field/damage_queue.hpp"

void DamageQueue::pop() {
    next().kind = 0;
    damageRead = (damageRead + 1) % kSlots;
}
