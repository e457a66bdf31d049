// Building a demon-lord attack: the effect's animation, when it shows and hits, and the banner.

#include "maou/attack_builder.hpp"

#include <algorithm>
#include <cstdlib>

#include "app/game_app.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "maou/attack_loop.hpp"

namespace maou_attack {

namespace {

constexpr double kBannerSeconds = 3.0;
constexpr int kKindDraws = 6;
// The draw that rounds up to 7 makes nothing and waits this long.
constexpr double kNoMoveBanner = 5;
constexpr float kNoMoveNext = 10;

// One side of zero is enough to make a still. addEffect then shows the whole picture, and
// showSequence adds no animation for it.
bool isStill(const Frames& frames) {
    return !(frames.cell.width > 0 && frames.cell.height > 0);
}

// The name is captured by value because the action runs long after the caller's EffectDef is gone.
// An empty name leaves a step that does nothing.
engine::ActionPtr playSound(const std::string& sound) {
    return engine::callFunc([sound] {
        if (!sound.empty()) engine::Engine::current().audio().playEffect(sound);
    });
}

engine::ActionPtr animation(const Frames& frames) {
    std::vector<engine::AnimationFrame> cells;
    for (const engine::Rect& rect : cellRects(frames)) cells.push_back({frames.file, rect});
    return engine::animate(cells, frames.seconds);
}

// The show sequence: appear, sound, animation (and any encore), then free the slot.
engine::ActionPtr showSequence(BattleField& scene, const EffectDef& def, MaouAttackId id) {
    // The steps run one after another, so the sound starts as the sprite appears and each later
    // pause counts from the end of the step before it.
    std::vector<engine::ActionPtr> steps{engine::wait(def.showAt), engine::show(), playSound(def.sound)};
    if (def.apparition) {
        const Apparition& a = *def.apparition;
        // Fade and walk share one duration, so the figure is fully opaque just as it arrives.
        steps.push_back(engine::spawn({engine::fadeIn(a.fadeIn), engine::moveTo(a.fadeIn, a.to)}));
        steps.push_back(engine::wait(a.stay));
        steps.push_back(engine::fadeOut(a.fadeOut));
    } else if (!isStill(def.frames)) {
        steps.push_back(animation(def.frames));
    }
    for (const Encore& encore : def.encores) {
        steps.push_back(engine::wait(encore.pause));
        steps.push_back(playSound(encore.sound));
        steps.push_back(animation(encore.frames));
    }
    // This must stay the last step, since it gives the slot back. The id is captured by value and
    // checked when the step runs.
    steps.push_back(scene.call([id](BattleField& s) {
        // Only the slot's own effect is freed; a recycled slot belongs to a newer one.
        if (s.maouAttacks.isCurrent(id)) s.maouAttacks.remove(id.index);
    }));
    return engine::sequence(std::move(steps));
}

// Turns hit times, counted from the moment the effect shows, into waits between one hit and the
// next. The times must therefore be in ascending order.
engine::ActionPtr hitSequence(BattleField& scene, const EffectDef& def, MaouAttackId id) {
    std::vector<engine::ActionPtr> steps;
    // Starting at minus showAt folds the hidden time into the first wait: showAt 1.5 with hits at
    // 0.25 and 0.75 waits 1.75, then 0.5.
    double last = -def.showAt;
    for (double hit : def.hits) {
        steps.push_back(engine::wait(hit - last));
        // A hit of an effect whose slot was taken back strikes nobody.
        steps.push_back(scene.call([id](BattleField& s) {
            // The box is centred on the sprite's position at this moment, so an effect that moves
            // strikes where it has got to.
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
    // A column count of zero or less becomes 1, which keeps the division below off zero.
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
            // In a sheet 5 cells across, cell 7 has quotient 1 and remainder 2: second row, third
            // cell.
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
    // The slot is taken first because both sequences carry its id, by which they later tell
    // whether the slot is still theirs.
    const MaouAttackId id = scene.maouAttacks.take();

    const engine::Size first = def.firstCorner.value_or(def.frames.cell);
    auto sprite = isStill(def.frames)
                      ? engine::Sprite::create(def.frames.file)
                      : engine::Sprite::create(def.frames.file, {0, 0, first.width, first.height});
    sprite->setFilter(engine::Filter::nearest);
    scene.stage().addChild(sprite, kEffectZ);
    // checkEnemyAttack reads the kind and the sprite back from the slot, so both are stored before
    // a hit can run.
    scene.maouAttacks.place(id, sprite, def.kind);
    sprite->setScale(def.scale.x, def.scale.y);
    sprite->setFlipX(def.mirrored);
    sprite->setRotation(def.rotation);
    if (def.additive) sprite->setBlendMode(engine::BlendMode::additive);
    if (def.tint) sprite->setColor(*def.tint);
    sprite->setPosition(def.at);
    sprite->setVisible(false);
    // The show step makes the sprite visible before the fade-in begins; without this the figure
    // would flash up at full strength.
    if (def.apparition) sprite->setOpacity(0);

    // Hits step before the show sequence in a frame, so a hit due as the animation ends still lands.
    if (!def.hits.empty()) sprite->runAction(hitSequence(scene, def, id));
    sprite->runAction(showSequence(scene, def, id));
    sprite->setZOrder(def.z);
    return id.index;
}

// Each call advances the engine's shared generator, so adding, dropping or reordering calls
// changes every later draw, damage rolls included.
float r() {
    return static_cast<float>(engine::Engine::current().random().uniform());
}

// The cast drops the fraction: a draw of 0.5 gives 6 x 0.5 + 1 = 4, and 0.99 gives 6.94, so 6.
int drawKind() {
    return static_cast<int>(kKindDraws * r() + 1);
}

// The wording changes at once, while the banner itself waits for bannerAt. A missing label or
// background skips its own part, and the delay is returned regardless.
float announce(BattleField& scene, const std::string& name, double bannerAt, float next) {
    if (!name.empty() && scene.wazaLabel) scene.wazaLabel->setText(" " + name + " ");
    if (scene.wazaBg1) {
        scene.wazaBg1->runAction(engine::sequence(
            {engine::wait(bannerAt), scene.call([](BattleField& s) { showWaza(s, true); }),
             engine::wait(kBannerSeconds), scene.call([](BattleField& s) { showWaza(s, false); })}));
    }
    return next;
}

// Without a demon lord sprite mx and my stay 0, so placements are then measured from the origin.
Ground groundOf(const BattleField& scene) {
    Ground g;
    if (scene.maouSprite) {
        g.mx = scene.maouSprite->position().x;
        g.my = scene.maouSprite->position().y;
    }
    g.w = static_cast<float>(GameApp::instance().win_width);
    return g;
}

void buildVolleys(BattleField& scene, const Ground& g, int kind, double start,
                  const std::vector<Volley>& volleys) {
    // The longest row sets the number of rounds; shorter ones drop out. Counts of 3 and 2 build
    // A0, B0, A1, B1, A2.
    int most = 0;
    for (const Volley& v : volleys) most = std::max(most, v.count);
    for (int i = 0; i < most; ++i) {
        for (const Volley& v : volleys) {
            if (i >= v.count) continue;
            const int group = std::max(v.group, 1);
            // A fresh copy for each effect, so a picture, sound or place set for one doesn't carry
            // over to the next.
            EffectDef def = v.effect;
            def.kind = kind;
            if (v.at) def.at = v.at(g, i);
            const int step = i / group;
            // With group 3, every 0.5 and within 0.1, effect 7 is second in group 2: it shows 2 x
            // 0.5 + 0.1 = 1.1 s after the row's first.
            def.showAt = start + v.effect.showAt + v.every * step + v.within * (i % group);
            if (!v.files.empty()) def.frames.file = v.files[static_cast<std::size_t>(i) % v.files.size()];
            if (!v.sounds.empty()) def.sound = v.sounds[static_cast<std::size_t>(i) % v.sounds.size()];
            // The voice is applied after the sound was picked by index, so silent effects still
            // use up their turn: evenOnly with two sounds plays just the first of them.
            const bool voiced = v.voice == Voice::every || (v.voice == Voice::firstOnly && i == 0) ||
                                (v.voice == Voice::evenOnly && i % 2 == 0) ||
                                (v.voice == Voice::firstOfGroup && i % group == 0);
            if (!voiced) def.sound.clear();
            addEffect(scene, def);
        }
    }
}

// The 7 from drawKind lands in the first branch, which leaves the effect slots untouched.
float perform(BattleField& scene, const Repertoire& rep, int kind) {
    if (kind < 1 || kind > static_cast<int>(rep.moves.size()))
        return announce(scene, "", kNoMoveBanner, kNoMoveNext);
    const Move& move = rep.moves[static_cast<std::size_t>(kind - 1)];
    const Ground g = groundOf(scene);
    // A move with its own builder has its volleys ignored. Either way the effects are queued
    // before the banner, and both count their delays from this call.
    if (move.build)
        move.build(scene, g, kind, rep.start);
    else
        buildVolleys(scene, g, kind, rep.start, move.volleys);
    return announce(scene, move.name, rep.banner, rep.next);
}

}  // namespace maou_attack
