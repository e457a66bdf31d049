// Export and import of the saved game: the record table says which keys exist and of what type,
// and the load's own range rules decide which values are good.

#include "app/save_transfer.hpp"

#include <cmath>
#include <ctime>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/record_table.hpp"
#include "app/stored_entry.hpp"
#include "data/units_table.hpp"

namespace save_transfer {

namespace {

using record_table::Row;
using record_table::Stored;
using Value = engine::Store::Value;

constexpr const char* kGame = "quorvane";
// The row whose value decides the demon lord's full health, the bound of the lord's health.
constexpr std::string_view kLordRow = "maou_kbn";

// The first-battle flag: saved where the first battle starts, read at launch, 0 or 1.
const Row& firstBattleRow() {
    static const Row row{.name = "init_kbn",
                         .stored = Stored::integer,
                         .clamp = record_table::Clamp::nearestBound,
                         .lo = 0,
                         .hi = 1};
    return row;
}

struct Entry {
    const Row* row;
    int index;
    std::string key;
};

// Every key of the saved game, in the order the game saves them.
const std::vector<Entry>& knownEntries() {
    static const std::vector<Entry> all = [] {
        std::vector<Entry> out{{&firstBattleRow(), 0, record_table::keyOf(firstBattleRow(), 0)}};
        record_table::forEachEntry([](const Row& row) { return row.stored != Stored::notSaved; },
                                   [&](const Row& row, int i) {
                                       out.push_back({&row, i, record_table::keyOf(row, i)});
                                   });
        return out;
    }();
    return all;
}

const Row& lordRow() {
    for (const auto& row : record_table::rows())
        if (row.name == kLordRow) return row;
    return firstBattleRow();  // never: the record has its lord
}

const Entry* findEntry(const std::string& key) {
    for (const auto& entry : knownEntries())
        if (entry.key == key) return &entry;
    return nullptr;
}

bool isInteger(const Row& row) {
    return row.stored == Stored::integer;
}

const char* typeName(const Row& row) {
    return isInteger(row) ? "integer" : "real";
}

// The value in the row's stored type.
Value asStored(const Row& row, const Value& v) {
    const auto* i = std::get_if<std::int64_t>(&v);
    if (isInteger(row)) return i != nullptr ? *i : static_cast<std::int64_t>(std::get<double>(v));
    return i != nullptr ? static_cast<double>(*i) : std::get<double>(v);
}

double asDouble(const Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return std::get<double>(v);
}

std::int64_t lordHpMax(std::int64_t lord) {
    return maou_hp_max_kihon[static_cast<std::size_t>(lord)];
}

// While it lives, standard error goes nowhere: the import reports a bad value in its own words.
class QuietErrors {
  public:
    QuietErrors() : saved_(std::cerr.rdbuf(sink_.rdbuf())) {}
    ~QuietErrors() { std::cerr.rdbuf(saved_); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

  private:
    std::ostringstream sink_;
    std::streambuf* saved_;
};

// What the load keeps of `v` as the entry's value, read back from a store that holds only it.
Value loaded(const Entry& entry, const Value& v, std::int64_t lord) {
    engine::Store scratch;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        scratch.setInteger(entry.key, *i);
    else
        scratch.setDouble(entry.key, std::get<double>(v));
    QuietErrors quiet;
    return asStored(*entry.row,
                    stored_entry::read(scratch, *entry.row, entry.index, lordHpMax(lord)).value_or(v));
}

// The value as the game holds it before any range: whole coins and health, a volume as a float.
double unbounded(const Row& row, const Value& v) {
    using record_table::Clamp;
    const double d = asDouble(v);
    switch (row.clamp) {
        case Clamp::truncated:
        case Clamp::lordHp:
            return std::trunc(d);
        case Clamp::single:
            return static_cast<double>(static_cast<float>(d));
        default:
            return d;
    }
}

// A JSON integer that fits in 64 signed bits (the parser keeps a non-negative one unsigned).
std::optional<std::int64_t> wholeNumber(const nlohmann::json& number) {
    if (!number.is_number_integer()) return std::nullopt;
    if (number.is_number_unsigned() &&
        number.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return number.get<std::int64_t>();
}

std::string utcTime(std::int64_t t) {
    const auto seconds = static_cast<std::time_t>(t);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// A key as JSON text for a message. A stored key need not be UTF-8 (the store takes any bytes):
// what is not comes out as U+FFFD rather than stopping the export.
std::string quoted(const std::string& key) {
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string numberText(const Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    return nlohmann::json(std::get<double>(v)).dump();
}

// Pieces joined one by one (a chain of + trips GCC's overflow warnings).
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const auto part : parts) out += part;
    return out;
}

}  // namespace

std::string exportDocument(const engine::Store& store, std::int64_t now) {
    std::string out = "{\n  \"game\": \"";
    out += kGame;
    out += "\",\n  \"version\": ";
    out += std::to_string(kVersion);
    out += ",\n  \"exported\": \"";
    out += utcTime(now);
    out += "\",\n  \"keys\": [";
    std::int64_t lord = 0;
    std::set<std::string> exported;
    for (const auto& entry : knownEntries()) {
        if (!store.has(entry.key)) continue;
        const auto kept = stored_entry::read(store, *entry.row, entry.index, lordHpMax(lord));
        const Value value = asStored(*entry.row, kept.value_or(store.values().at(entry.key)));
        if (entry.row == &lordRow()) lord = std::get<std::int64_t>(value);
        const nlohmann::json line = {{"key", entry.key},
                                     {"type", typeName(*entry.row)},
                                     {"value", std::holds_alternative<std::int64_t>(value)
                                                   ? nlohmann::json(std::get<std::int64_t>(value))
                                                   : nlohmann::json(std::get<double>(value))}};
        out += exported.empty() ? "\n    " : ",\n    ";
        out += line.dump();
        exported.insert(entry.key);
    }
    out += exported.empty() ? "]\n}\n" : "\n  ]\n}\n";
    std::vector<std::string> unknown;
    for (const auto& [key, value] : store.values())
        if (exported.count(key) == 0) unknown.push_back(key);
    if (!unknown.empty()) {
        std::string names;
        for (const auto& key : unknown) {
            if (!names.empty()) names += ", ";
            names += quoted(key);
        }
        std::cerr << "quorvane: left out " << unknown.size()
                  << " stored key(s) the game does not know: " << names << '\n';
    }
    return out;
}

Checked checkDocument(const std::string& text) {
    Checked result;
    auto refuse = [&](std::string why) {
        result.values.clear();
        result.error = std::move(why);
        return result;
    };
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return refuse("the file is not JSON");
    if (!doc.is_object()) return refuse("the file is not a JSON object");
    if (!doc.contains("game") || doc["game"] != kGame)
        return refuse("the file is not a saved game of quorvane");
    if (!doc.contains("version") || !doc["version"].is_number_integer())
        return refuse("the file has no format version");
    if (doc["version"] != kVersion)
        return refuse(joined({"format version ", doc["version"].dump(), " is not one this game reads (",
                              std::to_string(kVersion), ")"}));
    if (!doc.contains("keys") || !doc["keys"].is_array()) return refuse("the file has no list of keys");

    const nlohmann::json& keys = doc["keys"];
    // The demon lord's full health bounds the lord's health, whichever comes first in the file.
    std::int64_t lord = 0;
    const Entry& lordEntry = *findEntry(record_table::keyOf(lordRow(), 0));
    for (const auto& item : keys)
        if (item.is_object() && item.value("key", nlohmann::json()) == lordEntry.key &&
            item.contains("value"))
            if (const auto value = wholeNumber(item["value"]))
                lord = std::get<std::int64_t>(loaded(lordEntry, *value, 0));

    for (std::size_t n = 0; n < keys.size(); ++n) {
        const nlohmann::json& item = keys[n];
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string())
            return refuse(joined({"entry ", std::to_string(n + 1), " of the keys has no \"key\""}));
        const std::string key = item["key"].get<std::string>();
        const Entry* entry = findEntry(key);
        if (entry == nullptr) return refuse(joined({quoted(key), " is not a key of the saved game"}));
        if (result.values.count(key) != 0) return refuse(joined({key, " appears more than once"}));
        const Row& row = *entry->row;
        if (!item.contains("type") || item["type"] != typeName(row))
            return refuse(joined({key, " must be of type \"", typeName(row), "\""}));
        if (!item.contains("value") || !item["value"].is_number())
            return refuse(joined({key, " has no number for its value"}));
        const nlohmann::json& number = item["value"];
        Value value;
        if (isInteger(row)) {
            const auto whole = wholeNumber(number);
            if (!whole)
                return refuse(joined({key, " = ", number.dump(), " is not a whole number of 64 bits"}));
            value = *whole;
        } else {
            value = number.get<double>();
        }
        const Value kept = loaded(*entry, value, lord);
        const bool inRange = isInteger(row) ? std::get<std::int64_t>(kept) == std::get<std::int64_t>(value)
                                            : asDouble(kept) == unbounded(row, value);
        if (!inRange)
            return refuse(joined({key, " = ", number.dump(), " is out of range (the game would read it as ",
                                  numberText(kept), ")"}));
        result.values[key] = kept;
    }
    return result;
}

}  // namespace save_transfer
