// Every demon lord's six attacks and the time-attack boss's, row by row: how many effects, the
// first one's picture and look, when the first shows and the last goes, when the first hits, the
// sounds played, the banner's wording and timing and the next delay, all on their exact frames.
// Then the moves with code of their own: illusions, the orb, places drawn once, kept depths, and
// the sounds that only some effects play.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.hpp"
#include "game/battle_fixture.hpp"
#include "maou/attack_loop.hpp"
#include "maou/attack_patterns.hpp"
#include "units/recruiting.hpp"

namespace {
// Named as well: the suite compiles several files as one unit, where their helpers would meet.
namespace maou_repertoires_test {

using engine::Rect;
using engine::Vec2;

// Turns seconds into whole frames at 60 a second. Rounding to the nearest matters because products
// such as 4.2 * 60 may land a hair under the whole number, and truncating would then put an
// expectation one frame early; 4.2 s gives 252.
int frameOf(double seconds) {
    return static_cast<int>(std::lround(seconds * 60));
}

// The game's own sequence from a copy of its generator, drawn as the placements draw it.
struct Draws {
    // Held by value, so drawing from it leaves the game's generator where it was. Build it just
    // before the attack: the copy then yields the same numbers the attack is about to draw, as
    // long as the test draws them in the same order.
    engine::Random random;
    // The narrowing to float is part of the match with the placements. It can also round a value
    // just under 1 up to exactly 1, and then 6 * r() + 1 gives 7.
    float r() { return static_cast<float>(random.uniform()); }
};

// Common ground for the suites below: a started battle, the choice of who fights, and counters
// over the effect slots that let a test follow an attack frame by frame.
class RepertoireFixture : public BattleFixture {
  protected:
    // Runs before each test and each parameter row, so no row sees effects, units or sounds left
    // by another.
    void SetUp() override {
        prepareReturningPlayer();
        start();
        quietField();
    }
    // Repertoire n fights: the race for 0, else the demon lord maou_kbn n - 1.
    void fightAs(int n) {
        // Sets one side and leaves the other alone. A test that goes from the race to a demon lord
        // has to reset timeAttack itself first, as the loop test does.
        if (n == 0)
            battle->timeAttack.emplace();
        else
            app.maou_kbn = n - 1;
    }
    // Null when the slot is free. A test that follows one effect over time copies the result into
    // a SpritePtr of its own, so it keeps that sprite even after the slot is emptied.
    const engine::SpritePtr& effect(int slot) const { return battle->maouAttacks.sprite(slot); }
    // Counts taken slots, including effects that are placed but still hidden and waiting for their
    // moment; compare visibleEffects.
    int busyEffects() const {
        int n = 0;
        for (int k = 0; k < MaouAttackSlots::kSlots; ++k) n += effect(k) != nullptr;
        return n;
    }
    // Counts effects that can be seen. Right after an attack is built this is 0 while busyEffects
    // already gives the full number.
    int visibleEffects() const {
        int n = 0;
        for (int k = 0; k < MaouAttackSlots::kSlots; ++k) n += effect(k) && effect(k)->isVisible();
        return n;
    }
    // Frees the whole pool, so the next attack fills slots from 0 again and tests can address its
    // effects by fixed index. Removing a slot that is already free does nothing.
    void clearEffects() {
        for (int k = 0; k < MaouAttackSlots::kSlots; ++k) battle->maouAttacks.remove(k);
    }
    // True when both plates and the label are visible together; with one of the three hidden the
    // banner counts as not shown.
    bool bannerShown() const {
        return battle->wazaBg1->isVisible() && battle->wazaBg2->isVisible() && battle->wazaLabel->isVisible();
    }
    // A unit that stands still at `at` and outlives any attack.
    int toughUnitAt(Vec2 at) {
        // The new unit's index is read from lastUnitNo right after it is added, before another
        // recruit could change it.
        recruiting::addUnit(*battle, 1);
        const int u = battle->units.lastUnitNo;
        // Its actions are stopped before it is placed, otherwise a movement already under way
        // could carry it off the spot where the hit is expected.
        battle->units[u].sprite->stopAllActions();
        battle->units[u].sprite->setPosition(at);
        // One billion still fits the 32-bit health value, and leaves room for many hits, so each
        // one shows as a drop in health and none ends the unit.
        battle->units[u].hp = 1'000'000'000;
        return u;
    }
    // How often `sound` was played in each of the next `frames` frames, by frame from 1.
    std::map<int, int> soundFrames(const std::string& sound, int frames) {
        // Frames without the sound get no entry, so comparing the whole map also catches a playing
        // on a frame where none is due.
        std::map<int, int> out;
        for (int f = 1; f <= frames; ++f) {
            runFrames(1);
            // The list is taken once per frame, which ties each sound to the frame it was played
            // on. Other sounds are taken with it and dropped, so a second count needs a fresh
            // attack.
            for (const std::string& played : engine.audio().takePlayedEffects())
                if (played == sound) ++out[f];
        }
        return out;
    }
};

// ---- the rows ----

enum Look : unsigned { kPlain = 0, kMirrored = 1, kAdditive = 2, kKeptDepth = 4 };

// What one attack must do. Times are seconds from the call that builds the attack, except
// firstHits, which counts from firstShown: shown at 3.4 with hits at 0.3 and 0.6 means frames 222
// and 240.
struct Row {
    int n;  // as enemyAttackN: 0 the time-attack boss, 1..9 maou_kbn 0..8
    int kind;
    // Also fixes which slots are looked at: 0 up to effects - 1, in the order the attack placed
    // them.
    int effects;
    const char* name;  // empty: the banner keeps its wording
    double bannerAt;
    // The delay until the next attack, as attackOf returns it.
    float next;
    // When the first picture of the attack becomes visible. It may come later than the banner, as
    // in a row with the banner at 4 and the first effect at 4.5.
    double firstShown;
    double lastGone;  // when the last effect's animation ends
    const char* firstFile;
    Vec2 firstScale;
    // Look bits joined with or. A bit left out is checked too: without kMirrored the effect must
    // not be flipped. kKeptDepth lifts the depth check for the whole attack, not just its first
    // effect.
    unsigned firstLook;
    engine::Size firstCell;         // the cut-out it is created with; none: the whole picture
    std::vector<double> firstHits;  // after the first effect shows
    // The complete list of sounds with their counts over the run. A sound missing here fails the
    // row just as a wrong count does.
    std::vector<std::pair<const char*, int>> sounds;
};

// GoogleTest finds this by argument type and prints it for a failing row, in place of the raw
// bytes of the struct.
void PrintTo(const Row& row, std::ostream* os) {
    *os << "repertoire " << row.n << " kind " << row.kind;
}

// Fills Row by position, so the parameters must stay in the order of its fields. Several
// neighbours share the type double, and a swap among them would compile.
Row row(int n, int kind, int effects, const char* name, double bannerAt, float next, double firstShown,
        double lastGone, const char* firstFile, Vec2 firstScale, unsigned firstLook, engine::Size firstCell,
        std::vector<double> firstHits, std::vector<std::pair<const char*, int>> sounds) {
    return {n,
            kind,
            effects,
            name,
            bannerAt,
            next,
            firstShown,
            lastGone,
            firstFile,
            firstScale,
            firstLook,
            firstCell,
            std::move(firstHits),
            std::move(sounds)};
}

// The table serves twice: as the parameters of the row test, built when the tests are registered,
// and as the source of banner names for the loop test. It must therefore not depend on a running
// battle.
std::vector<Row> rows() {
    const Vec2 one{1, 1}, two{2, 2};
    // Cut-out sizes in pixels, width first. They describe the piece an effect is created with,
    // which can differ from the cells it is later animated through.
    const engine::Size c60{60, 60}, c120{120, 120}, c192{192, 192}, c240{240, 240}, c180{180, 180};
    const engine::Size wide{640, 240}, band{320, 120}, tall{120, 180}, blade{180, 120};
    std::vector<Row> out;
    // The time-attack boss: start and banner 3 s, the next attack 6 s later.
    out.push_back(row(0, 1, 6, "斩击", 3, 6, 3, 4.9, "e_attack0_1_2.png", two, kPlain, c120, {0.4},
                      {{"se_kiru.mp3", 6}}));
    // Eight effects but four sounds, since they come in pairs and the even one of each pair plays
    // it: at 3.4, 3.9, 4.4 and 4.9 s.
    out.push_back(row(0, 2, 8, "暴风", 3, 6, 3.4, 5.7, "e_attack9_3.png", one, kPlain, wide, {0.3, 0.6},
                      {{"se_maou9_3.mp3", 4}}));
    out.push_back(row(0, 3, 2, "审判", 3, 6, 3.5, 4.8, "e_attack5_5.png", {3, 3}, kPlain, tall, {0.2},
                      {{"se_kiru.mp3", 2}}));
    out.push_back(row(0, 4, 12, "破坏", 3, 6, 3, 5.9, "e_attack7_5.png", one, kPlain, c240, {0.3},
                      {{"se_mahou.mp3", 12}}));
    // Empty firstHits is an expectation as well: a unit standing on the first effect must lose no
    // health until the attack is over.
    out.push_back(row(0, 5, 10, "魔导", 3, 6, 3.4, 5.2, "e_attack_5_1.png", two, kPlain, c120, {},
                      {{"se_maou1_5_1.mp3", 1}, {"se_maou1_5_2.mp3", 1}}));
    // The orb sets the end: shown at 3 s, 0.8 s of cells, 4 s of charge and 0.3 s of burst make
    // 8.1. It accounts for two sounds, the ten other effects for one each.
    out.push_back(row(0, 6, 11, "召雷", 3, 6, 3, 8.1, "e_attack_6_1.png", two, kPlain, c240, {},
                      {{"se_maou1_5_1.mp3", 2}, {"se_yusya.mp3", 10}}));
    // The first demon lord: start and banner 5 or 7 s by kind.
    out.push_back(row(1, 1, 8, "真空波", 5, 8, 5, 9.4, "e_attack_1.png", two, kPlain, c120, {0.5},
                      {{"se_kiru2.mp3", 8}}));
    out.push_back(row(1, 2, 5, "強打", 5, 8, 5, 7.5, "e_attack_2.png", one, kPlain, c240, {0.2},
                      {{"se_maou1_2.mp3", 5}}));
    out.push_back(row(1, 3, 3, "暗炎", 7, 12, 7, 9.8, "e_attack_3.png", one, kPlain, wide, {0.2, 0.4, 0.6},
                      {{"se_maou1_3.mp3", 3}}));
    out.push_back(row(1, 4, 30, "烈焰之墙", 7, 12, 7, 9.8, "e_attack_4.png", one, kPlain, c120, {0.2},
                      {{"se_maou1_4.mp3", 30}}));
    out.push_back(row(1, 5, 4, "魔力解放", 7, 10, 7, 8.5, "e_attack_5_1.png", two, kPlain, c120, {},
                      {{"se_maou1_5_1.mp3", 1}, {"se_maou1_5_2.mp3", 1}}));
    // The same orb timing from a start of 7 s: 7 + 5.1 = 12.1.
    out.push_back(row(1, 6, 11, "审判之光", 7, 10, 7, 12.1, "e_attack_6_1.png", two, kPlain, c240, {},
                      {{"se_maou1_5_1.mp3", 2}, {"se_maou1_5_2.mp3", 10}}));
    // maou_kbn 1 and 2: start and banner 5 s, next 8 s.
    out.push_back(row(2, 1, 8, "战斧", 5, 8, 5, 9.4, "e_attack2_1.png", two, kPlain, blade, {0.2},
                      {{"se_kiru2.mp3", 8}}));
    out.push_back(
        row(2, 2, 3, "风车", 5, 8, 5, 7, "e_attack2_2.png", two, kPlain, band, {0.2}, {{"se_kiru.mp3", 3}}));
    out.push_back(row(2, 3, 10, "冰凌雨", 5, 8, 5, 8.5, "e_attack2_3.png", one, kPlain, c240, {0.2},
                      {{"se_maou2_3.mp3", 10}}));
    out.push_back(row(2, 4, 2, "地球射线", 5, 8, 5, 6.4, "e_attack2_4.png", one, kPlain, wide,
                      {0.2, 0.4, 0.6}, {{"se_maou2_4.mp3", 2}}));
    out.push_back(row(2, 5, 4, "突击", 5, 8, 5, 6.4, "e_attack_2.png", one, kPlain, c240, {0.2},
                      {{"se_maou1_2.mp3", 4}}));
    out.push_back(row(2, 6, 6, "盾牌猛击", 5, 8, 5, 7, "u_attack_12.png", one, kPlain, c240, {0.2, 0.4},
                      {{"se_maou1_2.mp3", 6}}));
    out.push_back(row(3, 1, 6, "爆炎", 5, 8, 5, 7.3, "e_attack3_1.png", two, kPlain, c240, {0.2},
                      {{"se_mahou.mp3", 6}}));
    // Twenty effects stand in ten columns and the first of a column plays the sound, hence ten
    // sounds.
    out.push_back(row(3, 2, 20, "冻结", 5, 8, 5, 8.5, "e_attack3_2.png", two, kPlain, c240, {0.2},
                      {{"se_maou3_2.mp3", 10}}));
    out.push_back(row(3, 3, 3, "守护之墙", 5, 8, 5, 7.8, "e_attack3_3.png", one, kPlain, wide, {0.2},
                      {{"se_maou1_3.mp3", 3}}));
    out.push_back(row(3, 4, 3, "冰墙", 5, 8, 5, 7.8, "e_attack3_4.png", one, kPlain, wide, {0.2, 0.4, 0.6},
                      {{"se_maou3_4.mp3", 3}}));
    out.push_back(row(3, 5, 5, "摇篮曲", 5, 8, 5, 7.7, "e_attack3_5.png", one, kPlain, band,
                      {0.2, 0.4, 0.6, 0.8, 1.0}, {{"se_maou3_5.mp3", 5}}));
    // Fire and ice alternate by slot, so the fourteen effects split into seven sounds of either
    // kind.
    out.push_back(row(3, 6, 14, "冰炎乱舞", 5, 8, 5, 8.4, "e_attack3_6_1.png", one, kPlain, c240, {0.2},
                      {{"se_mahou.mp3", 7}, {"se_maou3_2.mp3", 7}}));
    // maou_kbn 3 to 8: start and banner 4 s, next 7 s.
    out.push_back(row(4, 1, 1, "痛殴", 4, 7, 4, 4.5, "e_attack_2.png", {1.5, 1.5}, kPlain, c240, {0.2},
                      {{"se_maou4_1.mp3", 1}}));
    out.push_back(row(4, 2, 1, "雄叫", 4, 7, 4, 5.5, "e_attack4_2.png", {1.5, 1.5}, kAdditive, c240,
                      {0.2, 0.4, 0.6, 0.8, 1.0}, {{"se_maou4_2.mp3", 1}}));
    out.push_back(row(4, 3, 6, "爆炎", 4, 7, 4, 8.1, "e_attack4_3.png", two, kPlain, c192, {0.8, 1.2, 1.6},
                      {{"se_maou4_3.mp3", 6}}));
    out.push_back(row(4, 4, 2, "怒吼", 4, 7, 4.5, 5.5, "e_attack4_4.png", {3, 3}, kPlain, blade, {0.3},
                      {{"se_kiru.mp3", 1}}));
    out.push_back(row(4, 5, 4, "突进", 4, 7, 4.5, 6.4, "e_attack4_5.png", {2, 1}, kPlain, c240, {0.3},
                      {{"se_maou4_5.mp3", 4}}));
    out.push_back(row(4, 6, 5, "暴走", 4, 7, 4, 5.9, "u_attack_12.png", one, kPlain, c240, {0.2},
                      {{"se_enemy_attack.mp3", 5}}));
    // 毒雨's last hit is due as its animation ends, and lands.
    out.push_back(row(5, 1, 1, "毒雨", 4, 7, 4, 7, "e_attack5_1.png", {5.5, 5.5}, kAdditive, band,
                      {0.2, 0.6, 1.0, 1.4, 1.8, 2.2, 2.6, 3.0}, {{"se_maou5_1.mp3", 1}}));
    out.push_back(row(5, 2, 8, "触手", 4, 7, 4, 7.1, "e_attack5_2.png", one, kPlain, c240, {0.4},
                      {{"se_kiru.mp3", 8}}));
    out.push_back(row(5, 3, 2, "海啸", 4, 7, 4, 5.9, "e_attack5_3.png", {3, 3}, kPlain, band, {0.2, 0.5},
                      {{"se_maou5_3.mp3", 2}}));
    out.push_back(row(5, 4, 6, "水之束缚", 4, 7, 4.2, 6.2, "e_attack5_4.png", one, kPlain, c240,
                      {0.3, 0.6, 0.9, 1.2}, {{"se_maou5_4.mp3", 1}}));
    out.push_back(row(5, 5, 1, "亚索", 4, 7, 4.5, 5.4, "e_attack5_5.png", {4, 4}, kPlain, tall, {0.3},
                      {{"se_kiru.mp3", 1}}));
    out.push_back(row(5, 6, 5, "连击", 4, 7, 4, 6.1, "e_attack5_6.png", two, kPlain, blade, {0.2},
                      {{"se_kiru.mp3", 5}}));
    out.push_back(row(6, 1, 3, "触手", 4, 7, 4, 6.2, "e_attack6_1.png", two, kPlain, band, {0.4},
                      {{"se_kiru.mp3", 3}}));
    out.push_back(row(6, 2, 2, "眼光", 4, 7, 4, 5.4, "e_attack_5_1.png", two, kPlain, c120, {},
                      {{"se_maou1_5_1.mp3", 1}, {"se_maou1_5_2.mp3", 1}}));
    out.push_back(row(6, 3, 6, "冥界诱惑", 4, 7, 4, 6.25, "e_attack6_3.png", one, kPlain, c240,
                      {0.2, 0.4, 0.6, 0.8}, {{"se_maou6_3.mp3", 3}}));
    out.push_back(row(6, 4, 1, "魔眼", 4, 7, 4.2, 5.4, "e_attack6_4.png", one, kPlain, c60,
                      {0.1, 0.3, 0.5, 0.7, 0.9}, {{"se_jujutu.mp3", 1}}));
    out.push_back(row(6, 5, 20, "魔力之雾", 4, 7, 4, 6.9, "e_attack6_5.png", one, kAdditive, tall, {0.3},
                      {{"se_maou6_5.mp3", 20}}));
    out.push_back(row(6, 6, 6, "狩猎", 4, 7, 4.3, 6.3, "e_attack6_6.png", one, kAdditive, blade,
                      {0.2, 0.4, 0.6}, {{"se_maou5_4.mp3", 1}}));
    // Five illusions and five strikes share the ten slots in turn. The empty cell size stands for
    // a whole picture without a cut-out, and the kept depth covers the illusions, whose depth
    // follows from their height.
    out.push_back(row(7, 1, 10, "忘我", 4, 7, 4, 8.4, "enemy_091.png", {1.5, 1.5}, kKeptDepth, {}, {},
                      {{"se_enemy_show.mp3", 1}, {"se_maou7_2.mp3", 1}}));
    out.push_back(row(7, 2, 8, "爱之鞭", 4, 7, 4, 8.5, "e_attack7_2_1.png", two, kPlain, c120, {0.2},
                      {{"se_maou7_2.mp3", 8}}));
    // 姫的宠爱 is gone when its sixth hit would come.
    out.push_back(row(7, 3, 8, "姫的宠爱", 4, 7, 4, 7.1, "e_attack7_3.png", one, kPlain, c240,
                      {0.2, 0.4, 0.6, 0.8, 1.0}, {{"se_maou7_3.mp3", 8}}));
    // Twenty cells of 0.1 s, ten opening and ten closing, lead from 4.2 to 6.2.
    out.push_back(row(7, 4, 1, "心之壁", 4, 7, 4.2, 6.2, "e_attack7_4.png", two, kPlain, c240,
                      {0.2, 0.4, 0.6, 0.8, 1.0}, {{"se_maou7_4.mp3", 1}}));
    out.push_back(row(7, 5, 6, "早死为好", 4, 7, 4, 6.7, "mahoujin_4.png", {3, 3}, kAdditive, c120, {},
                      {{"se_eisyou.mp3", 1}, {"se_mahou.mp3", 5}}));
    out.push_back(row(7, 6, 7, "计划死亡", 4, 7, 4, 6.9, "e_attack_2.png", one, kPlain, c240, {0.2},
                      {{"se_maou4_5.mp3", 7}}));
    out.push_back(row(8, 1, 12, "自然之怒", 4, 7, 4, 7.7, "e_attack8_1.png", one, kKeptDepth, c240,
                      {0.5, 0.7, 0.9, 1.1}, {{"se_maou8_1.mp3", 12}}));
    // One sound per row of effects, and three rows a second apart.
    out.push_back(row(8, 2, 12, "大地之力", 4, 7, 4, 7.2, "e_attack8_2.png", one, kPlain, c240, {0.3},
                      {{"se_maou2_4.mp3", 3}}));
    out.push_back(row(8, 3, 3, "藤蔓鞭", 4, 7, 4, 6.6, "e_attack8_3.png", two, kPlain, band, {0.5},
                      {{"se_kiru.mp3", 3}}));
    // The rows widen by one effect, 1 + 2 + 3 + 4 = 10, and the first of a row plays the sound:
    // four sounds.
    out.push_back(row(8, 4, 10, "腐败的吐息", 4, 7, 4, 6.3, "e_attack8_4.png", one, kPlain, c240, {0.3},
                      {{"se_maou1_4.mp3", 4}}));
    out.push_back(row(8, 5, 3, "畸幻迷恋", 4, 7, 4, 6.3, "e_attack2_4.png", one, kPlain, c240, {0.2, 0.5},
                      {{"se_maou2_4.mp3", 3}}));
    out.push_back(row(8, 6, 7, "生命力吸收", 4, 7, 4, 7.4, "e_attack8_6.png", two, kAdditive, c120,
                      {0.3, 0.5, 0.7}, {{"se_maou8_6.mp3", 7}}));
    out.push_back(row(9, 1, 5, "镣铐", 4, 7, 4, 6.8, "e_attack3_3.png", one, kPlain, wide, {0.3, 0.5},
                      {{"se_maou1_3.mp3", 5}}));
    out.push_back(row(9, 2, 10, "爆发", 4, 7, 4, 6.5, "e_attack7_5.png", one, kPlain, c240, {0.3},
                      {{"se_mahou.mp3", 10}}));
    out.push_back(row(9, 3, 6, "暴风", 4, 7, 4.4, 6.2, "e_attack9_3.png", one, kPlain, wide, {0.3, 0.6},
                      {{"se_maou9_3.mp3", 3}}));
    out.push_back(row(9, 4, 8, "聚气", 4, 7, 4, 7.4, "e_attack9_4.png", two, kAdditive, c120, {0.6},
                      {{"se_maou9_4_1.mp3", 8}}));
    // Four groups of three cuts. The first group is mirrored and the next is not, so the look
    // given here holds for slot 0 and not for the whole attack.
    out.push_back(row(9, 5, 12, "切断", 4, 7, 4, 6.3, "u_attack_1.png", two, kMirrored, c120, {0.2},
                      {{"se_kiru.mp3", 12}}));
    // Eighteen effects share six sounds, one for every three.
    out.push_back(row(9, 6, 18, "龙息", 4, 7, 4, 7.2, "e_attack9_6.png", two, kAdditive, c180, {0.3},
                      {{"se_mahou.mp3", 6}}));
    // The draw that rounds up to 7, in every repertoire: nothing, the old wording, the banner at 5 s.
    for (int n = 0; n < maou_attack::kRepertoires; ++n)
        out.push_back(row(n, 7, 0, "", 5, 10, 0, 0, "", one, kPlain, {}, {}, {}));
    return out;
}

// Takes the battle from the fixture and one Row from the table, so a broken attack fails under its
// own name and leaves the other rows running.
class MaouRepertoireRowTest : public RepertoireFixture, public ::testing::WithParamInterface<Row> {};

INSTANTIATE_TEST_SUITE_P(Rows, MaouRepertoireRowTest, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants names to be unique. Repertoire and kind together are unique
                             // in the table, for example R5Kind1; the Chinese attack name would
                             // not be accepted.
                             return "R" + std::to_string(info.param.n) + "Kind" +
                                    std::to_string(info.param.kind);
                         });

// Builds the attack twice. The first run watches the complete attack for pictures, banner and
// sounds; the second keeps the first effect alone and measures when it hurts a unit.
TEST_P(MaouRepertoireRowTest, BuildsShowsHitsSoundsAndNamesTheRow) {
    const Row& row = GetParam();
    fightAs(row.n);
    // A known wording set beforehand, so that a row with an empty name can show the label was left
    // untouched instead of merely being blank.
    battle->wazaLabel->setText(" 前 ");
    // Throws away sounds from the set-up, which would otherwise be counted as the attack's.
    engine.audio().takePlayedEffects();

    // One call places the full set of effects in their slots, still hidden; the frames run later
    // only play them out.
    EXPECT_FLOAT_EQ(maou_attack::attackOf(*battle, row.n, row.kind), row.next);
    std::string banner = " 前 ";
    if (*row.name) {
        banner = " ";
        banner += row.name;
        banner += " ";
    }
    EXPECT_EQ(battle->wazaLabel->text(), banner);
    // An assertion that stops the test, because the loop below dereferences the effects it counts
    // on.
    ASSERT_EQ(busyEffects(), row.effects);
    for (int k = 0; k < row.effects; ++k) {
        ASSERT_TRUE(effect(k)) << "one slot per effect, lowest first: " << k;
        EXPECT_EQ(battle->maouAttacks.kind(k), row.kind);
        EXPECT_EQ(effect(k)->filter(), engine::Filter::nearest);
        if (!(row.firstLook & kKeptDepth)) {
            EXPECT_EQ(effect(k)->zOrder(), 1000) << k;
        }
    }
    // The effects hold their slots from the start but stay invisible until their own start time.
    EXPECT_EQ(visibleEffects(), 0);
    if (row.effects > 0) {
        const engine::Sprite& first = *effect(0);
        EXPECT_EQ(first.file(), row.firstFile);
        EXPECT_FLOAT_EQ(first.scaleX(), row.firstScale.x);
        EXPECT_FLOAT_EQ(first.scaleY(), row.firstScale.y);
        EXPECT_EQ(first.flipX(), (row.firstLook & kMirrored) != 0);
        EXPECT_EQ(first.blendMode() == engine::BlendMode::additive, (row.firstLook & kAdditive) != 0);
        // A width of 0 marks a row whose first effect shows its whole picture.
        if (row.firstCell.width > 0)
            EXPECT_EQ(first.textureRect(), (Rect{0, 0, row.firstCell.width, row.firstCell.height}));
        else
            EXPECT_FALSE(first.hasCutOut());
    }

    // Frame by frame: what shows, what is left, the banner, the sounds, and every cell shown
    // lying inside its picture.
    const int shown = frameOf(row.firstShown), gone = frameOf(row.lastGone), plate = frameOf(row.bannerAt);
    // Runs to whichever ends later, the effects or the banner's 3 s, and one frame beyond. With
    // the last effect gone at 4.9 s and the banner at 3 s: max(294, 180 + 180) + 1 = 361.
    const int last = std::max(gone, plate + 180) + 1;
    // One entry more than the frames run, so that index f is frame f; entry 0 stays unused.
    std::vector<int> visible(last + 1), busy(last + 1);
    std::vector<char> plateUp(last + 1);
    std::map<std::string, int> played;
    // Keeps the first offending cell only: once it is filled the slot loop no longer starts.
    std::string outside;
    for (int f = 1; f <= last; ++f) {
        runFrames(1);
        visible[f] = visibleEffects();
        busy[f] = busyEffects();
        plateUp[f] = bannerShown();
        for (const std::string& s : engine.audio().takePlayedEffects()) ++played[s];
        for (int k = 0; k < MaouAttackSlots::kSlots && outside.empty(); ++k) {
            // An effect showing its whole picture has no cell that could reach outside it.
            if (!effect(k) || !effect(k)->hasCutOut()) continue;
            const Rect cell = effect(k)->textureRect();
            // Looked up each frame by the current file, because an effect may change its picture
            // on the way, as the orb does for its burst.
            const engine::Size picture = engine.assets().pictureSize(effect(k)->file());
            if (cell.origin.x < 0 || cell.origin.y < 0 || cell.origin.x + cell.size.width > picture.width ||
                cell.origin.y + cell.size.height > picture.height)
                outside = effect(k)->file() + " at frame " + std::to_string(f);
        }
    }
    EXPECT_EQ(outside, "") << "a cell beyond its picture";
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(engine.assets().missing().empty()) << engine.assets().missing().front();
    if (row.effects > 0) {
        // Checking the frame before as well as the frame itself pins the start exactly: for 3 s,
        // nothing on 179 and something on 180.
        EXPECT_EQ(visible[shown - 1], 0);
        EXPECT_GT(visible[shown], 0);
        // The last slot is still held one frame before the end and free on the end frame itself.
        EXPECT_GT(busy[gone - 1], 0);
        EXPECT_EQ(busy[gone], 0);
    } else {
        // The highest count over the run is 0, so no slot was taken even for a single frame.
        EXPECT_EQ(*std::max_element(busy.begin(), busy.end()), 0);
    }
    // The banner stays for exactly 180 frames. Due at 4 s it is up from frame 240 to 419 and down
    // on 420.
    EXPECT_FALSE(plateUp[plate - 1]);
    EXPECT_TRUE(plateUp[plate]);
    EXPECT_TRUE(plateUp[plate + 179]);
    EXPECT_FALSE(plateUp[plate + 180]);
    // Compares whole maps, so an unexpected sound fails as surely as a missing one.
    EXPECT_EQ(played, (std::map<std::string, int>(row.sounds.begin(), row.sounds.end())));

    // Needed before the second part, which dereferences slot 0.
    if (row.effects == 0) return;
    // Alone on the field, the first effect hits a unit at its place at each of its moments.
    clearEffects();
    // The same attack again. The pool has been emptied, so its first effect is back in slot 0,
    // though a placement that uses random draws may now put it elsewhere.
    maou_attack::attackOf(*battle, row.n, row.kind);
    // With the other effects gone, a loss of health can be put down to the first one.
    for (int k = 1; k < MaouAttackSlots::kSlots; ++k) battle->maouAttacks.remove(k);
    // Placed after the attack is built, because the effect's position is not known earlier.
    const int u = toughUnitAt(effect(0)->position());
    std::vector<int> hitAt, expected;
    // Added up in seconds first and rounded once. For an effect shown at 4 s the hit at 3.0 is due
    // on frame 420.
    for (double h : row.firstHits) expected.push_back(frameOf(row.firstShown + h));
    std::int32_t hp = battle->units[u].hp;
    // Includes the end frame, because a hit may be due exactly as the animation ends: 毒雨 has its
    // last hit and its end both on frame 420.
    for (int f = 1; f <= gone; ++f) {
        runFrames(1);
        // Compares with the frame before, not with the starting health, so repeated hits are
        // recorded one by one.
        if (battle->units[u].hp != hp) hitAt.push_back(f);
        hp = battle->units[u].hp;
    }
    EXPECT_EQ(hitAt, expected);
}

// ---- the attack loop's choice ----

class MaouRepertoireLoopTest : public RepertoireFixture {};

// Goes through enemyAttack, which picks repertoire and kind by itself, where the row tests name
// both in the call.
TEST_F(MaouRepertoireLoopTest, TheLoopAttacksWithTheRaceOrTheDemonLordsOwnRepertoire) {
    std::map<std::pair<int, int>, std::string> names;
    for (const Row& row : rows()) names[{row.n, row.kind}] = row.name;
    for (int n = 0; n < maou_attack::kRepertoires; ++n) {
        // Must come before fightAs, which sets a demon lord but does not end the race begun for n
        // = 0.
        battle->timeAttack.reset();
        fightAs(n);
        clearEffects();
        // Copied anew in each round, since the attack before has moved the game's generator on.
        Draws draws{engine.random()};
        // The first draw of the attack decides the kind. Truncation maps it to whole numbers from
        // 1: a draw of 0.5 gives 6 * 0.5 + 1 = 4.
        const int kind = static_cast<int>(6 * draws.r() + 1);
        maou_attack::enemyAttack(*battle);
        std::string banner = " ";
        banner += names[{n, kind}];
        banner += " ";
        EXPECT_EQ(battle->wazaLabel->text(), banner) << "repertoire " << n;
        EXPECT_EQ(battle->maouAttacks.kind(0), kind) << "repertoire " << n;
    }
}

// ---- sounds that only some effects play ----

struct SoundCase {
    // One sound of one attack and the frames it is due on, for attacks where the number of sounds
    // alone does not tell which effects play them.
    int n;
    int kind;
    const char* sound;
    double first;  // the first playing, then every `step` seconds
    // Left at 0 for a sound that is played once.
    double step;
    int times;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << "repertoire " << c.n << " kind " << c.kind << " " << c.sound;
}

class MaouRepertoireSoundTest : public RepertoireFixture, public ::testing::WithParamInterface<SoundCase> {};

INSTANTIATE_TEST_SUITE_P(
    Voices, MaouRepertoireSoundTest,
    ::testing::Values(SoundCase{0, 2, "se_maou9_3.mp3", 3.4, 0.5, 4},    // even only, a pair at a time
                      SoundCase{0, 6, "se_maou1_5_1.mp3", 3.0, 4.8, 2},  // the orb at both animations
                      SoundCase{3, 2, "se_maou3_2.mp3", 5.0, 0.3, 10},   // first of each column
                      SoundCase{3, 6, "se_mahou.mp3", 5.0, 0.4, 7},      // fire on even effects
                      SoundCase{3, 6, "se_maou3_2.mp3", 5.2, 0.4, 7},    // ice on odd ones
                      SoundCase{4, 4, "se_kiru.mp3", 4.5, 0, 1},         // first only
                      SoundCase{5, 4, "se_maou5_4.mp3", 4.2, 0, 1},      // first only
                      SoundCase{6, 3, "se_maou6_3.mp3", 4.0, 0.5, 3},    // even only
                      SoundCase{7, 1, "se_enemy_show.mp3", 4.0, 0, 1},   // the first illusion
                      SoundCase{7, 1, "se_maou7_2.mp3", 5.2, 0, 1},      // its strike
                      SoundCase{8, 2, "se_maou2_4.mp3", 4.0, 1.0, 3},    // first of each row
                      SoundCase{8, 4, "se_maou1_4.mp3", 4.0, 0.5, 4},    // first of each widening row
                      SoundCase{9, 3, "se_maou9_3.mp3", 4.4, 0.5, 3},    // even only
                      SoundCase{9, 6, "se_mahou.mp3", 4.0, 0.4, 6}),
    [](const ::testing::TestParamInfo<SoundCase>& info) {
        std::string name = "R";
        name += std::to_string(info.param.n);
        name += "Kind";
        name += std::to_string(info.param.kind);
        // The sound belongs in the name because an attack can have two cases, as repertoire 3 kind
        // 6 does. Underscores and the ending are dropped: se_mahou.mp3 gives R3Kind6semahou.
        for (const char* c = info.param.sound; *c && *c != '.'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });  // first of each row

TEST_P(MaouRepertoireSoundTest, PlaysOnItsFramesOnly) {
    const SoundCase& c = GetParam();
    fightAs(c.n);
    // Sounds played before the attack would otherwise be counted on frame 1.
    engine.audio().takePlayedEffects();
    maou_attack::attackOf(*battle, c.n, c.kind);
    std::map<int, int> expected;
    // For a first playing at 3.4 s, a step of 0.5 and four times, this gives one playing on each
    // of the frames 204, 234, 264 and 294.
    for (int t = 0; t < c.times; ++t) ++expected[frameOf(c.first + c.step * t)];
    // Ten seconds reach past the latest playing listed, the orb's second at 7.8 s, so a stray
    // repeat soon after would be noticed.
    EXPECT_EQ(soundFrames(c.sound, frameOf(10)), expected);
}

// ---- cells in playing order and first corners ----

struct CellsCase {
    // Follows a single effect through its animation. The slot is the effect's place in the order
    // the attack creates them, counted from 0.
    int n;
    int kind;
    int slot;
    // Seconds from building the attack; the first cell must be in place on that very frame.
    double shownAt;
    engine::Size corner;      // the cut-out it is created with
    std::vector<Rect> cells;  // one every 0.1 s from its showing
};

void PrintTo(const CellsCase& c, std::ostream* os) {
    *os << "repertoire " << c.n << " kind " << c.kind << " slot " << c.slot;
}

// Cells side by side in one row: index 2 of a 240 wide cell starts at x = 480.
std::vector<Rect> along(engine::Size cell, std::vector<int> order) {
    std::vector<Rect> out;
    for (int c : order) out.emplace_back(cell.width * c, 0, cell.width, cell.height);
    return out;
}
// Cells stacked in one column: index 3 of a 120 high cell starts at y = 360.
std::vector<Rect> down(engine::Size cell, std::vector<int> order) {
    std::vector<Rect> out;
    for (int c : order) out.emplace_back(0, cell.height * c, cell.width, cell.height);
    return out;
}
// Cells in rows of five, read left to right and then down. Index 7 of a 240 square cell is column
// 2 of row 1, at (480, 240).
std::vector<Rect> sheet(engine::Size cell, std::vector<int> order) {
    std::vector<Rect> out;
    for (int c : order)
        out.emplace_back(cell.width * (c % 5), cell.height * (c / 5), cell.width, cell.height);
    return out;
}
// Both ends are included and the direction follows from their order: span(0, 10) gives eleven
// cells, span(11, 3) nine counting down, and equal ends give one.
std::vector<int> span(int from, int to) {
    std::vector<int> out;
    for (int c = from; from <= to ? c <= to : c >= to; c += from <= to ? 1 : -1) out.push_back(c);
    return out;
}
// Sets the parts end to end without removing repeats, so joining 0 to 9 with 9 to 0 holds cell 9
// twice, for 0.2 s.
std::vector<int> joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class MaouRepertoireCellsTest : public RepertoireFixture, public ::testing::WithParamInterface<CellsCase> {};

INSTANTIATE_TEST_SUITE_P(
    CellOrders, MaouRepertoireCellsTest,
    ::testing::Values(
        // 毒雨 pours, draws back and pours again.
        CellsCase{5, 1, 0, 4, {320, 120}, down({320, 120}, joined({span(0, 10), span(11, 3), span(2, 11)}))},
        // 心之壁 opens through its sheet and closes back.
        CellsCase{7, 4, 0, 4.2, {240, 240}, sheet({240, 240}, joined({span(0, 9), span(9, 0)}))},
        // 忘我's last strike starts two cells in.
        CellsCase{7, 1, 9, 5.6, {240, 240}, along({240, 240}, span(2, 9))},
        CellsCase{4, 3, 0, 4, {192, 192}, sheet({192, 192}, span(0, 19))},
        // First shown as a corner, then animated through cells of another size.
        CellsCase{6, 6, 0, 4.3, {180, 120}, sheet({240, 240}, span(0, 14))},
        CellsCase{7, 5, 0, 4, {120, 120}, along({120, 180}, span(0, 9))},
        CellsCase{8, 5, 0, 4, {240, 240}, down({640, 240}, span(0, 6))}),
    [](const ::testing::TestParamInfo<CellsCase>& info) {
        std::string name = "R";
        name += std::to_string(info.param.n);
        name += "Kind";
        name += std::to_string(info.param.kind);
        name += "Slot";
        name += std::to_string(info.param.slot);
        return name;
    });

TEST_P(MaouRepertoireCellsTest, ShowsItsCellsInOrder) {
    const CellsCase& c = GetParam();
    fightAs(c.n);
    maou_attack::attackOf(*battle, c.n, c.kind);
    // A copy of the pointer, so the sprite under test stays the same object however the slot
    // changes.
    const engine::SpritePtr sprite = effect(c.slot);
    ASSERT_TRUE(sprite);
    // Checked before a frame has run: this is the cut-out of creation, which the animation
    // replaces once the effect shows.
    EXPECT_EQ(sprite->textureRect(), (Rect{0, 0, c.corner.width, c.corner.height}));
    const int shown = frameOf(c.shownAt);
    runFrames(shown);
    // Reads a cell, then runs the 6 frames it lasts. After the last cell the run stands on the
    // frame where the effect must be gone: for 毒雨 240 + 30 * 6 = 420.
    for (std::size_t k = 0; k < c.cells.size(); ++k) {
        EXPECT_EQ(sprite->textureRect(), c.cells[k]) << "cell " << k;
        runFrames(6);
    }
    EXPECT_FALSE(effect(c.slot)) << "gone after its last cell";
}

// ---- moves with code of their own ----

class MaouRepertoireMovesTest : public RepertoireFixture {};

TEST_F(MaouRepertoireMovesTest, IllusionsFadeInBesideTheDemonLordStrikeAndFadeOut) {
    fightAs(7);
    // Read before the attack; the strikes' places and the illusions' goals are measured from it.
    const Vec2 m = battle->maouSprite->position();
    Draws draws{engine.random()};
    maou_attack::attackOf(*battle, 7, 1);
    // Where the illusions end up relative to the demon lord, in order of creation. The strikes are
    // placed from the same offsets.
    const Vec2 beside[] = {{100, 160}, {100, -200}, {320, 160}, {320, -200}, {220, -20}};
    const char* strikes[] = {"e_attack7_1_1.png", "u_attack_3.png", "e_attack2_3.png", "e_attack7_1_2.png",
                             "e_attack7_1_3.png"};
    for (int i = 0; i < 5; ++i) {
        // The starting place takes two draws, x before y, and swapping them would shift the
        // sequence for the illusions that follow. A draw of 0.5 puts x at 250 beyond the demon
        // lord.
        const float x = m.x + 100 + 300 * draws.r();
        // Cut to a whole number, which serves for both the position and the depth.
        const int y = static_cast<int>(240 + 500 * draws.r());
        // Illusions have the even slots and their strikes the odd slot after: the third pair is 4
        // and 5.
        const engine::Sprite& illusion = *effect(2 * i);
        std::string monster = "enemy_09";
        monster += std::to_string(i + 1);
        monster += ".png";
        EXPECT_EQ(illusion.file(), monster);
        EXPECT_EQ(illusion.position(), (Vec2{x, static_cast<float>(y)})) << i;
        // The depth falls as the height grows, so an illusion further down is drawn in front: y =
        // 490 gives 1510.
        EXPECT_EQ(illusion.zOrder(), 2000 - y) << i;
        EXPECT_EQ(illusion.opacity(), 0);
        const engine::Sprite& strike = *effect(2 * i + 1);
        EXPECT_EQ(strike.file(), strikes[i]);
        // The strike stands 72 to the right of the illusion's goal, not of the random place it
        // starts from.
        EXPECT_EQ(strike.position(), (m + beside[i] + Vec2{72, 0})) << i;
        EXPECT_EQ(strike.zOrder(), 1000);
    }

    // The first illusion: shown at 4 s, there and opaque a second later, half faded at 3.5 s
    // after its showing, gone at 4 s after.
    const engine::SpritePtr first = effect(0);
    // Stops one frame short of 4 s, so the next single frame proves the exact moment of showing.
    runFrames(frameOf(4) - 1);
    EXPECT_FALSE(first->isVisible());
    runFrames(1);
    EXPECT_TRUE(first->isVisible());
    // Half a second in, the fade must be under way, neither unseen nor complete.
    runFrames(30);
    EXPECT_GT(first->opacity(), 0);
    EXPECT_LT(first->opacity(), 255);
    runFrames(30);
    EXPECT_EQ(first->opacity(), 255);
    // After a second the illusion has left its random start and reached its offset. The tolerance
    // allows for rounding in the movement.
    EXPECT_NEAR(first->position().x, m.x + 100, 1e-3);
    EXPECT_NEAR(first->position().y, m.y + 160, 1e-3);
    // With the 60 frames already run since showing, this makes 210.
    runFrames(150);  // 3.5 s after showing
    EXPECT_NEAR(first->opacity(), 128, 2);
    // Up to frame 239 since showing, the last on which the slot is still held.
    runFrames(29);
    EXPECT_TRUE(effect(0));
    runFrames(1);
    EXPECT_FALSE(effect(0));
}

TEST_F(MaouRepertoireMovesTest, TheOrbChargesFourSecondsThenBurstsAndNeverHits) {
    fightAs(0);
    maou_attack::attackOf(*battle, 0, 6);
    // Leaves the orb alone, so that unchanged health at the end speaks for the orb itself.
    for (int k = 1; k < MaouAttackSlots::kSlots; ++k) battle->maouAttacks.remove(k);  // the bolts
    const engine::SpritePtr orb = effect(0);
    EXPECT_EQ(battle->maouAttacks.kind(0), 6);
    const int u = toughUnitAt(orb->position());
    const std::int32_t hp = battle->units[u].hp;
    engine.audio().takePlayedEffects();

    // Shown at 3 s; eight cells end at 3.8 s; the burst starts 4 s later and lasts 0.3 s.
    runFrames(frameOf(7.8) - 1);
    EXPECT_EQ(orb->file(), "e_attack_6_1.png");
    // The last of its eight cells, index 7 at x = 1680, is still shown at the end of the charge.
    EXPECT_EQ(orb->textureRect(), (Rect{7 * 240, 0, 240, 240}));
    // Frame 468, where both the picture file and the cell change over to the burst.
    runFrames(1);
    EXPECT_EQ(orb->file(), "e_attack_6_2.png");
    EXPECT_EQ(orb->textureRect(), (Rect{0, 0, 240, 240}));
    // The burst has 18 frames: after 17 the slot is still held, and the next one frees it.
    runFrames(frameOf(0.3) - 1);
    EXPECT_TRUE(effect(0));
    runFrames(1);
    EXPECT_FALSE(effect(0));
    // Compared once, after the complete charge and burst, with the unit standing on the orb
    // throughout.
    EXPECT_EQ(battle->units[u].hp, hp);
}

TEST_F(MaouRepertoireMovesTest, ASparkClusterGathersRoundACentreDrawnOnce) {
    fightAs(9);
    Draws draws{engine.random()};
    maou_attack::attackOf(*battle, 9, 4);
    // The centre comes first in the sequence and is cut to whole numbers before the others are
    // measured from it. A draw of 0.25 gives 330, so the others lie between 230 and 430.
    const int cx = static_cast<int>(240 + 360 * draws.r());
    const int cy = static_cast<int>(240 + 500 * draws.r());
    EXPECT_EQ(effect(0)->position(), (Vec2{static_cast<float>(cx), static_cast<float>(cy)}));
    // The remaining seven take two draws apiece, x before y, round the one centre. Drawing a new
    // centre for each would break the sequence from slot 1 on.
    for (int i = 1; i < 8; ++i) {
        const float x = cx - 100 + 200 * draws.r();
        const float y = cy - 100 + 200 * draws.r();
        EXPECT_EQ(effect(i)->position(), (Vec2{x, y})) << i;
    }
    // The centre at 4 s, the first of the others at 5.2 s.
    const engine::SpritePtr centre = effect(0), next = effect(1);
    runFrames(frameOf(4) - 1);
    EXPECT_FALSE(centre->isVisible());
    runFrames(1);
    EXPECT_TRUE(centre->isVisible());
    // One frame of 4 s has been used already: 312 - 240 - 1 = 71 frames lead to frame 311, the
    // last on which the next spark is hidden.
    runFrames(frameOf(5.2) - frameOf(4) - 1);
    EXPECT_FALSE(next->isVisible());
    runFrames(1);
    EXPECT_TRUE(next->isVisible());
}

TEST_F(MaouRepertoireMovesTest, CutsComeInGroupsRoundCentresOfTheirOwn) {
    fightAs(9);
    Draws draws{engine.random()};
    maou_attack::attackOf(*battle, 9, 5);
    for (int g = 0; g < 4; ++g) {
        // Two draws per group and none for the cuts inside it, whose places follow from the centre
        // alone.
        const float cx = static_cast<float>(static_cast<int>(200 + 400 * draws.r()));
        const float cy = static_cast<float>(static_cast<int>(240 + 500 * draws.r()));
        // The first cut lies on the centre, the second 60 below and the third 60 above.
        const float rise[] = {0, -60, 60};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(effect(3 * g + k)->position(), (Vec2{cx, cy + rise[k]})) << g << k;
            // Groups 0 and 2 are mirrored, groups 1 and 3 are not.
            EXPECT_EQ(effect(3 * g + k)->flipX(), g % 2 == 0) << g;
        }
    }
    // A group every 0.6 s from 4 s.
    int now = 0;
    for (int g = 0; g < 4; ++g) {
        // The groups are due on frames 240, 276, 312 and 348.
        const int at = frameOf(4 + 0.6 * g);
        // Runs only the distance from the frame reached so far, hence the count kept in now: 239
        // frames for the first group, 35 for the next.
        runFrames(at - 1 - now);
        EXPECT_FALSE(effect(3 * g)->isVisible()) << g;
        runFrames(1);
        now = at;
        // First and third cut of the group show on the same frame, so the group appears as one.
        EXPECT_TRUE(effect(3 * g)->isVisible() && effect(3 * g + 2)->isVisible()) << g;
    }
}

TEST_F(MaouRepertoireMovesTest, NaturesWrathKeepsADepthOfItsOwn) {
    fightAs(8);
    Draws draws{engine.random()};
    maou_attack::attackOf(*battle, 8, 1);
    for (int i = 0; i < 12; ++i) {
        const float x = 640 * draws.r();
        const float y = 800 * draws.r();
        // A third draw, separate from the height on screen. A draw of 0.5 gives depth 490 and so a
        // z-order of 1510 whatever y is; deriving it from y would break this test.
        const int depth = static_cast<int>(240 + 500 * draws.r());
        EXPECT_EQ(effect(i)->position(), (Vec2{x, y})) << i;
        EXPECT_EQ(effect(i)->zOrder(), 2000 - depth) << i;
    }
}

TEST_F(MaouRepertoireMovesTest, RoarAndRampageDrawTheirHeightAndPatternOnce) {
    fightAs(4);
    const Vec2 m = battle->maouSprite->position();
    Draws draws{engine.random()};
    maou_attack::attackOf(*battle, 4, 4);
    // The height is drawn once for both effects; the second is set 200 above the first without a
    // draw of its own.
    const float y0 = static_cast<float>(static_cast<int>(220 + 360 * draws.r()));
    EXPECT_EQ(effect(0)->position(), (Vec2{m.x + 250, y0}));
    EXPECT_EQ(effect(1)->position(), (Vec2{m.x + 250, y0 + 200}));

    // Empties the pool so that the next attack is again found from slot 0.
    clearEffects();
    // The same Draws goes on from here. That works because the attack before took exactly one
    // number; another draw in it would shift the pattern chosen below.
    maou_attack::attackOf(*battle, 4, 6);
    // Offsets of the five hits in order, both patterns ending in the middle. They are taken from a
    // point 50 right of and 30 below the demon lord.
    const Vec2 patterns[2][5] = {{{120, 0}, {360, 0}, {240, 140}, {240, -140}, {240, 0}},
                                 {{120, 140}, {360, 140}, {120, -140}, {360, -140}, {240, 0}}};
    // One draw picks the pattern for the five effects together: below 0.5 the first, from 0.5 the
    // second.
    const int pattern = static_cast<int>(2 * draws.r());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(effect(i)->position(), (m + Vec2{50, -30} + patterns[pattern][i])) << pattern << i;
}

// Looks that the table has no column for: tint, rotation and the scale of an effect other than the
// first.
TEST_F(MaouRepertoireMovesTest, LooksBeyondScaleAndMirroring) {
    fightAs(0);
    maou_attack::attackOf(*battle, 0, 2);  // the race's 暴风 is tinted; the last demon lord's is not
    EXPECT_EQ(effect(0)->color(), (engine::Color3{255, 128, 255}));
    // Cleared between attacks, because the checks read slots 0 and 1 and would otherwise still
    // find the attack before.
    clearEffects();
    fightAs(9);
    maou_attack::attackOf(*battle, 9, 3);
    EXPECT_EQ(effect(0)->color(), (engine::Color3{255, 255, 255}));
    clearEffects();
    // The repertoire comes from the argument, so this one can be built although the ninth is the
    // one set to fight.
    maou_attack::attackOf(*battle, 2, 6);  // 盾牌猛击 swings down
    EXPECT_FLOAT_EQ(effect(0)->rotation(), -90);
    clearEffects();
    maou_attack::attackOf(*battle, 6, 2);  // 眼光's beam: stretched tall and mirrored
    // Slot 1 is the beam; slot 0 is the effect the table row describes, at scale 2.
    EXPECT_FLOAT_EQ(effect(1)->scaleX(), 4);
    EXPECT_FLOAT_EQ(effect(1)->scaleY(), 16);
    EXPECT_TRUE(effect(1)->flipX());
}

}  // namespace maou_repertoires_test
}  // namespace
