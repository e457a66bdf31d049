// The demon lord's defeat, step by step, and the way on to the next one.

#include "maou/maou_defeat.hpp"

#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "battle/battle_scene.hpp"
#include "battle/layout_helpers.hpp"
#include "data/units_table.hpp"
#include "engine/actions.hpp"
#include "engine/engine.hpp"
#include "maou/awakening.hpp"
#include "maou/defeat_dialogue.hpp"
#include "modes/share_reports.hpp"
#include "modes/time_attack_mode.hpp"
#include "scenes/time_attack_scene.hpp"

using battle_layout::removeNode;

namespace {

// Plays out the defeat as a relay of delayed callbacks. taosuStart freezes the field and hangs the
// long waits on the demon lord's sprite; that sprite's sequence calls taosuEnd, which queues the
// first message page, and from there each tap in the box calls showMaouMessage2 again until endSns
// puts up the buttons. Two scene fields steer this: taosuMessKbn is 0 while no page is due and
// otherwise names the page to show next, and taosuButtonsShown switches taps from turning pages to
// pressing buttons. A race takes the same path with a single result page instead of the dialogue.
constexpr const char* kDefeatPicture = "maou_screen.jpg";
constexpr double kFirstFlashSeconds = 10;
// Added only when the main game had a monster on the field: the first flash then comes at 13 s
// instead of 10.
constexpr double kMonsterFadeExtra = 3;
constexpr double kFlashFadeSeconds = 0.3;
constexpr double kFadeSeconds = 10;
constexpr double kCheerCellSeconds = 0.2;
constexpr double kDialogueDelay = 10;
constexpr double kResultDelay = 3;
constexpr float kShake = 4;
constexpr double kShakeSeconds = 0.05;
constexpr float kButtonCaptionSize = 30;
constexpr int kButtonZ = 2101;
// Top to bottom in the order tapDuringDefeat reads the index: 0 and 1 are the reports, 2 is the
// way on.
constexpr float kButtonY[3] = {700, 560, 280};
// A stored best of 1..4 hundredths counts as none.
constexpr int kNoBestBelow = 5;
// The highest maou_kbn. Beating this one raises ending_kbn instead of the number.
constexpr int kLastMaou = 8;

// Wraps the sound in an action so that it plays when the sequence reaches it, not when the
// sequence is built. Only the pointer is captured, so `file` must outlive the action; the callers
// pass string literals.
engine::ActionPtr playEffect(const char* file) {
    return engine::callFunc([file] { engine::Engine::current().audio().playEffect(file); });
}

// Kind 3, variant 1, sheet 2 gives "unit_3_1_2.png".
std::string unitPicture(int kind, int variant, int sheet) {
    std::string file = "unit_";
    file += std::to_string(kind);
    file += "_";
    file += std::to_string(variant);
    file += "_";
    file += std::to_string(sheet);
    file += ".png";
    return file;
}

// Each unit with a class: `f` gets its slot. Falling units have no cheering pictures.
template <class F>
void forEachClassUnit(BattleScene& s, F&& f) {
    for (int i = 0; i < UnitPool::kSlots; ++i) {
        const int kind = s.units.kind(i);
        // The sprite test here is what lets the callbacks use units[i].sprite without checking it
        // again.
        if (kind >= 1 && kind <= BattleField::kClassCount && s.units[i].sprite) f(i, kind);
    }
}

// Step 5 in the main game: every monster stops and fades; the first one's fade brings the flash
// sound. Returns whether any was on the field.
bool fadeMonsters(BattleScene& s) {
    // Doubles as the result: it is cleared by the first monster found, so `!first` at the end
    // means there was at least one.
    bool first = true;
    for (int i = 0; i < MonsterSlots::kSlots; ++i) {
        const auto& sprite = s.monsters[i].sprite;
        if (s.monsters.kind(i) < 0 || !sprite) continue;
        sprite->stopAllActions();
        // A stopped action may have left the sprite half faded; the fade out has to start from
        // full opacity.
        sprite->setOpacity(255);
        if (first) {
            sprite->runAction(
                engine::sequence({engine::wait(5), playEffect("se_flash.mp3"), engine::fadeOut(2)}));
            first = false;
        } else {
            // These are gone at 5 s, just as the first monster, which waits 5 s, begins its own
            // fade and ends at 7 s. Both end before the earliest flash.
            sprite->runAction(engine::sequence({engine::wait(3), engine::fadeOut(2)}));
        }
    }
    return !first;
}

void flashes(BattleScene& s, double t) {
    auto& app = GameApp::instance();
    // The handle is about to be reused for the white plate, so the overlay it holds has to leave
    // the scene first.
    removeNode(s.dimOverlay);
    const float w = static_cast<float>(app.win_width);
    const float h = static_cast<float>(app.win_height);
    s.dimOverlay = battle_layout::addPlate(s, {w / 2, h / 2}, {w, h}, engine::colors::white, 2);
    s.dimOverlay->setOpacity(0);
    // With t = 10 the flashes start at 10 s and 11.6 s (0.3 in, 0.3 out, 1 s pause) and the plate
    // is clear again at 12.2 s, before the dissolve begins at t + 3.
    s.dimOverlay->runAction(engine::sequence(
        {engine::wait(t), playEffect("se_flash.mp3"), engine::fadeIn(kFlashFadeSeconds),
         engine::fadeOut(kFlashFadeSeconds), engine::wait(1), playEffect("se_flash.mp3"),
         engine::fadeIn(kFlashFadeSeconds), engine::fadeOut(kFlashFadeSeconds), engine::wait(2)}));
}

// The race's result page: the completion time, and the best time kept when it was beaten.
void showResult(BattleScene& s) {
    auto& app = GameApp::instance();
    s.messLabel[0]->setText(" 时限内完成！ ");
    std::string line = " 完成时间 : ";
    line += TimeAttackMode::timeText(s.elapsedSec);
    line += " 秒 ";
    s.messLabel[1]->setText(line);
    s.messLabel[2]->setText(" ");
    // Makes the next call of showMaouMessage2 go to endSns instead of building this page again.
    s.taosuMessKbn = 2;
    // Times are compared as whole hundredths. With 6512 stored, 6480 replaces it and 6512 does
    // not; with 0 stored, the first time of 5 or more is taken.
    const int g = TimeAttackMode::hundredths(s.elapsedSec);
    // A time under the floor would itself count as no best; it is not kept.
    if (g >= kNoBestBelow && (app.time_attack_best < kNoBestBelow || g < app.time_attack_best)) {
        app.time_attack_best = g;
        auto& store = engine::Engine::current().store();
        store.setInteger("key_time_attack_best", g);
        store.flush();
    }
}

// Past the last page: the next demon lord at full strength, kept at once.
void moveOn(BattleScene& s) {
    auto& app = GameApp::instance();
    s.hideMessage();
    // Back to "no page due", since the dialogue is over and the buttons take the taps next.
    s.taosuMessKbn = 0;
    // Number 3 becomes 4; number 8 stays 8 and sets the ending flag, which endSns then reads for
    // its third caption.
    if (app.maou_kbn >= kLastMaou) {
        app.maou_kbn = kLastMaou;
        app.ending_kbn = true;
    } else {
        ++app.maou_kbn;
    }
    // Has to follow the change of maou_kbn, because the table is read with the new number. At the
    // last demon lord this refills the same one.
    app.maou_hp = app.maou_hp_max = maou_hp_max_kihon[static_cast<std::size_t>(app.maou_kbn)];
    app.save();
}

void goOn() {
    auto& app = GameApp::instance();
    auto& eng = engine::Engine::current();
    // Cleared before createScene runs, so the next scene is created with the value already 0,
    // whether the battle was a race or not.
    app.next_time_attack_kbn = 0;
    eng.audio().stopMusic();
    auto next = TimeAttack::createScene();
    if (next) eng.director().replaceScene(next, TimeAttack::kFadeSeconds);
}

}  // namespace

void maou_defeat::taosuStart(BattleScene& s) {
    auto& eng = engine::Engine::current();
    const bool race = s.timeAttack.has_value();

    s.maouScreenKbn = 1;
    // The picture may arrive after the scene is gone, so the callback holds only a weak reference
    // and then does nothing. A failed capture leaves an empty path.
    std::weak_ptr<BattleScene> self = s.weakSelf();
    eng.screenCapture().capture(kDefeatPicture, [self](bool ok, const std::string& path) {
        if (auto scene = self.lock()) scene->maouScreenFile = ok ? path : std::string();
    });

    // From here until moveOn calls app.save(), this timer writes nothing in the main game.
    if (!race && s.autosaveNode) s.autosaveNode->stopAllActions();
    // Keeps taps without effect through the whole dissolve; taosuEnd raises it to 1.
    s.taosuMessKbn = 0;
    s.hideMessage();
    if (s.speed >= 1.5f) awakening::endKsk(s);
    if (s.maouSprite) s.maouSprite->stopAllActions();

    double extra = 0;
    if (!race) {
        // Stops the nodes that belong to the main game's field. A race skips this block, so its
        // `extra` stays 0.
        if (s.enemySecNode) s.enemySecNode->stopAllActions();
        if (s.takaraSprite) s.takaraSprite->stopAllActions();
        if (fadeMonsters(s)) extra = kMonsterFadeExtra;
    }
    for (auto& node : s.seisanNode)
        if (node) node->stopAllActions();
    // The casts bring the handles to one pointer type so that a single list can hold them.
    for (engine::Node* banner :
         {static_cast<engine::Node*>(s.wazaBg1.get()), static_cast<engine::Node*>(s.wazaBg2.get()),
          static_cast<engine::Node*>(s.wazaLabel.get())}) {
        if (!banner) continue;
        banner->setVisible(false);
        banner->stopAllActions();
    }
    for (int k = 0; k < MaouAttackSlots::kSlots; ++k) s.maouAttacks.remove(k);
    if (s.maouHpFrame) s.maouHpFrame->setVisible(false);
    if (s.maouHpBar) s.maouHpBar->setVisible(false);

    const double t = kFirstFlashSeconds + extra;
    flashes(s, t);
    // The sprite carries the rest of the relay: without it neither the dissolve nor the call of
    // taosuEnd is scheduled.
    if (!s.maouSprite) return;
    // With t = 10: the sound and the dissolve at 13 s, invisible at 23 s, taosuEnd at 25 s. With
    // monsters each moment is 3 s later.
    s.maouSprite->runAction(engine::sequence({engine::wait(t + 3), playEffect("se_maou_delete.mp3"),
                                              engine::fadeOut(kFadeSeconds), engine::wait(2),
                                              s.callScene([](BattleScene& scene) { taosuEnd(scene); })}));
    // A second action of its own, so the trembling runs alongside the fade. Each round moves 4
    // left and 4 back, leaving the position unchanged; it never ends by itself and relies on
    // taosuEnd stopping the sprite's actions.
    s.maouSprite->runAction(engine::sequence(
        {engine::wait(t + 3),
         engine::repeatForever(engine::sequence(
             {engine::moveBy(kShakeSeconds, {-kShake, 0}), engine::moveBy(kShakeSeconds, {kShake, 0})}))}));
}

void maou_defeat::taosuEnd(BattleScene& s) {
    auto& audio = engine::Engine::current().audio();
    // Ends the endless trembling before the sprite is used as the timer for the first page.
    if (s.maouSprite) s.maouSprite->stopAllActions();
    audio.stopMusic();
    audio.playMusic("bgm_syouri.mp3", false);
    // The cheering follows the battle speed: 0.2 s a cell at speed 1, 0.1 s at speed 2.
    const double cell = kCheerCellSeconds / s.speed;
    forEachClassUnit(s, [&s, cell](int i, int kind) {
        auto& unit = s.units[i];
        unit.sprite->stopAllActions();
        const std::string file = unitPicture(kind, unit.variant, 2);
        std::vector<engine::AnimationFrame> frames;
        // The middle cell appears twice, so the motion swings back and forth instead of jumping
        // from the last cell to the first.
        for (float x : {0.0f, 64.0f, 128.0f, 64.0f}) frames.push_back({file, {x, 0, 64, 64}});
        unit.sprite->runAction(engine::repeatForever(engine::animate(frames, cell)));
    });
    // Page 1 is due: the first dialogue page, or the result in a race.
    s.taosuMessKbn = 1;
    if (!s.maouSprite) return;
    const bool race = s.timeAttack.has_value();
    // A race shows its result after 3 s and calls showMaouMessage2 directly, so music and cheering
    // go on behind it. The main game waits 10 s and goes through showMaouMessage, which stops
    // both. `race` is captured by value because the callback runs long after this function has
    // returned.
    s.maouSprite->runAction(engine::sequence(
        {engine::wait(race ? kResultDelay : kDialogueDelay), s.callScene([race](BattleScene& scene) {
             if (race)
                 showMaouMessage2(scene);
             else
                 showMaouMessage(scene);
         })}));
}

void maou_defeat::showMaouMessage(BattleScene& s) {
    engine::Engine::current().audio().stopMusic();
    forEachClassUnit(s, [&s](int i, int kind) {
        auto& unit = s.units[i];
        unit.sprite->stopAllActions();
        // Stopping the animation leaves whichever cell was showing, so each unit is set to one
        // fixed cell of sheet 1.
        unit.sprite->setPicture(unitPicture(kind, unit.variant, 1), {64, 0, 64, 64});
    });
    showMaouMessage2(s);
}

void maou_defeat::showMaouMessage2(BattleScene& s) {
    auto& app = GameApp::instance();
    s.layoutMessageBox();
    s.addNextArrow();
    // Blanked first, so a page that is not found shows empty lines and not the text of the page
    // before.
    for (auto& line : s.messLabel) line->setText("");

    // The race has two steps: 1 shows the result and sets 2, 2 brings the buttons. Other values do
    // nothing.
    if (s.timeAttack) {
        if (s.taosuMessKbn == 1)
            showResult(s);
        else if (s.taosuMessKbn == 2)
            endSns(s);
        return;
    }
    const int beaten = app.maou_kbn;
    // If finalPage were 4, the calls at 1, 2 and 3 would each show a page and the one at 4 would
    // move on. moveOn goes before endSns, whose third caption depends on the ending flag set
    // there.
    if (s.taosuMessKbn >= defeat_dialogue::finalPage(beaten)) {
        moveOn(s);
        endSns(s);
        return;
    }
    if (const auto* page = defeat_dialogue::page(beaten, s.taosuMessKbn)) {
        for (int k = 0; k < 3; ++k)
            s.messLabel[k]->setText(std::string((*page)[static_cast<std::size_t>(k)]));
    }
    // Raised even when no page was found, so a gap in the dialogue cannot hold the player on one
    // page.
    ++s.taosuMessKbn;
}

void maou_defeat::endSns(BattleScene& s) {
    auto& app = GameApp::instance();
    // From now on tapDuringDefeat tests the three buttons and no longer the message box.
    s.taosuButtonsShown = true;
    if (s.messBg) s.messBg->stopAllActions();
    removeNode(s.messBg);
    removeNode(s.messBg2);
    for (auto& line : s.messLabel) removeNode(line);
    removeNode(s.messNext);

    // The ending outranks the race: once ending_kbn is set, the last button shows the completion
    // caption in both modes.
    const char* third = app.ending_kbn ? "魔王讨伐完了！" : s.timeAttack ? "通常模式" : "继续战斗";
    const char* captions[3] = {"Twitter魔王讨伐报告", "Line魔王讨伐报告", third};
    const float x = static_cast<float>(app.win_width) / 2;
    for (int k = 0; k < 3; ++k) {
        // Clears what an earlier call left, so a repeated call replaces the buttons instead of
        // stacking them.
        removeNode(s.endButton[k]);
        removeNode(s.endLabel[k]);
        s.endButton[k] = battle_layout::addSprite(s, "item_menu_bg.png", {x, kButtonY[k]}, kButtonZ);
        s.endLabel[k] = battle_layout::addOutlinedLabel(s, captions[k], {x, kButtonY[k]}, kButtonCaptionSize,
                                                        kButtonZ + 1);
    }
}

void maou_defeat::tapDuringDefeat(BattleScene& s, engine::Vec2 p) {
    auto& audio = engine::Engine::current().audio();
    if (!s.taosuButtonsShown) {
        // A tap counts only inside the box and only once a page is due; one tap turns one page.
        if (s.taosuMessKbn != 0 && s.messBg &&
            GameApp::checkPos(s.messBg->position(), s.messBg->contentSize(), p)) {
            audio.playEffect("se_select.mp3");
            showMaouMessage2(s);
        }
        return;
    }
    // The finger is up, so the tint goes from all three buttons, including one it slid away from.
    for (int k = 0; k < 3; ++k) {
        if (s.endButton[k]) s.endButton[k]->setColor(engine::colors::white);
    }
    for (int k = 0; k < 3; ++k) {
        if (!battle_layout::isTouched(s.endButton[k], p)) continue;
        audio.playEffect("se_select.mp3");
        if (k == 0)
            share_reports::twitter(s);
        else if (k == 1)
            share_reports::lineDefeatReport(s);
        else
            goOn();
        return;
    }
}
