// The field's call-backs: they run on the field while it exists and do nothing once it is gone.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "engine/node.hpp"
#include "field/battle_field.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace battle_field_test {

std::array<std::int32_t, MonsterSlots::kSlots> savedKinds{};

// A field with no screens: only its stage and its handle on itself.
class BareField final : public BattleField {
  public:
    BareField() : BattleField(savedKinds) {}
    void own(const std::shared_ptr<BareField>& self) { weakField_ = self; }
    engine::Node& stage() override { return *stage_; }
    void awardTrophy(int) override {}
    void showBattleCnt() override {}
    void showNewMark() override {}

  private:
    engine::NodePtr stage_ = engine::Node::create();
};

TEST(BattleFieldCall, RunsOnTheFieldWhileItExistsAndDoesNothingOnceItIsGone) {
    auto field = std::make_shared<BareField>();
    field->own(field);
    int calls = 0;
    BattleField* seen = nullptr;
    auto count = [&](BattleField& f) {
        ++calls;
        seen = &f;
    };
    const engine::ActionPtr whileThere = field->call(count);
    const engine::ActionPtr afterwards = field->call(count);

    // Held by a node of its own, as a unit's or an effect's sprite holds it.
    const auto node = engine::Node::create();
    node->runAction(whileThere);
    node->stepActions(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, field.get());

    field.reset();
    node->runAction(afterwards);
    node->stepActions(0);
    EXPECT_EQ(calls, 1);
}

}  // namespace battle_field_test
}  // namespace
