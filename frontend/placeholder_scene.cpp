/*
 * Shows one centred label that counts touches by phase. The factory builds the layer for the
 * visible size, adds it to the scene and registers the same object as the scene's touch listener;
 * each callback then raises its counter and rewrites the label from all three. build() must run
 * before the first touch, because the callbacks use the label it creates.
 */
#include "frontend/placeholder_scene.hpp"

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/label.hpp"

namespace {

constexpr float kTextSize = 24;
constexpr const char* kFont = "PixelMplus10-Regular";

class PlaceholderLayer final : public engine::Layer, public engine::TouchListener {
  public:
    void build(engine::Size visible) {
        label_ = engine::Label::create(text(), kFont, kTextSize);
        label_->setPosition(visible.width / 2, visible.height / 2);
        addChild(label_);
    }

    bool onTouchBegan(const engine::Touch&) override {
        ++began_;
        refresh();
        return true;
    }
    void onTouchMoved(const engine::Touch&) override {
        ++moved_;
        refresh();
    }
    void onTouchEnded(const engine::Touch&) override {
        ++ended_;
        refresh();
    }

  private:
    std::string text() const {
        return "began " + std::to_string(began_) + " moved " + std::to_string(moved_) + " ended " +
               std::to_string(ended_);
    }
    void refresh() { label_->setText(text()); }

    engine::LabelPtr label_;
    int began_ = 0;
    int moved_ = 0;
    int ended_ = 0;
};

}  // namespace

engine::ScenePtr createPlaceholderScene() {
    auto scene = engine::Scene::create("Placeholder");
    auto layer = std::make_shared<PlaceholderLayer>();
    // Without an engine the size falls back to 640 by 1136, which puts the label at 320, 568.
    const engine::Size visible = engine::Engine::exists() ? engine::Engine::current().director().visibleSize()
                                                          : engine::Size{640, 1136};
    layer->build(visible);
    scene->addChild(layer);
    scene->setTouchListener(layer);
    return scene;
}
