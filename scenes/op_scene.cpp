// The opening story: its lines, the panning background, the fast-forward button and the hand-over.

#include "scenes/op_scene.hpp"

#include <algorithm>
#include <iostream>

#include "app/game_app.hpp"
#include "engine/engine.hpp"
#include "scenes/layer_scene.hpp"
#include "scenes/time_attack_scene.hpp"

namespace {

// Plays the opening story as a crawl that advances once per frame. init lays out the lines,
// background, veil and button, and update then raises the lines by scrollSpeed and adds the same
// step to scrolled. Touches change only scrollSpeed and the button's colour, so holding the button
// brings the end nearer as well as moving the text. Once scrolled reaches kCrawlLength, update
// hands over to the TimeAttack scene.
constexpr const char* kStory[OpScene::kLines] = {
    "世界突然出现了",
    "魔王和他的部下怪物们",
    "",
    "不断侵略城市村庄的魔王军",
    "人类感到前所未有的恐慌",
    "",
    "所以以公主为中心",
    "组成了讨伐队",
    "",
    "讨伐队开始收回魔王侵略的土地",
    "不断的前进",
    "",
    "最终讨伐队",
    "终于来到了魔王城前",
    "与实力强大的魔王对峙",
    "",
    "在全灭之前讨伐队脱离了战斗",
    "在世界各地募集勇者",
    "",
    "要打倒魔王必须要人多才行",
    "",
    "为了打倒魔王",
    "让世界重归和平",
};

constexpr float kLineX = 32;
// Line k starts at -40 - 64k: the last one, k = 22, at -1448, and a crawl of 2,500 lifts it to
// about 1052.
constexpr float kFirstLineY = -40;
constexpr float kLineSpacing = 64;
// The pan ignores scrollSpeed: from 0 it takes about 2,134 frames to reach 640, while a crawl held
// fast throughout ends after 625.
constexpr float kBgPan = 0.3f;
constexpr float kBgStop = 640;
constexpr float kOpeningVolume = 0.25f;

}  // namespace

engine::ScenePtr OpScene::createScene() {
    return scenes::layerScene<OpScene>("OpScene");
}

bool OpScene::init() {
    auto& app = GameApp::instance();
    engine::Engine::current().audio().playMusic("bgm_op.mp3", true);

    // The crawl starts below the screen and rises.
    for (int k = 0; k < kLines; ++k) {
        opLine[k] = app.setLbl(kStory[k], {kLineX, kFirstLineY - kLineSpacing * static_cast<float>(k)}, 30,
                               engine::colors::white, 3000, this);
        opLine[k]->setAnchor({0, 1});
    }

    const float w = static_cast<float>(app.win_width);
    const float h = static_cast<float>(app.win_height);
    opBg = app.setSp("op_bg.png", {0, h / 2}, 1, this);
    opBg->setScale(2.4f);

    const engine::Size visible = engine::Engine::current().director().visibleSize();
    // Depth 2100 lies between the background at 1 and the button at 2200 and lines at 3000, so the
    // veil dims only the background.
    opVeil = app.setSp("dot_white.png", {w / 2, h / 2}, 2100, this);
    opVeil->setScale(visible.width, visible.height);
    opVeil->setColor({1, 1, 1});
    opVeil->setOpacity(200);

    scrollSpeed = kNormalSpeed;
    opDone = false;
    scrolled = 0;

    opNext = app.setSp("next.png", engine::Rect{120, 0, 120, 120}, {626, 900}, 2200, this);
    opNext->setRotation(90);
    opNext->setScale(2.0f);
    opNext->setFilter(engine::Filter::nearest);

    app.se_vol = kOpeningVolume;
    app.bgm_vol = kOpeningVolume;
    app.changeVol();
    scheduleUpdate();
    return true;
}

void OpScene::update(float /*dt*/) {
    for (const auto& line : opLine) {
        const engine::Vec2 at = line->position();
        line->setPosition({at.x, at.y + scrollSpeed});
    }
    scrolled += scrollSpeed;
    if (scrolled >= kCrawlLength && !opDone) {
        // Set before the scene is built, since scrolled stays past the limit and each further
        // update would otherwise start another transition.
        opDone = true;
        auto next = TimeAttack::createScene();
        if (next) {
            engine::Engine::current().director().replaceScene(next, kFadeSeconds);
        } else {
            std::cerr << "OpScene: the transition scene could not be built; the story stays\n";
        }
    }
    const engine::Vec2 bg = opBg->position();
    opBg->setPosition({std::min(bg.x + kBgPan, kBgStop), bg.y});
}

void OpScene::press(engine::Vec2 p) {
    if (GameApp::checkPos(opNext->position(), opNext->contentSize(), p)) {
        opNext->setColor(engine::colors::gray);
        scrollSpeed = kFastSpeed;
    } else {
        // Moves come through here too, so sliding off the button slows the crawl without lifting
        // the finger.
        release();
    }
}

void OpScene::release() {
    opNext->setColor(engine::colors::white);
    scrollSpeed = kNormalSpeed;
}

bool OpScene::onTouchBegan(const engine::Touch& touch) {
    press(touch.location);
    return true;
}

void OpScene::onTouchMoved(const engine::Touch& touch) {
    press(touch.location);
}

void OpScene::onTouchEnded(const engine::Touch& /*touch*/) {
    release();
}
