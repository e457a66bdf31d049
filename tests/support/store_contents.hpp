#pragma once

// Everything a data folder's store holds, one key a line with its type, in a form that compares
// exactly (doubles in hexadecimal).

#include <cstdint>
#include <sstream>
#include <string>
#include <variant>

#include "engine/store.hpp"

namespace support {

inline std::string storeContents(const std::string& dataDir) {
    engine::Store store;
    store.open(dataDir);
    std::ostringstream out;
    out << std::hexfloat;
    for (const auto& [key, value] : store.values()) {
        out << key << '=';
        if (const auto* i = std::get_if<std::int64_t>(&value))
            out << 'i' << *i;
        else
            out << 'd' << std::get<double>(value);
        out << '\n';
    }
    return out.str();
}

}  // namespace support
