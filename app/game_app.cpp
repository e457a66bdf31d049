// GameApp's construction, the current instance, node helpers, volumes and the leaderboard calls.

#include "app/game_app.hpp"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "engine/engine.hpp"
#include "services/appc_cloud_plugin.hpp"

namespace {
// Keeps track of the current GameApp: a new object takes over as current and as the engine's
// delegate, and its destructor puts the previous one back. The other methods serve the scenes,
// placing sprites and labels on a layer, testing touches against boxes, passing volumes to the
// audio and sending totals from the record to the leaderboards.
GameApp* currentApp = nullptr;
constexpr const char* kFontName = "PixelMplus10-Regular";

// Leaderboard boards and the time below which no time-attack result counts.
constexpr int kBoardFallen = 1088;
constexpr int kBoardMostOnField = 1089;
constexpr int kBoardTimeAttack = 1178;
constexpr int kBoardRecruited = 1211;
constexpr int kTimeAttackBestMin = 61;
}  // namespace

// previous_ takes the old pointer before the body replaces it. Objects must be destroyed in the
// reverse order of their construction, because the destructor makes previous_ current without a
// check.
GameApp::GameApp() : previous_(currentApp) {
    currentApp = this;
    if (engine::Engine::exists()) engine::Engine::current().director().setApplicationDelegate(this);
}

GameApp::~GameApp() {
    if (engine::Engine::exists()) {
        auto& director = engine::Engine::current().director();
        // A delegate that other code has set since then stays in place.
        if (director.applicationDelegate() == this) director.setApplicationDelegate(previous_);
    }
    currentApp = previous_;
}

GameApp& GameApp::instance() {
    assert(currentApp != nullptr && "no GameApp exists");
    return *currentApp;
}

bool GameApp::exists() {
    return currentApp != nullptr;
}

void GameApp::configure(const LaunchConfig& config) {
    config_ = config;
}

bool GameApp::checkPos(engine::Vec2 centre, engine::Size size, engine::Vec2 p) {
    // A width of 40 around x = 100 takes 80 to 120, both ends included.
    return p.x >= centre.x - size.width / 2 && p.x <= centre.x + size.width / 2 &&
           p.y >= centre.y - size.height / 2 && p.y <= centre.y + size.height / 2;
}

bool GameApp::checkPos(const engine::Rect& r, engine::Vec2 p) {
    return checkPos(r.origin, r.size, p);
}

engine::SpritePtr GameApp::setSp(const std::string& file, engine::Vec2 pos, int z, engine::Node* layer) {
    auto sprite = engine::Sprite::create(file);
    sprite->setPosition(pos);
    // Without a layer the sprite belongs to no node, and the caller must keep the returned pointer
    // and attach it.
    if (layer != nullptr) layer->addChild(sprite, z);
    return sprite;
}

engine::SpritePtr GameApp::setSp(const std::string& file, engine::Vec2 pos, const engine::Rect& cutOut, int z,
                                 engine::Node* layer) {
    auto sprite = engine::Sprite::create(file, cutOut);
    sprite->setPosition(pos);
    if (layer != nullptr) layer->addChild(sprite, z);
    return sprite;
}

engine::SpritePtr GameApp::setSp(const std::string& file, const engine::Rect& cutOut, engine::Vec2 pos, int z,
                                 engine::Node* layer) {
    return setSp(file, pos, cutOut, z, layer);
}

engine::LabelPtr GameApp::setLbl(const std::string& text, engine::Vec2 pos, float size, engine::Color3 colour,
                                 int z, engine::Node* layer) {
    auto label = engine::Label::create(text, kFontName, size);
    label->setPosition(pos);
    label->setColor(colour);
    if (layer != nullptr) layer->addChild(label, z);
    return label;
}

void GameApp::changeVol() {
    auto& audio = engine::Engine::current().audio();
    // Music plays at half its setting: the initial bgm_vol of 0.25 gives 0.125, and a full 1.0
    // gives 0.5.
    audio.setMusicVolume(bgm_vol * 0.5f);
    audio.setEffectsVolume(se_vol);
}

void GameApp::showAppc() {
    AppCCloudPlugin::Ad::openAdListView();
}

void GameApp::showGameCenter() {
    if (time_attack_kbn != 1) {
        // Summed in 64 bits, since two 32-bit counts can already exceed an int.
        std::int64_t fallen = 0;
        for (auto n : unit_higai) fallen += n;
        // The board takes an int; a sum beyond it is reported as the largest it can hold.
        const auto fallenBoard =
            static_cast<int>(std::min<std::int64_t>(fallen, std::numeric_limits<int>::max()));
        AppCCloudPlugin::Gamers::setLeaderBoard(kBoardFallen, fallenBoard);
        AppCCloudPlugin::Gamers::setLeaderBoard(kBoardMostOnField, max_battle_cnt);
        // A best below 61, such as the initial 0, is not sent; 6150 goes out as 61.5.
        if (time_attack_best >= kTimeAttackBestMin)
            AppCCloudPlugin::Gamers::setLeaderBoard(kBoardTimeAttack,
                                                    static_cast<float>(time_attack_best) / 100.0f);
        constexpr float kIntLimit = 2147483520.0f;  // the largest float below 2^31
        // std::clamp lets NaN through, and converting a float outside the range of int is
        // undefined, so both checks come before the cast. 3e9 is sent as 2147483520, infinity as
        // 0.
        const float recruited = std::isfinite(all_seisan) ? std::clamp(all_seisan, 0.0f, kIntLimit) : 0.0f;
        AppCCloudPlugin::Gamers::setLeaderBoard(kBoardRecruited, static_cast<int>(recruited));
    }
    AppCCloudPlugin::Gamers::showGamersView();
}
