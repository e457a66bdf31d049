#pragma once
// The `battle` object of the headless dump and the lists the units, monsters and demon lord fill.

#include <nlohmann/json.hpp>

class MonsterSlots;
class BattleScene;
class MaouAttackSlots;
class UnitPool;

// The `battle` object of the headless dump.
nlohmann::json dumpBattle(const BattleScene& scene);

// ---- lists of the dump filled by the units, monsters and demon-lord code ----
// Live and falling unit slots: slot, kind, hp, x, y (units/).
nlohmann::json dumpUnits(const UnitPool& units);
// Occupied monster slots: slot, kind, rank, x, y, opacity (monsters/).
nlohmann::json dumpEnemies(const MonsterSlots& monsters);
// Busy demon-lord attack slots: slot, kind, x, y, visible (maou/).
nlohmann::json dumpEffects(const MaouAttackSlots& slots);
