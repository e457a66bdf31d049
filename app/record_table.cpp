// The rows of the game state record: each saved field's key, first-run value, range and save rule.

#include "app/record_table.hpp"

#include <array>
#include <cfloat>
#include <limits>
#include <type_traits>

#include "app/coins.hpp"
#include "app/game_app.hpp"
#include "data/table_sizes.hpp"
#include "data/units_table.hpp"
#include "engine/clock.hpp"

namespace record_table {

namespace {

using Value = engine::Store::Value;

// Builds one table that ties GameApp's fields to their keys, first-run values, ranges and save and
// load rules. makeRows starts from a basic row such as count or coins, changes what differs, and
// hands it to field, which binds it to a member. rows() does this once and adds the keys; after
// that, saving, loading and the first-run code can work from the rows without naming the fields.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kTimeMax = engine::Clock::kLatest;
constexpr int kFlagMax = 2;    // bestiary and item flags: 0 none, 1 new, 2 viewed
constexpr int kTrophyMax = 1;  // trophies: 0 open, 1 earned
// The same volumes as the initial se_vol and bgm_vol in GameApp. They serve both as first-run
// values and as fallbacks.
constexpr float kFirstSeVol = 0.5f;
constexpr float kFirstBgmVol = 0.25f;
constexpr std::int64_t kFirstKidouCnt = 7;

// A field's entries: one for a plain field, N for an array.
template <typename T>
struct Entries {
    // A plain field is its own single entry, so the index is ignored.
    static constexpr int count = 1;
    static T& at(T& v, int) { return v; }
};
template <typename T, std::size_t N>
struct Entries<std::array<T, N>> {
    static constexpr int count = static_cast<int>(N);
    // The index is not checked; callers keep it below the row's count.
    static T& at(std::array<T, N>& a, int i) { return a[static_cast<std::size_t>(i)]; }
};

// The row with its access to the field M of GameApp.
template <auto M>
Row field(Row row) {
    using Member = std::remove_reference_t<decltype(std::declval<GameApp&>().*M)>;
    using E = Entries<Member>;
    // Taken from the member's type, so resizing an array in GameApp changes its number of entries
    // and keys here as well.
    row.count = E::count;
    // The lambdas capture nothing: the member is a template argument, so each field gets functions
    // of its own.
    row.get = [](const GameApp& a, int i) -> Value {
        // The cast is needed because at() takes a non-const reference; the entry is only copied
        // here, never written.
        const auto v = E::at(const_cast<Member&>(a.*M), i);
        // Fields reach the store code as one of two types: float widens to double without loss,
        // while bool and the integers become 64-bit integers.
        if constexpr (std::is_floating_point_v<decltype(v)>)
            return static_cast<double>(v);
        else
            return static_cast<std::int64_t>(v);
    };
    row.set = [](GameApp& a, int i, const Value& v) {
        auto& entry = E::at(a.*M, i);
        using T = std::remove_reference_t<decltype(entry)>;
        // Either type is accepted, so a coin amount stored as a double can fill an integer field,
        // losing any fraction. The casts check no range: the value must already fit the field,
        // which is why readEntry obtains it through stored_entry::read.
        if (const auto* n = std::get_if<std::int64_t>(&v))
            entry = static_cast<T>(*n);
        else
            entry = static_cast<T>(std::get<double>(v));
    };
    row.dump = [](const GameApp& a) { return nlohmann::json(a.*M); };
    return row;
}

Value realZero(int, std::int64_t) {
    return 0.0;
}
Value integerZero(int, std::int64_t) {
    return std::int64_t{0};
}
Value emptySlot(int, std::int64_t) {
    return std::int64_t{-1};
}
Value firstLevel(int c, std::int64_t) {
    return std::int64_t{c == 0 ? 1 : 0};  // only the first class starts unlocked
}
Value now(int, std::int64_t t) {
    return t;
}
// Full points of lord 0, the one a new player's maou_kbn of 0 selects.
Value firstLordHp(int, std::int64_t) {
    return static_cast<double>(maou_hp_max_kihon[0]);
}
Value firstSeVol(int, std::int64_t) {
    return static_cast<double>(kFirstSeVol);
}
Value firstBgmVol(int, std::int64_t) {
    return static_cast<double>(kFirstBgmVol);
}
Value firstKidouCnt(int, std::int64_t) {
    return kFirstKidouCnt;
}

// A count of the main state: an integer from 0 up to `hi`, 0 at the first run.
Row count(std::int64_t hi) {
    // Rows built from this one inherit Progress::up unless they change it: a stored value above
    // the first-run value then marks a returning player, which affects how launchInitKbn repairs
    // the flag.
    return {.stored = Stored::integer,
            .save = Save::field,
            .load = Load::mainState,
            .clamp = Clamp::nearestBound,
            .hi = hi,
            .firstRun = integerZero,
            .progress = Progress::up};
}

Row named(const char* name, Row row) {
    row.name = name;
    return row;
}

// Level 0 must stay in range, as it is the first-run value of every class but the first.
Row level() {
    Row row = count(GameApp::kLevelMax);
    row.firstRun = firstLevel;
    row.byClass = true;
    return row;
}

Row coins() {
    // Stored as a double, which holds whole numbers exactly up to 2^53, about 9.007e15. Beyond
    // that an amount can come back rounded; close to the cap neighbouring doubles are 1,024 apart.
    return {.stored = Stored::real,
            .save = Save::field,
            .load = Load::mainState,
            .clamp = Clamp::truncated,
            .hi = kCoinCap,
            .fallback = 0,
            .firstRun = realZero,
            .progress = Progress::up};
}

// A time stamp of the main state.
Row stamp(Value (*firstRun)(int, std::int64_t), Progress progress) {
    // The limit is the clock's latest time, not now: a stamp between the two passes here, and
    // repairFutureTimes deals with it after the load.
    Row row = count(kTimeMax);
    row.firstRun = firstRun;
    row.progress = progress;
    return row;
}

Row volume(Value (*firstRun)(int, std::int64_t), float first) {
    // Loaded in time attack as well, because GameApp::load applies the volumes in both modes.
    return {.stored = Stored::single,
            .save = Save::field,
            .load = Load::always,
            .clamp = Clamp::single,
            .floatLo = 0.0f,
            .floatHi = 1.0f,
            .fallback = first,
            .firstRun = firstRun};
}

Row notSaved() {
    // Row's defaults; field still adds the count and the access functions.
    return {};
}

std::vector<Row> makeRows() {
    Row allSeisan = count(0);
    allSeisan.stored = Stored::single;
    allSeisan.clamp = Clamp::single;
    // The largest finite float, so infinity lies outside the range.
    allSeisan.floatHi = FLT_MAX;
    allSeisan.firstRun = realZero;

    // Measured against the first lord's full points. A player who has reached a later lord shows
    // progress through maou_kbn, whatever points that lord has left.
    Row lordHp = coins();
    lordHp.clamp = Clamp::lordHp;
    lordHp.firstRun = firstLordHp;
    lordHp.progress = Progress::down;  // damage dealt

    Row enemySlots = count(tables::kMonsterCount - 1);
    // An unknown number empties the slot; the nearest bound would put a different monster on the
    // field. Since empty is -1, monster 0 in a slot already counts as progress.
    enemySlots.clamp = Clamp::orFallback;
    enemySlots.lo = -1;
    enemySlots.fallback = -1;
    enemySlots.firstRun = emptySlot;

    Row endTime = stamp(now, Progress::none);
    endTime.save = Save::now;  // the time of the save, read back when the time away is paid
    endTime.load = Load::never;

    // A main-state load adds the present launch, stopping at hi, so the 7 of a first run becomes 8
    // in memory.
    Row kidou = count(kInt32Max);
    kidou.clamp = Clamp::launchCount;
    kidou.firstRun = firstKidouCnt;

    Row best = count(kInt32Max);
    best.save = Save::none;  // written at once when it improves
    // Time attack skips the main state, yet it needs the earlier best too.
    best.load = Load::always;

    Row shareStamp = stamp(nullptr, Progress::up);  // a first run writes none; any is play

    // maou_kbn has to stand before maou_hp: readEntry looks up the lord's maximum by maou_kbn when
    // it comes to maou_hp, and would otherwise use the lord from before the load.
    return {
        field<&GameApp::goald>(named("goald", coins())),
        field<&GameApp::goald_add>(named("goald_add", coins())),
        field<&GameApp::maou_kbn>(named("maou_kbn", count(tables::kMaouCount - 1))),
        field<&GameApp::maou_hp>(named("maou_hp", lordHp)),
        field<&GameApp::seisan_lv>(named("seisan_lv", level())),
        field<&GameApp::hp_lv>(named("hp_lv", level())),
        field<&GameApp::power_lv>(named("power_lv", level())),
        field<&GameApp::hit_lv>(named("hit_lv", level())),
        field<&GameApp::ougi_lv>(named("ougi_lv", level())),
        field<&GameApp::unit_higai>(named("unit_higai", count(kInt32Max))),
        field<&GameApp::item_kbn>(named("item_kbn", count(kFlagMax))),
        field<&GameApp::skill_kbn>(named("skill_kbn", count(tables::kSkillLevelMax))),
        field<&GameApp::zukan_enemy_kbn>(named("zukan_enemy_kbn", count(kFlagMax))),
        field<&GameApp::show_enemy_kbn>(named("show_enemy_kbn", enemySlots)),
        field<&GameApp::jisseki_kbn>(named("jisseki_kbn", count(kTrophyMax))),
        field<&GameApp::ticket_cnt>(named("ticket_cnt", count(kInt32Max))),
        field<&GameApp::ticket2_cnt>(named("ticket2_cnt", count(kInt32Max))),
        field<&GameApp::all_seisan>(named("all_seisan", allSeisan)),
        field<&GameApp::max_battle_cnt>(named("max_battle_cnt", count(kInt32Max))),
        field<&GameApp::enemy_del_cnt>(named("enemy_del_cnt", count(kInt32Max))),
        field<&GameApp::takara_cnt>(named("takara_cnt", count(kInt32Max))),
        field<&GameApp::ougi_cnt>(named("ougi_cnt", count(GameApp::kOugiMax))),
        field<&GameApp::last_ksk_time>(named("last_ksk_time", stamp(now, Progress::none))),
        field<&GameApp::ksk_cnt>(named("ksk_cnt", count(GameApp::kKskMax))),
        field<&GameApp::end_time>(named("end_time", endTime)),
        field<&GameApp::twitter_time>(named("twitter_time", shareStamp)),
        field<&GameApp::line_time>(named("line_time", shareStamp)),
        field<&GameApp::login_time>(named("login_time", shareStamp)),
        field<&GameApp::kidou_cnt>(named("kidou_cnt", kidou)),
        field<&GameApp::review_kbn>(named("review_kbn", count(2))),
        field<&GameApp::time_attack_best>(named("time_attack_best", best)),
        field<&GameApp::se_vol>(named("se_vol", volume(firstSeVol, kFirstSeVol))),
        field<&GameApp::bgm_vol>(named("bgm_vol", volume(firstBgmVol, kFirstBgmVol))),
        // Run-time fields: dumped, never stored.
        field<&GameApp::init_kbn>(named("init_kbn", notSaved())),
        field<&GameApp::win_width>(named("win_width", notSaved())),
        field<&GameApp::win_height>(named("win_height", notSaved())),
        field<&GameApp::screen_kind>(named("screen_kind", notSaved())),
        field<&GameApp::field_y>(named("field_y", notSaved())),
        field<&GameApp::goald_cnt>(named("goald_cnt", notSaved())),
        field<&GameApp::maou_hp_max>(named("maou_hp_max", notSaved())),
        field<&GameApp::time_attack_kbn>(named("time_attack_kbn", notSaved())),
        field<&GameApp::first_mess_kbn>(named("first_mess_kbn", notSaved())),
        field<&GameApp::save_ok>(named("save_ok", notSaved())),
        field<&GameApp::resumed>(named("resumed", notSaved())),
        field<&GameApp::tuti_time1>(named("tuti_time1", notSaved())),
        field<&GameApp::tuti_time2>(named("tuti_time2", notSaved())),
        field<&GameApp::ending_kbn>(named("ending_kbn", notSaved())),
        field<&GameApp::next_time_attack_kbn>(named("next_time_attack_kbn", notSaved())),
    };
}

std::string makeKey(const Row& row, int i) {
    std::string key = "key_";
    key += row.name;
    // Only arrays carry an index: goald gives key_goald, entry 3 of hp_lv gives key_hp_lv_3. The
    // names are part of the saved data, and some, such as key_end_time, are also spelled out
    // elsewhere, so renaming a row cuts it off from its stored value.
    if (row.count > 1) {
        key += '_';
        key += std::to_string(i);
    }
    return key;
}

}  // namespace

const std::vector<Row>& rows() {
    // Built on the first call and constant from then on, so references to rows and their keys stay
    // valid while the program runs.
    static const std::vector<Row> all = [] {
        std::vector<Row> made = makeRows();
        // A save writes every key: each is made once here instead of at every save.
        for (Row& row : made)
            for (int i = 0; i < row.count; ++i) row.keys.push_back(makeKey(row, i));
        return made;
    }();
    return all;
}

std::string keyOf(const Row& row, int i) {
    // An index outside the prepared keys, or a row that did not come from rows(), gets its key
    // built on the spot.
    if (i >= 0 && static_cast<std::size_t>(i) < row.keys.size()) return row.keys[static_cast<std::size_t>(i)];
    return makeKey(row, i);
}

void write(engine::Store& store, const Row& row, int i, const Value& v) {
    const bool made = i >= 0 && static_cast<std::size_t>(i) < row.keys.size();
    // A named local, so that the reference below has something to refer to for the whole function;
    // with a prepared key it stays empty and no key is copied.
    const std::string built = made ? std::string() : makeKey(row, i);
    const std::string& key = made ? row.keys[static_cast<std::size_t>(i)] : built;
    const auto* integer = std::get_if<std::int64_t>(&v);
    const double real = integer != nullptr ? static_cast<double>(*integer) : std::get<double>(v);
    // The row decides the stored type, not the value passed in: goald arrives as an integer and is
    // still stored as a double.
    switch (row.stored) {
        case Stored::integer:
            // The integer itself is stored where there is one. By way of real, 9007199254740993
            // would become 9007199254740992.
            store.setInteger(key, integer != nullptr ? *integer : static_cast<std::int64_t>(real));
            break;
        case Stored::real:
            store.setDouble(key, real);
            break;
        case Stored::single:
            store.setFloat(key, static_cast<float>(real));
            break;
        case Stored::notSaved:
            break;
    }
}

}  // namespace record_table
