#pragma once
// What the next demon lord says after a defeat: its pages, three lines each, and where they end.

#include <array>
#include <string_view>

namespace defeat_dialogue {

using Page = std::array<std::string_view, 3>;

// The page `page` (1 first) said after demon lord `beaten` (maou_kbn 0..8) fell; null on the
// final page, and past it, where the dialogue ends and the game moves on.
const Page* page(int beaten, int page);
// The number of the final page after demon lord `beaten`: 5 after the first, 3 after the next
// seven, 1 after the last (which says nothing).
int finalPage(int beaten);

}  // namespace defeat_dialogue
