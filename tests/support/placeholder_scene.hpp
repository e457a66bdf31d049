#pragma once

// A scene for the script runner's own tests: named "Placeholder", one label in the middle that
// counts the touches it receives, "began 0 moved 0 ended 0", so a script can see its touches arrive.

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/label.hpp"
#include "engine/scene.hpp"

namespace test_support {

class TouchCountingLayer final : public engine::Layer, public engine::TouchListener {
  public:
    void build(engine::Size visible) {
        label_ = engine::Label::create(text(), "PixelMplus10-Regular", 24.0f);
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

inline engine::ScenePtr createPlaceholderScene() {
    auto scene = engine::Scene::create("Placeholder");
    auto layer = std::make_shared<TouchCountingLayer>();
    const engine::Size visible = engine::Engine::exists() ? engine::Engine::current().director().visibleSize()
                                                          : engine::Size{640, 1136};
    layer->build(visible);
    scene->addChild(layer);
    scene->setTouchListener(layer);
    return scene;
}

}  // namespace test_support
