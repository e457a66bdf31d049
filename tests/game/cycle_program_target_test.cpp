// CycleProgram on a node that is not a sprite: its moves play as the engine's do, and its cells,
// which only a sprite can show, leave the node as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions.hpp"
#include "engine/label.hpp"
#include "engine/node.hpp"
#include "units/cycle_program.hpp"

namespace {
namespace cycle_program_target_test {

using unit_attack::CellList;
using unit_attack::CycleProgram;

const std::string kSheet = "unit_3_1_3.png";
const engine::PictureName kSheetPicture(kSheet);
const engine::Rect kCells[] = {{0, 0, 64, 64}, {64, 0, 64, 64}, {128, 0, 64, 64}};

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Steps moves and cells on `target` as a program, and the same moves as the engine's actions on
// a plain node, frame for frame.
void playsMovesAndNoCells(const engine::NodePtr& target) {
    const engine::Size sizeBefore = target->contentSize();
    auto reference = engine::Node::create();
    const engine::ActionPtr actions = engine::sequence(
        {engine::moveBy(0.3, {40, -20}), engine::wait(0.35), engine::jumpTo(0.5, {210, 480}, 128, 1)});
    auto program = std::make_shared<CycleProgram>();
    program->reset({}, {});
    const CellList cells{&kSheetPicture, kCells, 3};
    program->sequence({program->moveBy(0.3, {40, -20}), program->animate(cells, 0.1), program->wait(0.05),
                       program->jump(0.5, {210, 480}, 128, false)});
    actions->start(reference.get());
    program->start(target.get());
    bool done = false;
    int frames = 0;
    for (; frames < 200 && !done; ++frames) {
        double left = 1.0 / 60, flatLeft = left;
        done = actions->step(left);
        ASSERT_EQ(program->step(flatLeft), done) << "frame " << frames;
        ASSERT_TRUE(sameBits(target->position().x, reference->position().x)) << "frame " << frames;
        ASSERT_TRUE(sameBits(target->position().y, reference->position().y)) << "frame " << frames;
        ASSERT_EQ(target->contentSize(), sizeBefore) << "frame " << frames;
    }
    EXPECT_TRUE(done);
    EXPECT_GT(frames, 60);
}

TEST(CycleProgramOnAnyNode, APlainNodeMovesAndShowsNoCell) {
    playsMovesAndNoCells(engine::Node::create());
}

TEST(CycleProgramOnAnyNode, ALabelMovesAndKeepsItsText) {
    const engine::LabelPtr label = engine::Label::create("1234", "font.ttf", 20);
    playsMovesAndNoCells(label);
    EXPECT_EQ(label->text(), "1234");
}

}  // namespace cycle_program_target_test
}  // namespace
