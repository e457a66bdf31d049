#pragma once
// BattleScene: the one scene the game is played in, its fields and every gameplay operation.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "battle/multipliers.hpp"
#include "battle/number_rise.hpp"
#include "battle/return_to_game.hpp"
#include "engine/geometry.hpp"
#include "engine/label.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "field/battle_field.hpp"
#include "maou/attack_loop.hpp"
#include "maou/awakening.hpp"
#include "maou/maou_defeat.hpp"
#include "menus/level_menu.hpp"
#include "menus/status_screens.hpp"
#include "monsters/enemy_damage.hpp"
#include "monsters/monster_defeat.hpp"
#include "monsters/monster_spawn.hpp"
#include "monsters/treasure_chest.hpp"
#include "units/recruiting.hpp"
#include "units/special_moves.hpp"

// The one scene in which the game is played: the field the subsystems share (BattleField) and the
// screens around it. The methods are defined in the folder of the subsystem they belong to
// (battle/, units/, monsters/, maou/, menus/, modes/).
//
// Fields hold counted handles. A node removed by one path and still named by a field is only
// detached; call-backs reach the scene through weakSelf() so that a call-back outliving the
// scene does nothing.
class BattleScene : public engine::Layer, public engine::TouchListener, public BattleField {
  public:
    static constexpr int kUnitSlots = UnitPool::kSlots;
    static constexpr int kEnemySlots = MonsterSlots::kSlots;
    static constexpr int kMaouAttackSlots = MaouAttackSlots::kSlots;
    static constexpr int kDamageSlots = DamageQueue::kSlots;

    // An engine scene named "BattleScene" holding a new, initialised layer; null (and a message on
    // standard error) if the layer could not be initialised.
    static engine::ScenePtr createScene();
    // Allocates, constructs and initialises the layer; null on failure.
    static std::shared_ptr<BattleScene> create();
    // The battle layer of a scene made by createScene(), or null.
    static std::shared_ptr<BattleScene> find(const engine::ScenePtr& scene);

    BattleScene();
    ~BattleScene() override;
    BattleScene(const BattleScene&) = delete;
    BattleScene& operator=(const BattleScene&) = delete;

    bool init();
    engine::Node& stage() override { return *this; }
    void update(float dt) override;

    std::weak_ptr<BattleScene> weakSelf();
    // A call-back step that runs f on the scene if the scene still exists.
    engine::ActionPtr callScene(std::function<void(BattleScene&)> f);

    // ---- battle field: construction and layout (battle/) ----
    void buildLetterbox();
    // Makes each class's production node anew (the load step and battleStart start timers on them).
    void makeSeisanNodes();
    void buildStatusBar();
    void buildMaou();
    void buildTimeAttackButton();
    void buildCounters();
    void buildMaouHpGauge();
    void buildMenuBar();
    void buildMenuFrame();
    void buildFieldButtons();
    void buildOugiGauge();
    void buildWazaPlate();
    void buildTakara();
    void buildTimers();
    void buildTimeAttackIntro();
    void buildDamagePool();
    void openEntryPrompt();
    // Bar y: the y of the status bar.
    float barY() const;

    // Monsters and demon lord.

    // Status bar and buttons.
    engine::SpritePtr bgSprite;
    engine::SpritePtr goaldBar1;
    engine::SpritePtr goaldBar2;
    engine::SpritePtr coinIcon;
    engine::LabelPtr goaldLabel;
    engine::LabelPtr battleCntLabel;
    engine::LabelPtr higaiLabel;
    engine::LabelPtr seisanCntLabel;
    engine::SpritePtr twitterButton;
    engine::SpritePtr lineButton;
    engine::SpritePtr soundButton;
    engine::SpritePtr gameButton;
    engine::SpritePtr howtoButton;
    engine::SpritePtr rankButton;
    engine::SpritePtr timeAttackButton;
    engine::SpritePtr ougiGaugeBg;
    engine::SpritePtr ougiGauge;
    engine::SpritePtr ougiMark;
    std::array<engine::SpritePtr, 6> menuButton{};
    std::array<engine::LabelPtr, 6> menuLabel{};
    std::array<engine::SpritePtr, 6> menuIcon{};
    engine::LabelPtr newMark;
    engine::SpritePtr closeButton;
    engine::LabelPtr closeLabel;
    engine::SpritePtr prevButton;
    engine::LabelPtr prevLabel;
    engine::SpritePtr nextButton;
    engine::LabelPtr nextLabel;
    engine::SpritePtr dimOverlay;
    engine::SpritePtr promoButton;
    engine::SpritePtr takaraSprite;

    // Timers, pools, state.
    engine::NodePtr autosaveNode;
    engine::NodePtr adTimerNode;
    std::int32_t bgmNo = 0;
    float elapsedSec = 0;
    engine::LabelPtr elapsedLabel;
    bool taClockOn = false;
    std::int32_t taStarted = 0;
    bool snsBusy = false;
    bool taosuButtonsShown = false;
    std::int32_t modalKbn = 0;
    std::int32_t subKbn = 0;
    std::int32_t etcKbn = 0;
    std::int32_t pageNo = 0;
    engine::LabelPtr menuTitle;
    engine::LabelPtr menuPageLabel;
    // Text builders for label texts; each is reset to "" before use.
    std::ostringstream textOut;
    std::ostringstream canmaOut;
    std::ostringstream updateOut;
    std::string goaldText;
    // Pairs each touch begin with one touch end; true once construction is finished.
    bool touchReady = false;

    // ---- main loop (battle/main_loop.cpp) ----
    void secCommand();
    void battleStart();
    // Steps of update(), in their order.
    void refreshCounters();
    void checkCasualtyTrophy(std::int64_t fallen);
    void runTimeAttackClock(float dt);
    void showDamageNumbers();
    // Steps every damage number's rise and fade on its label, as one of the scene's actions.
    std::shared_ptr<NumberRises> numberRises;
    void sortUnitsByDepth();
    // " 经过时间:" + the clock shown with a hundredths digit that is never 0 + "秒 ".
    static std::string elapsedText(float seconds);

    std::int32_t frameCnt = 0;

    // ---- coins, multipliers and number display (battle/coins.cpp, battle/multipliers.cpp) ----
    void addGoald();
    // " " + v with thousands separators + " "; a negative v is written unseparated.
    static std::string setCanma(long long v);
    // The same into `out`, which keeps its room: the coin counter is written every frame.
    static void setCanma(long long v, std::string& out);
    void showBattleCnt() override;
    void showNewMark() override;
    void setKoukaBairitu() { multipliers::setKoukaBairitu(*this); }

    // ---- message boxes and alerts (battle/messages.cpp) ----
    void showMessage();
    void tapMessage();
    void showCommonMess(const std::string& line1, const std::string& line2, const std::string& line3);
    void hideMessage();
    void showAlert();
    void hideAlert();
    void layoutMessageBox();
    // The animated arrow at the message box's corner that asks for a tap.
    void addNextArrow();
    void removeAlertNodes();

    engine::SpritePtr messBg;
    engine::SpritePtr messBg2;
    std::array<engine::LabelPtr, 3> messLabel{};
    engine::SpritePtr messNext;
    engine::SpritePtr alertBg;
    std::array<engine::SpritePtr, 3> alertButton{};
    std::array<engine::LabelPtr, 3> alertButtonLabel{};
    std::array<engine::LabelPtr, 2> alertLabel{};

    // ---- trophies (battle/trophies.cpp) ----
    void awardTrophy(int t) override;

    // ---- return-to-game earnings (battle/return_to_game.hpp) ----
    void returnToGame() { return_to_game::returnToGame(*this); }

    // ---- status screens (menus/status_screens.hpp) ----
    void showInfo2() { status_screens::showInfo2(*this); }

    // ---- units (units/recruiting.hpp) ----
    void setSeisanAct(int c) { recruiting::setSeisanAct(*this, c); }
    void tapSeisan() { recruiting::tapSeisan(*this); }

    // ---- special moves (units/special_moves.hpp) ----
    void showOugi() { special_moves::showOugi(*this); }
    // The cut-in's two portrait strips and emblem (its light burst is kept in dimOverlay).
    engine::SpritePtr cutinUpper;
    engine::SpritePtr cutinLower;
    engine::SpritePtr ougiEmblem;
    // The move's name banner.
    engine::SpritePtr ougiNameBg1;
    engine::SpritePtr ougiNameBg2;
    engine::LabelPtr ougiNameLabel;
    // The running move's effects: effect i of a move is slot i.
    std::array<engine::SpritePtr, special_moves::kEffectSlots> ougiEffect{};
    // Time attack: the class that launches next, 0..11.
    std::int32_t timeAttackOugiNo = 0;

    // ---- monsters (monsters/monster_spawn.hpp, monsters/monster_defeat.hpp, monsters/enemy_damage.hpp) ----
    void showEnemySec() { monster_spawn::showEnemySec(*this); }
    void showEnemy2() { monster_spawn::showEnemy2(*this); }
    void delEnemy(engine::Vec2 t) { monster_defeat::delEnemy(*this, t); }
    void showHamon(engine::Vec2 t) { monster_defeat::showHamon(*this, t); }
    void enemyDamage(std::int64_t damage) { enemy_damage::enemyDamage(*this, damage); }

    // ---- treasure chests (monsters/treasure_chest.hpp) ----
    void showTakara() { treasure_chest::showTakara(*this); }
    void getTakara(engine::Vec2 p) { treasure_chest::getTakara(*this, p); }

    // ---- demon lord: the attack loop (maou/attack_loop.hpp) ----
    void startEnemyAttack() { maou_attack::startEnemyAttack(*this); }
    void startMaouAttack() { maou_attack::startMaouAttack(*this); }
    void enemyAttack() { maou_attack::enemyAttack(*this); }

    // ---- demon lord: defeat and progression (maou/maou_defeat.hpp) ----
    void taosuStart() { maou_defeat::taosuStart(*this); }
    void showMaouMessage2() { maou_defeat::showMaouMessage2(*this); }
    // The end-of-battle buttons and their captions.
    std::array<engine::SpritePtr, 3> endButton{};
    std::array<engine::LabelPtr, 3> endLabel{};
    std::int32_t taosuMessKbn = 0;

    // ---- awakening (maou/awakening.hpp) ----
    void showKsk() { awakening::showKsk(*this); }
    void startKsk() { awakening::startKsk(*this); }
    void endKsk() { awakening::endKsk(*this); }
    // The five charge icons.
    std::array<engine::SpritePtr, 5> kskIcon{};
    // The badge: present exactly while awakening mode runs, and it carries the mode's end.
    engine::SpritePtr kskRun;
    // The red caption over the badge and the blue tint over the whole screen.
    engine::LabelPtr kskLabel;
    engine::SpritePtr kskOverlay;

    // ---- touch (units/ and menus/) ----
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    // ---- menu pages (menus/): the rows every menu builds, the level-up list, the volume screen ----
    void setLvUnit() { level_menu::setLvUnit(*this); }
    // The five rows of a menu page: plates, cover, up to three text lines, the skills' master mark.
    std::array<engine::SpritePtr, 5> rowBg{};
    std::array<engine::SpritePtr, 5> rowBg2{};
    std::array<engine::SpritePtr, 5> rowCover{};
    std::array<std::array<engine::LabelPtr, 3>, 5> rowLabel{};
    std::array<engine::LabelPtr, 5> masterLabel{};
    // The level-up menu's class list and class pictures, and a locked class's requirement.
    std::array<engine::SpritePtr, 4> listRow{};
    std::array<engine::LabelPtr, 4> listLabel{};
    std::array<engine::SpritePtr, 10> rowUnitPic{};
    engine::LabelPtr unlockLabel;
    // The volume screen: its plate, per row (music, effects) the name, "<", the value and ">".
    engine::SpritePtr volBg;
    std::array<std::array<engine::LabelPtr, 4>, 2> volLabel{};
    engine::LabelPtr volCloseLabel;

    // Shows or hides the shared close and page buttons with their captions (battle/battle_layout.cpp).
    void showMenuFrame(bool shown);

    // ---- items menu (menus/items_menu.hpp) ----
    // The list: per row its picture, main / upper / lower line and cover; the two ticket counters
    // and the collection rate.
    std::array<engine::SpritePtr, 4> itemRow{};
    std::array<std::array<engine::LabelPtr, 3>, 4> itemRowLabel{};
    std::array<engine::SpritePtr, 4> itemRowCover{};
    engine::LabelPtr ticketLabel;
    engine::LabelPtr ticket2Label;
    engine::LabelPtr collectLabel;
    // An exchange: the chests, their opening effects and the "NEW" labels of the items first owned.
    std::array<engine::SpritePtr, 10> getChest{};
    std::array<engine::SpritePtr, 10> getEffect{};
    std::array<engine::LabelPtr, 10> getNew{};

    // ---- bestiary (menus/bestiary.hpp): the top page and the trophy list use the menu rows above ----
    // The frame of the companion and demon-lord pages, their pictures and texts.
    std::array<engine::SpritePtr, 2> zukanBg{};
    std::array<engine::SpritePtr, 2> zukanPic{};
    std::array<engine::LabelPtr, 30> zukanText{};
    // A grid page of nine monsters or items: cell plates, pictures, "NEW" labels, collection rate.
    std::array<engine::SpritePtr, 9> zukanCell{};
    std::array<engine::SpritePtr, 9> zukanCellPic{};
    std::array<engine::LabelPtr, 9> zukanCellNew{};
    engine::LabelPtr zukanRate;
    // The card of a tapped cell: its plate and three lines.
    engine::SpritePtr zukanCardBg;
    std::array<engine::LabelPtr, 3> zukanCardLine{};

    // ---- how-to pages (menus/how_to.cpp) ----
    void showHowTo();
    void hideHowTo();
    // Touch-end while the how-to is open (modalKbn 300): its close and page buttons. True when the
    // how-to took the tap.
    bool tapHowTo(engine::Vec2 p);
    engine::SpritePtr howtoPic;

    // ---- time attack (modes/) ----
    engine::SpritePtr taHowto;

    // ---- share reports (modes/) ----
    // 1 once the defeat picture was requested in this scene.
    std::uint8_t maouScreenKbn = 0;
    std::string maouScreenFile;
};
