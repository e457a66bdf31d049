// The walking companions: a random class and variant each, and their four-cell walk.

#include "scenes/walking_companions.hpp"

#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"

namespace {

// Side of one square cell in a unit's sheet; the offsets below are multiples of it, such as 192 =
// 3 * 64 for the fourth row.
constexpr float kCell = 64;
constexpr double kWalkCellSeconds = 0.2;
constexpr int kClassCount = 12;
constexpr int kZ = 3;

}  // namespace

std::array<engine::SpritePtr, walking_companions::kCount> walking_companions::add(engine::Node& layer) {
    auto& app = GameApp::instance();
    auto& random = engine::Engine::current().random();
    const float h = static_cast<float>(app.win_height);
    std::array<engine::SpritePtr, kCount> walker{};
    for (int k = 0; k < kCount; ++k) {
        // Scaling and cutting off the fraction gives 1 to 12 as long as draws stay below 1: 0.5
        // gives 1 + 6 = 7, and 0.99 gives 1 + 11 = 12.
        const int c = 1 + static_cast<int>(kClassCount * random.uniform());
        const int v = static_cast<int>(2 * random.uniform());
        std::string file = "unit_";
        file += std::to_string(c);
        file += "_";
        file += std::to_string(v);
        file += "_1.png";
        walker[k] = app.setSp(file, engine::Rect{kCell, kCell, kCell, kCell},
                              {128.0f + 96.0f * static_cast<float>(k), h / 2 + 96}, kZ, &layer);
        std::vector<engine::AnimationFrame> cells;
        // Columns 0, 1, 2, 1: coming back through the middle cell lets the loop restart at column
        // 0 without a jump across two columns.
        for (float x : {0.0f, 64.0f, 128.0f, 64.0f}) cells.push_back({file, {x, 192, kCell, kCell}});
        walker[k]->runAction(engine::repeatForever(engine::animate(cells, kWalkCellSeconds)));
    }
    return walker;
}
