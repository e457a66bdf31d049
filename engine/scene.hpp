#pragma once
// Scenes, layers and the touch listener a scene hands its touches to.

#include <memory>
#include <string>

#include "engine/input.hpp"
#include "engine/node.hpp"

namespace engine {

class Scene;
class Layer;
using ScenePtr = std::shared_ptr<Scene>;
using LayerPtr = std::shared_ptr<Layer>;

// Receives the single touch of a scene. Touches are swallowed: only the scene's one listener
// sees them. A touch-began that returns false is not followed by moved or ended.
class TouchListener {
  public:
    virtual ~TouchListener() = default;
    virtual bool onTouchBegan(const Touch& touch) = 0;
    virtual void onTouchMoved(const Touch& /*touch*/) {}
    virtual void onTouchEnded(const Touch& /*touch*/) {}
    virtual void onTouchCancelled(const Touch& touch) { onTouchEnded(touch); }
};

// The root of a running tree. `name` is what the dump and `until-scene` see.
class Scene : public Node {
  public:
    static ScenePtr create(const std::string& name);
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const char* typeName() const override { return "Scene"; }
    const std::string& name() const { return name_; }
    void setName(const std::string& n) { name_ = n; }

    // The one single-touch listener of the scene (a layer of it, usually). Held weakly: a listener
    // that is gone receives nothing.
    void setTouchListener(std::weak_ptr<TouchListener> listener) { touch_ = std::move(listener); }
    std::shared_ptr<TouchListener> touchListener() const { return touch_.lock(); }

  private:
    std::string name_;
    std::weak_ptr<TouchListener> touch_;
};

// A plain container node, the usual base of a game scene's content.
class Layer : public Node {
  public:
    static LayerPtr create();
    const char* typeName() const override { return "Layer"; }
};

}  // namespace engine
