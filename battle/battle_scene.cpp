// BattleScene's creation, initialisation, scene change and the weak handle its call-backs hold.

#include "battle/battle_scene.hpp"

#include <iostream>

#include "app/game_app.hpp"
#include "battle/layout_helpers.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"

// Builds the battle layer and wraps it in an engine scene that holds it both as child and as touch
// listener. create() allocates the layer and runs init(), which loads the saved state, calls the
// builders and starts timers and music; a false result becomes a null scene here. find() goes the
// other way, from a scene back to its layer. Delayed steps go through callScene(), which holds the
// layer weakly.
engine::ScenePtr BattleScene::createScene() {
    auto layer = create();
    if (!layer) {
        std::cerr << "BattleScene: the battle layer could not be initialised\n";
        return nullptr;
    }
    auto scene = engine::Scene::create("BattleScene");
    scene->addChild(layer);
    // The scene's single-touch listener is the battle layer itself.
    scene->setTouchListener(layer);
    return scene;
}

std::shared_ptr<BattleScene> BattleScene::create() {
    auto layer = std::make_shared<BattleScene>();
    // init() takes a weak handle to the layer through shared_from_this(), which works only once a
    // shared_ptr owns the object, so this cannot move into the constructor.
    if (!layer->init()) return nullptr;
    return layer;
}

std::shared_ptr<BattleScene> BattleScene::find(const engine::ScenePtr& scene) {
    if (!scene) return nullptr;
    // Looks at direct children only and returns the first match.
    for (const auto& child : scene->children()) {
        if (auto layer = std::dynamic_pointer_cast<BattleScene>(child)) return layer;
    }
    return nullptr;
}

static_assert(GameApp::kEnemySlots == MonsterSlots::kSlots);

BattleScene::BattleScene() : BattleField(GameApp::instance().show_enemy_kbn) {}
BattleScene::~BattleScene() = default;

std::weak_ptr<BattleScene> BattleScene::weakSelf() {
    return std::static_pointer_cast<BattleScene>(shared_from_this());
}

engine::ActionPtr BattleScene::callScene(std::function<void(BattleScene&)> f) {
    // A strong handle here would form a cycle from scene to node to action and back, and the scene
    // would never be freed. Locking also keeps it alive while f runs.
    return engine::callFunc([self = weakSelf(), f = std::move(f)] {
        if (auto scene = self.lock()) f(*scene);
    });
}

float BattleScene::barY() const {
    return static_cast<float>(GameApp::instance().win_height - 123);
}

// Construction in the game's order; each step reads what the steps before it set up.
bool BattleScene::init() {
    weakField_ = weakSelf();
    auto& app = GameApp::instance();
    // Must precede the builders, which test timeAttack to pick their variant.
    if (app.time_attack_kbn == 1) timeAttack.emplace();

    buildLetterbox();
    engine::Engine::current().audio().stopMusic();

    taClockOn = false;
    taosuFlag = 0;
    maouScreenFile.clear();
    app.ending_kbn = false;
    snsBusy = false;
    maouScreenKbn = 0;
    units.battleCnt = 0;

    // A returning player's production timers start on these nodes.
    makeSeisanNodes();
    if (app.load()) {
        showEnemy2();
        for (int c = 0; c < kClassCount; ++c)
            if (app.seisan_lv[c] > 0) setSeisanAct(c);
    }
    // A non-zero first_mess_kbn holds back the monster timer, the first attack and the entry
    // prompt below, and opens the message box instead.
    if (app.init_kbn == 0) {
        app.first_mess_kbn = 1;
        bgmNo = 1;
    }

    bgSprite = battle_layout::addSprite(*this, "battle_bg1.png",
                                        {app.win_width / 2.0f, static_cast<float>(app.field_y + 76)}, 1);
    buildStatusBar();
    showKsk();
    speed = 1.0f;

    buildMaou();
    buildTimeAttackButton();
    if (timeAttack) {
        // The stream is shared between texts, so old content must be emptied first.
        textOut.str("");
        textOut << " 经过时间:" << elapsedSec << "秒 ";
        elapsedLabel = battle_layout::addOutlinedLabel(*this, textOut.str(), {84, barY() - 122}, 32, 2000);
        elapsedLabel->setAnchor({0, 0.5f});
    }
    if (!timeAttack && app.first_mess_kbn == 0) {
        enemySecNode = battle_layout::addSprite(*this, "dot_white.png", {0, 0}, 1);
        enemySecNode->setVisible(false);
        showEnemySec();
        // The delay runs on the demon lord's sprite, so buildMaou() has to come earlier.
        maouSprite->runAction(engine::sequence(
            {engine::wait(3.0), callScene([](BattleScene& scene) { scene.enemyAttack(); })}));
    }

    buildCounters();
    units.lastUnitNo = 0;
    pageNo = 0;

    buildMaouHpGauge();
    setKoukaBairitu();
    enemyDamage(0);

    buildMenuBar();
    buildMenuFrame();
    buildFieldButtons();
    buildOugiGauge();
    buildWazaPlate();

    for (int c = 0; c < kClassCount; ++c) app.setGoaldCnt(c);

    if (!timeAttack && app.first_mess_kbn == 0) openEntryPrompt();
    if (app.first_mess_kbn != 0) showMessage();
    app.save_ok = true;

    buildTakara();
    if (timeAttack) {
        buildTimeAttackIntro();
    } else {
        buildTimers();
    }

    promoButton = battle_layout::addSprite(*this, "ad_wall.png", {80, 834}, 3101);
    promoButton->setScale(0.5f);
    promoButton->setVisible(false);

    if (!timeAttack && app.init_kbn != 0) {
        // The value is dropped, but the draw advances the shared generator; removing it would
        // shift later random results.
        engine::Engine::current().random().uniform();
        bgmNo = 1;
        engine::Engine::current().audio().playMusic("bgm_" + std::to_string(bgmNo) + ".mp3", true);
    }

    buildDamagePool();

    // Set last, when every node that touches and update() may use has been built.
    touchReady = true;
    scheduleUpdate();
    return true;
}
