#pragma once

// One string from many parts: the monkey's messages and script lines, built without the
// `"text" + std::to_string(n)` pattern that GCC 12 misreports as a bound overflow.

#include <sstream>
#include <string>

namespace monkey {

template <typename... Parts>
std::string text(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

}  // namespace monkey
