// BattleField's construction and its weak call-backs.

#include "field/battle_field.hpp"

#include <utility>

#include "engine/actions.hpp"

namespace {

// A call-back on the field that does nothing once the field is gone. The field's handle and the
// function live in the action itself: making one allocates the action and nothing around it.
class FieldCall final : public engine::InstantAction {
  public:
    FieldCall(std::weak_ptr<BattleField> field, std::function<void(BattleField&)> f)
        : field_(std::move(field)), f_(std::move(f)) {}

  protected:
    // Called in place: the function may remove the node that runs this action.
    void run() override {
        if (auto field = field_.lock()) f_(*field);
    }

  private:
    std::weak_ptr<BattleField> field_;
    std::function<void(BattleField&)> f_;
};

}  // namespace

BattleField::BattleField(std::array<std::int32_t, MonsterSlots::kSlots>& savedMonsterKinds)
    : monsters(savedMonsterKinds) {}

BattleField::~BattleField() = default;

engine::ActionPtr BattleField::call(std::function<void(BattleField&)> f) {
    return std::make_shared<FieldCall>(weakField_, std::move(f));
}
