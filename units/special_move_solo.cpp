// The special moves that are not a volley: the mage's meteor, the archer's rain of arrows, the
// assassin's strike out of the dark and the archmage's release.

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "units/special_move_table.hpp"

namespace special_moves {

// Three parts of a meteor fly in from the upper right for 2 s; the explosion takes their place
// on the demon lord.
void playMeteor(const Setup& m) {
    constexpr const char* kMeteor = "ougi_3_1.png";
    constexpr const char* kBlast = "ougi_3_2.png";
    constexpr engine::Vec2 kFrom{800, 900};
    constexpr engine::Vec2 kFlight{-620, -340};
    constexpr double kFall = 2.0;
    constexpr float kPart = 192;

    engine::Engine::current().audio().playEffect("se_inseki.mp3");
    auto rock = addShownEffect(m, 0, kMeteor, {384, 0, kPart, kPart}, kFrom, 1000);
    auto core = addShownEffect(m, 1, kMeteor, {576, 384, kPart, kPart}, kFrom, 1002);
    auto trail = addShownEffect(m, 2, kMeteor, {384, 576, kPart, kPart}, {kFrom.x - 24, kFrom.y + 32}, 1001);
    trail->setBlendMode(engine::BlendMode::additive);
    std::vector<engine::AnimationFrame> flicker;
    flicker.reserve(4);
    for (float x : {384.0f, 576.0f, 768.0f, 576.0f}) flicker.push_back({kMeteor, {x, 576, kPart, kPart}});
    trail->runAction(engine::repeatForever(engine::animate(flicker, 0.15)));
    for (const auto& part : {rock, core, trail}) {
        part->setScale(2);
        part->runAction(engine::moveBy(kFall, kFlight));
    }

    auto blast = addEffect(m, 3, kBlast, m.maou, 1003);
    blast->setScale(1.5f);
    const std::int64_t amount = shareOf(m.power, 1);
    blast->runAction(
        engine::sequence({engine::hide(), engine::wait(kFall), engine::show(), removeEffects(m, {0, 1, 2}),
                          hitStep(m, amount, kOnMaou, "se_mahou.mp3", aimAt(blast)),
                          cells(kBlast, {{240, 240}, 7, 7, kCell}), removeEffects(m, {3}, true)}));
}

// Ten arrows fall from above the screen; each hits as it passes the demon lord's height. They
// stay where they fell until the move ends.
void playArrowRain(const Setup& m) {
    constexpr int kArrows = 10;
    constexpr double kFall = 1.0;
    for (int i = 0; i < kArrows; ++i) {
        const engine::Vec2 at = scatter({m.maou.x, m.maou.y + 1000}, {100, 0});
        auto arrow = addShownEffect(m, i, "u_attack_4_3.png", {576, 0, 192, 192}, at, 1000 + i);
        arrow->setRotation(-90);
        arrow->setScale(2);
        const std::int64_t amount = shareOf(m.power, kArrows);
        arrow->runAction(engine::sequence(
            {engine::wait(0.5 + 0.2 * i), playSound("se_yumi.mp3"), engine::moveBy(kFall, {0, -2000})}));
        Steps strike{engine::wait(1.0 + 0.2 * i), hitStep(m, amount, kOnMaou, nullptr, aimAt(arrow)),
                     engine::wait(1.0)};
        if (i == kArrows - 1) strike.push_back(endMove(m));
        arrow->runAction(engine::sequence(std::move(strike)));
    }
}

// The screen darkens, one strike of the whole power without spread, and the dark lifts.
void playShadowStrike(const Setup& m) {
    const auto& app = GameApp::instance();
    const auto w = static_cast<float>(app.win_width);
    const auto h = static_cast<float>(app.win_height);
    const int cx = app.win_width / 2;
    const int cy = app.win_height / 2;
    const engine::Vec2 centre{static_cast<float>(cx), static_cast<float>(cy)};
    auto dark = addShownEffect(m, 0, "dot_white.png", centre, 2010);
    const engine::Size pixel = dark->contentSize();
    dark->setScale(pixel.width > 0 ? w / pixel.width : w, pixel.height > 0 ? h / pixel.height : h);
    dark->setColor(engine::colors::black);
    dark->setOpacity(0);
    dark->runAction(engine::sequence({engine::wait(1.0), engine::fadeTo(1.0, 200)}));

    constexpr const char* kStrike = "u_attack_6_1.png";
    auto strike = addEffect(m, 1, kStrike, m.maou, 2011);
    strike->setScale(2);
    std::weak_ptr<engine::Sprite> weakDark = dark;
    strike->runAction(engine::sequence({engine::hide(), engine::wait(3.0), engine::show(),
                                        hitStep(m, m.power, 2012, "se_asasin.mp3", aimAt(strike)),
                                        cells(kStrike, {{120, 120}, 9, 9, kCell}), engine::hide(),
                                        engine::callFunc([weakDark] {
                                            if (auto d = weakDark.lock()) d->runAction(engine::fadeOut(1.0));
                                        }),
                                        engine::wait(1.2), removeEffects(m, {0, 1}, true)}));
}

// A spark opens beside the demon lord and a beam answers it; the beam's burst lands five hits on
// wherever the demon lord then is, and both rewind.
void playManaRelease(const Setup& m) {
    const int half = GameApp::instance().win_width / 2;
    constexpr const char* kSpark = "e_attack_6_1.png";
    constexpr const char* kBeam = "e_attack_5_2.png";
    const Cells spark{{240, 240}, 8, 8, kCell};
    const Cells beam{{192, 192}, 5, 5, kCell};

    auto opening = addEffect(m, 0, kSpark, {static_cast<float>(half + 128), m.maou.y}, 2011);
    opening->setScale(2);
    opening->setRotation(-90);
    opening->runAction(engine::sequence({engine::hide(), engine::wait(1.0), engine::show(),
                                         playSound("se_maou1_5_1.mp3"), cells(kSpark, spark),
                                         engine::wait(2.4), cells(kSpark, spark, true), engine::hide()}));

    auto answer = addEffect(m, 1, kBeam, {static_cast<float>(half - 64), m.maou.y}, 2012);
    answer->setScale(4);
    constexpr int kHits = 5;
    std::vector<Hit> hits;
    hits.reserve(kHits);
    for (int i = 0; i < kHits; ++i) hits.push_back({0.2 * i, kHits, kOnMaou});
    answer->runAction(engine::sequence(
        {engine::hide(), engine::wait(2.0), engine::show(), playSound("se_maou1_5_2.mp3"),
         cells(kBeam, beam, true), burst(m, answer, nullptr, std::move(hits), nullptr, aimAtMaou({0, 64})),
         engine::wait(1.0), cells(kBeam, beam), engine::hide(), engine::wait(1.2),
         removeEffects(m, {1}, true)}));
}

}  // namespace special_moves
