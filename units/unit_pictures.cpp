// Changing a unit's picture and cells, as actions that run on its sprite.

#include "units/unit_pictures.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "engine/sprite.hpp"

namespace unit_pictures {

namespace {

// Changes the picture of the sprite it runs on; on any other node it does nothing.
class SetPicture final : public engine::InstantAction {
  public:
    SetPicture(std::string file, std::optional<engine::Rect> cutOut)
        : file_(std::move(file)), cutOut_(cutOut) {}

  protected:
    void run() override {
        auto* sprite = dynamic_cast<engine::Sprite*>(target());
        if (sprite == nullptr) return;
        if (cutOut_)
            sprite->setPicture(file_, *cutOut_);
        else
            sprite->setPicture(file_);
    }

  private:
    std::string file_;
    std::optional<engine::Rect> cutOut_;
};

}  // namespace

std::string sheet(int kind, int variant, int sheetNo) {
    return "unit_" + std::to_string(kind) + "_" + std::to_string(variant) + "_" + std::to_string(sheetNo) +
           ".png";
}

engine::ActionPtr cells(int kind, int variant, int sheetNo, std::initializer_list<Cell> list,
                        double cellSeconds) {
    const std::string file = sheet(kind, variant, sheetNo);
    std::vector<engine::AnimationFrame> frames;
    frames.reserve(list.size());
    for (const Cell& c : list) frames.push_back({file, {c.x, c.y, kCell, kCell}});
    return engine::animate(std::move(frames), cellSeconds);
}

engine::ActionPtr setCell(int kind, int variant, int sheetNo, Cell cell) {
    return std::make_shared<SetPicture>(sheet(kind, variant, sheetNo),
                                        engine::Rect{cell.x, cell.y, kCell, kCell});
}

engine::ActionPtr setPicture(std::string file) {
    return std::make_shared<SetPicture>(std::move(file), std::nullopt);
}

engine::ActionPtr setPicture(std::string file, engine::Rect cutOut) {
    return std::make_shared<SetPicture>(std::move(file), cutOut);
}

}  // namespace unit_pictures
