// BattleField's construction and its weak call-backs.

#include "field/battle_field.hpp"

#include "engine/actions.hpp"

BattleField::BattleField(std::array<std::int32_t, MonsterSlots::kSlots>& savedMonsterKinds)
    : monsters(savedMonsterKinds) {}

BattleField::~BattleField() = default;

engine::ActionPtr BattleField::call(std::function<void(BattleField&)> f) {
    return engine::callFunc([self = weakField_, f = std::move(f)] {
        if (auto field = self.lock()) f(*field);
    });
}
