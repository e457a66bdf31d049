// The battle scene's fields as the `battle` object of the headless dump.

#include "battle/battle_dump.hpp"

#include "battle/battle_scene.hpp"

// Reads the scene through a const reference and returns one JSON object. Counters and flags are
// copied directly, the kouka rows are first gathered into an array, and units, monsters and attack
// effects come from the three list functions.
nlohmann::json dumpBattle(const BattleScene& s) {
    nlohmann::json kouka = nlohmann::json::array();
    for (const auto& row : s.kouka) kouka.push_back(row);
    // Each entry is a pair starting with a string, which makes nlohmann::json build an object; one
    // entry of another shape would turn the whole result into an array.
    return {
        {"modalKbn", s.modalKbn},
        {"etcKbn", s.etcKbn},
        {"pageNo", s.pageNo},
        {"subKbn", s.subKbn},
        {"battleCnt", s.units.battleCnt},
        {"taosuFlag", s.taosuFlag},
        {"taosuMessKbn", s.taosuMessKbn},
        {"taosuButtonsShown", s.taosuButtonsShown},
        {"speed", s.speed},
        {"takaraBonusKbn", s.takaraBonusKbn},
        {"tapSeisanGauge", s.tapSeisanGauge},
        {"elapsedSec", s.elapsedSec},
        {"taStarted", s.taStarted},
        {"snsBusy", s.snsBusy},
        {"frameCnt", s.frameCnt},
        {"kouka", kouka},
        {"koukaEnemyMax", s.koukaEnemyMax},
        {"koukaTap", s.koukaTap},
        {"koukaGoald", s.koukaGoald},
        {"koukaTakara", s.koukaTakara},
        {"koukaOffline", s.koukaOffline},
        {"units", dumpUnits(s.units)},
        {"enemies", dumpEnemies(s.monsters)},
        {"effects", dumpEffects(s.maouAttacks)},
        {"banner", s.wazaLabel ? s.wazaLabel->text() : std::string()},
        {"bannerShown", s.wazaLabel && s.wazaLabel->isVisible()},
    };
}
