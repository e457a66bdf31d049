#pragma once
// One engine scene holding one freshly initialised layer, which also takes the scene's touches.

#include <iostream>
#include <memory>

#include "engine/scene.hpp"

namespace scenes {

// The scene named `name` around a new `L`; null, with a line on standard error, when the layer
// cannot be initialised.
template <class L>
engine::ScenePtr layerScene(const char* name) {
    auto layer = std::make_shared<L>();
    if (!layer->init()) {
        std::cerr << name << ": the layer could not be initialised\n";
        return nullptr;
    }
    auto scene = engine::Scene::create(name);
    scene->addChild(layer);
    scene->setTouchListener(layer);
    return scene;
}

}  // namespace scenes
