// Building a demon-lord attack: the effect's animation, when it shows and hits, and the banner.

#include "maou/attack_builder.hpp"

#include <cstdlib>

#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "maou/attack_loop.hpp"

namespace maou_attack {

namespace {

constexpr double kBannerSeconds = 3.0;
constexpr int kKindDraws = 6;

engine::ActionPtr playSound(const std::string& sound) {
    return engine::callFunc([sound] {
        if (!sound.empty()) engine::Engine::current().audio().playEffect(sound);
    });
}

engine::ActionPtr animation(const Frames& frames) {
    std::vector<engine::AnimationFrame> cells;
    for (const engine::Rect& rect : cellRects(frames)) cells.push_back({frames.file, rect});
    return engine::animate(std::move(cells), frames.seconds);
}

// The show sequence: appear, sound, animation (and any encore), then free the slot.
engine::ActionPtr showSequence(BattleField& scene, const EffectDef& def, MaouAttackId id) {
    std::vector<engine::ActionPtr> steps{engine::wait(def.showAt), engine::show(), playSound(def.sound),
                                         animation(def.frames)};
    for (const Encore& encore : def.encores) {
        steps.push_back(engine::wait(encore.pause));
        steps.push_back(playSound(encore.sound));
        steps.push_back(animation(encore.frames));
    }
    steps.push_back(scene.call([id](BattleField& s) {
        // Only the slot's own effect is freed; a recycled slot belongs to a newer one.
        if (s.maouAttacks.isCurrent(id)) s.maouAttacks.remove(id.index);
    }));
    return engine::sequence(std::move(steps));
}

engine::ActionPtr hitSequence(BattleField& scene, const EffectDef& def, MaouAttackId id) {
    std::vector<engine::ActionPtr> steps;
    double last = -def.showAt;
    for (double hit : def.hits) {
        steps.push_back(engine::wait(hit - last));
        // A hit of an effect whose slot was taken back strikes nobody.
        steps.push_back(scene.call([id](BattleField& s) {
            if (s.maouAttacks.isCurrent(id)) checkEnemyAttack(s, id.index);
        }));
        last = hit;
    }
    return engine::sequence(std::move(steps));
}

}  // namespace

std::vector<engine::Rect> cellRects(const Frames& f) {
    std::vector<int> order = f.order;
    if (order.empty())
        for (int c = 0; c < f.count; ++c) order.push_back(c);
    const int across = f.sheetColumns > 0 ? f.sheetColumns : 1;
    std::vector<engine::Rect> rects;
    for (int c : order) {
        float col = 0, row = 0;
        switch (f.strip) {
            case Strip::row:
                col = static_cast<float>(c);
                break;
            case Strip::column:
                row = static_cast<float>(c);
                break;
            case Strip::sheet: {
                // Whole rows before the cell, then its place in its row.
                const std::div_t place = std::div(c, across);
                col = static_cast<float>(place.rem);
                row = static_cast<float>(place.quot);
                break;
            }
        }
        rects.emplace_back(col * f.cell.width, row * f.cell.height, f.cell.width, f.cell.height);
    }
    return rects;
}

int addEffect(BattleField& scene, const EffectDef& def) {
    const MaouAttackId id = scene.maouAttacks.take();

    const engine::Size first = def.firstCorner.value_or(def.frames.cell);
    auto sprite = engine::Sprite::create(def.frames.file, {0, 0, first.width, first.height});
    sprite->setFilter(engine::Filter::nearest);
    scene.stage().addChild(sprite, kEffectZ);
    scene.maouAttacks.place(id, sprite, def.kind);
    sprite->setScale(def.scale.x, def.scale.y);
    sprite->setFlipX(def.mirrored);
    sprite->setRotation(def.rotation);
    if (def.additive) sprite->setBlendMode(engine::BlendMode::additive);
    if (def.tint) sprite->setColor(*def.tint);
    sprite->setPosition(def.at);
    sprite->setVisible(false);

    sprite->runAction(showSequence(scene, def, id));
    if (!def.hits.empty()) sprite->runAction(hitSequence(scene, def, id));
    sprite->setZOrder(def.z);
    return id.index;
}

float r() {
    return static_cast<float>(engine::Engine::current().random().uniform());
}

int drawKind() {
    return static_cast<int>(kKindDraws * r() + 1);
}

float announce(BattleField& scene, const std::string& name, double bannerAt, float next) {
    if (!name.empty() && scene.wazaLabel) scene.wazaLabel->setText(" " + name + " ");
    if (scene.wazaBg1) {
        scene.wazaBg1->runAction(engine::sequence(
            {engine::wait(bannerAt), scene.call([](BattleField& s) { showWaza(s, true); }),
             engine::wait(kBannerSeconds), scene.call([](BattleField& s) { showWaza(s, false); })}));
    }
    return next;
}

}  // namespace maou_attack
