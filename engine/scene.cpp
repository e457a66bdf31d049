// Making scenes and layers.

#include "engine/scene.hpp"

namespace engine {

ScenePtr Scene::create(const std::string& name) {
    return std::make_shared<Scene>(name);
}

LayerPtr Layer::create() {
    return std::make_shared<Layer>();
}

}  // namespace engine
