// Building the JSON of one dump from the scene tree, the sound, the outside calls and the game.

#include "frontend/dump.hpp"

#include <charconv>
#include <vector>

#include "engine/label.hpp"
#include "engine/render/affine.hpp"
#include "engine/sprite.hpp"

namespace {

using Json = nlohmann::ordered_json;
using engine::render::Affine;

// Floats as their shortest decimal form (0.1f prints 0.1, not 0.10000000149011612).
double shortest(float f) {
    // The longest shortest form of a float, such as -1.1754944e-38, takes about 15 characters, so
    // 32 leave room for any of them.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    // Reading the text back gives the double nearest to that decimal, which the JSON writer then
    // prints just as briefly. If the conversion failed, d keeps the plainly widened value.
    if (ec == std::errc()) std::from_chars(buf, end, d);
    return d;
}

// Walks the running scene in drawing order (children below z 0, the node, the rest), carrying
// each node's parent-to-scene map and visibility down, so every node costs the same once.
class SceneWalker {
  public:
    SceneWalker(Json& labels, Json& sprites) : labels_(labels), sprites_(sprites) {}

    // The root itself is not listed: only what it holds.
    void walkChildren(const engine::Node& root, const Affine& toScene, bool shown) {
        for (const auto& child : root.children()) visit(*child, toScene, shown);
    }

  private:
    void visit(const engine::Node& node, const Affine& parentToScene, bool parentShown) {
        const bool shown = parentShown && node.isVisible();
        // This map is for the children: it takes their coordinates through this node's own
        // transform and then through all its ancestors'.
        const Affine toScene = parentToScene * engine::render::nodeToParent(node);
        const auto& children = node.children();
        std::size_t i = 0;
        // The split relies on the children being sorted by z-order, as the loop stops at the first
        // one that is not negative. With z-orders -2, -1, 0 and 3, two are visited before the node
        // is recorded and i carries on from the third.
        for (; i < children.size() && children[i]->zOrder() < 0; ++i) visit(*children[i], toScene, shown);
        // A node's position is in its parent's coordinates, so the parent's map applies. Using
        // toScene would count the node's own transform twice.
        record(node, parentToScene.apply(node.position()), shown);
        for (; i < children.size(); ++i) visit(*children[i], toScene, shown);
    }

    // A node that is neither a label nor a sprite adds no entry, though visit still goes through
    // its children.
    void record(const engine::Node& node, engine::Vec2 at, bool shown) {
        if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
            labels_.push_back(Json{{"text", label->text()},
                                   {"x", shortest(at.x)},
                                   {"y", shortest(at.y)},
                                   {"z", node.zOrder()},
                                   {"visible", shown},
                                   {"size", shortest(label->pointSize())}});
        } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
            // The opacity is the node's own, not multiplied by its ancestors', whereas visible
            // already takes every ancestor into account.
            sprites_.push_back(Json{{"file", sprite->file()},
                                    {"x", shortest(at.x)},
                                    {"y", shortest(at.y)},
                                    {"z", node.zOrder()},
                                    {"visible", shown},
                                    {"opacity", node.opacity()}});
        }
    }

    Json& labels_;
    Json& sprites_;
};

}  // namespace

Json buildDump(engine::Engine& engine, DumpInput input) {
    auto& director = engine.director();
    const auto& scene = director.runningScene();

    Json labels = Json::array();
    Json sprites = Json::array();
    // With no running scene both lists stay empty arrays and the scene's name below is null, so
    // the keys are still there.
    if (scene) {
        labels.get_ref<Json::array_t&>().reserve(64);
        sprites.get_ref<Json::array_t&>().reserve(256);
        // The walk starts from the identity map, so positions are in the scene's own coordinates.
        // A hidden scene marks everything in it as not visible.
        SceneWalker(labels, sprites).walkChildren(*scene, Affine{}, scene->isVisible());
    }

    auto& audio = engine.audio();
    const auto& music = audio.music();
    Json sounds = Json::array();
    for (auto& effect : audio.takePlayedEffects()) sounds.push_back(std::move(effect));
    Json calls = Json::array();
    for (auto& call : engine.calls().take())
        calls.push_back(
            Json{{"to", std::move(call.to)}, {"name", std::move(call.name)}, {"args", std::move(call.args)}});

    // An ordered_json keeps its keys in the order they are first assigned, so moving these lines
    // changes the printed order.
    Json dump;
    dump["frame"] = input.frame;
    dump["clock"] = engine.clock().now();
    dump["scene"] = scene ? Json(scene->name()) : Json(nullptr);
    dump["transition"] = director.inTransition();
    // Copied across: the game's json and the dump's ordered_json are different types.
    if (!input.state.is_null()) dump["state"] = input.state;
    if (input.battle) dump["battle"] = *input.battle;
    dump["labels"] = std::move(labels);
    dump["sprites"] = std::move(sprites);
    dump["music"] = Json{{"file", music.file},
                         {"playing", music.playing},
                         {"loop", music.loop},
                         {"volume", shortest(audio.musicVolume())}};
    dump["volumes"] =
        Json{{"music", shortest(audio.musicVolume())}, {"effects", shortest(audio.effectsVolume())}};
    dump["sounds"] = std::move(sounds);
    dump["calls"] = std::move(calls);
    dump["missing_assets"] = engine.assets().missing();
    return dump;
}

std::string dumpLine(const Json& dump) {
    return dump.dump(-1, ' ', false, Json::error_handler_t::replace);
}
