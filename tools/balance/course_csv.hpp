#pragma once
// The course of a balance run as CSV: one row per sample, and one at each demon lord's fall.

#include <cstdint>
#include <iosfwd>

class GameApp;

namespace balance {

struct CourseRow {
    double seconds = 0;        // game time since the battle began
    std::int64_t defeats = 0;  // demon lords beaten so far in the run
    std::int64_t spent = 0;    // coins spent in the menus so far
    int units = 0;             // companions on the field
};

// The header line: seconds, coins, levels (all stats of all classes), production (the production
// levels), skills (skill levels), classes (classes opened), maou (the demon lord fought),
// maou_hp, defeats, spent (coins spent so far: with the coins held, what the run has earned), units.
void writeCourseHeader(std::ostream& out);
void writeCourseRow(std::ostream& out, const CourseRow& row, const GameApp& app);

}  // namespace balance
