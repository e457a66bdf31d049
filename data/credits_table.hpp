#pragma once
// The eight credit entries of the two credit pages: who made the game and what it is made with.

#include <array>

namespace tables {

struct CreditEntry {
    const char* name;  // first line of a row
    const char* link;  // second line: where the project lives
};

inline constexpr int kCreditCount = 8;
inline constexpr int kCreditPages = 2;
inline constexpr int kCreditsPerPage = 5;  // the first page is full; the second holds the last three

// Page p shows entries 5·p .. 5·p + 4, as far as there are entries.
inline constexpr std::array<CreditEntry, kCreditCount> credits = {{
    // The game itself, its pictures and its sounds (drawn and synthesised by tools/assetgen).
    {"Quorvane team", "程序・画面・声音"},
    {"SDL2", "https://www.libsdl.org"},
    {"SQLite", "https://www.sqlite.org"},
    {"nlohmann/json", "https://github.com/nlohmann/json"},
    // The labels' pixel font: the pack names none of its own, so the engine draws with GNU Unifont.
    {"GNU Unifont", "https://unifoundry.com/unifont/"},
    {"GoogleTest / Google Benchmark", "https://github.com/google"},
    {"CMake", "https://cmake.org"},
    {"GCC / Clang", "https://gcc.gnu.org  https://clang.llvm.org"},
}};

}  // namespace tables
