// Writing the rows of a balance run's course from the game state record.

#include "tools/balance/course_csv.hpp"

#include <ostream>

#include "app/game_app.hpp"
#include "data/table_sizes.hpp"

namespace balance {

// Writes a run's course as CSV, adding up the per-class levels in the game state for each row, and
// depends on the header and the row writer keeping their columns in the same order.
void writeCourseHeader(std::ostream& out) {
    out << "seconds,coins,levels,production,skills,classes,maou,maou_hp,defeats,spent,units\n";
}

void writeCourseRow(std::ostream& out, const CourseRow& row, const GameApp& app) {
    std::int64_t levels = 0, production = 0, skills = 0;
    int classes = 0;
    for (int c = 0; c < tables::kClassCount; ++c) {
        // Production is part of levels and also has its own column: stats of 3, 1, 1, 0 and 0 add
        // 5 to levels and 3 to production.
        levels += app.seisan_lv[c] + app.hp_lv[c] + app.power_lv[c] + app.hit_lv[c] + app.ougi_lv[c];
        production += app.seisan_lv[c];
        // A class counts as opened from its first production level.
        if (app.seisan_lv[c] > 0) ++classes;
    }
    for (const auto v : app.skill_kbn) skills += v;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", row.seconds);
    out << seconds << ',' << app.goald << ',' << levels << ',' << production << ',' << skills << ','
        << classes << ',' << app.maou_kbn << ',' << app.maou_hp << ',' << row.defeats << ',' << row.spent
        << ',' << row.units << '\n';
}

}  // namespace balance
