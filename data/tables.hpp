#pragma once

// Every fixed table of the game: read-only globals, indexed directly. The text tables are built
// before main and never change.
#include "data/items_table.hpp"
#include "data/keys_table.hpp"
#include "data/menus_table.hpp"
#include "data/monsters_table.hpp"
#include "data/skills_table.hpp"
#include "data/table_sizes.hpp"
#include "data/trophies_table.hpp"
#include "data/units_table.hpp"
