#pragma once

// A battle scene built in-process: a fresh engine with a virtual clock and a store in a scratch
// folder, a fresh GameApp, and the store values a test prepares before the scene is built.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "battle/battle_entry.hpp"
#include "engine/engine.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "support/scratch_dir.hpp"

class BattleFixture : public ::testing::Test {
  protected:
    static constexpr std::int64_t kStartClock = 1'700'000'000;
    static constexpr double kFrame = 1.0 / 60.0;

    BattleFixture() {
        engine.setDataDir(dir.path());
        engine.store().open(dir.path());
        engine.assets().setRoot(QUORVANE_ASSET_DIR);
        engine.random().seed(7);
    }

    // The store of a player who has started the first battle before.
    void prepareReturningPlayer() {
        auto& store = engine.store();
        store.setInteger("key_init_kbn", 1);
        store.setDouble("key_maou_hp", 1'000'000);
        store.setInteger("key_seisan_lv_0", 1);
        for (const char* family : {"key_hp_lv_", "key_power_lv_", "key_hit_lv_", "key_ougi_lv_"})
            store.setInteger(std::string(family) + "0", 1);
        for (int i = 0; i < GameApp::kEnemySlots; ++i)
            store.setInteger("key_show_enemy_kbn_" + std::to_string(i), -1);
        store.setInteger("key_last_ksk_time", kStartClock);
        store.setInteger("key_end_time", kStartClock);
        store.setInteger("key_kidou_cnt", 7);
        store.setFloat("key_se_vol", 0.5f);
        store.setFloat("key_bgm_vol", 0.25f);
        store.flush();
        app.init_kbn = 1;
    }

    // Builds the battle scene and runs it as the director's scene.
    BattleField& start() {
        sceneRoot = battle_entry::createScene();
        EXPECT_NE(sceneRoot, nullptr);
        engine.director().runWithScene(sceneRoot);
        battle = battle_entry::findField(sceneRoot);
        EXPECT_NE(battle, nullptr);
        return *battle;
    }

    // Stops the field's own timers (production, spawning, the demon lord's attacks, the units'
    // cycles) so that a test alone changes what it checks.
    void quietField() {
        for (auto& node : battle->seisanNode)
            if (node) node->stopAllActions();
        if (battle->enemySecNode) battle->enemySecNode->stopAllActions();
        if (battle->maouSprite) battle->maouSprite->stopAllActions();
        for (int i = 0; i < UnitPool::kSlots; ++i)
            if (battle->units[i].sprite) battle->units[i].sprite->stopAllActions();
    }

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.clock().advance(kFrame);
            engine.director().frame(kFrame);
        }
    }
    void runSeconds(double s) { runFrames(static_cast<int>(std::lround(s * 60))); }

    // Nodes of the running scene, in drawing order.
    std::vector<engine::NodePtr> sceneNodes() {
        std::vector<engine::NodePtr> out;
        engine.director().runningScene()->collectSubtree(out);
        return out;
    }
    int countSprites(const std::string& file) {
        int n = 0;
        for (const auto& node : sceneNodes()) {
            auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node);
            if (sprite && sprite->file() == file) ++n;
        }
        return n;
    }
    std::vector<std::string> shownTexts() {
        std::vector<std::string> out;
        for (const auto& node : sceneNodes()) {
            auto label = std::dynamic_pointer_cast<engine::Label>(node);
            if (label && label->isShown()) out.push_back(label->text());
        }
        return out;
    }
    bool kitCalled(const std::string& name) {
        for (const auto& call : engine.calls().pending())
            if (call.name == name) return true;
        return false;
    }

    support::ScratchDir dir{"quorvane-battle"};
    engine::Engine engine{kStartClock};
    GameApp app;
    // The running battle scene and its field (tests of the screens find the scene itself in it).
    engine::ScenePtr sceneRoot;
    BattleField* battle = nullptr;
};
