// The item picture rule: a picture number names a sheet and a cell of it.

#include "menus/item_pictures.hpp"

#include <algorithm>

#include "data/items_table.hpp"

namespace {

// Turns a picture number into a sheet name and a rectangle on it; the item versions first look the
// number up in item_file_no.
constexpr int kFirstSheetFrom = 1000;
constexpr int kFirstSheetTo = 1999;
constexpr int kCellsPerSheet = 1000;
constexpr int kColumns = 16;

int fileNoOf(int i) {
    // An index outside the table takes the first or last item's picture instead of reading past
    // the end.
    return item_file_no[static_cast<std::size_t>(std::clamp(i, 0, tables::kItemCount - 1))];
}

}  // namespace

std::string item_pictures::sheet(int fileNo) {
    return fileNo >= kFirstSheetFrom && fileNo <= kFirstSheetTo ? "icon_set.png" : "icon_set2.png";
}

engine::Rect item_pictures::cell(int fileNo) {
    const int m = fileNo % kCellsPerSheet;
    // Number 1035 is cell 35: column 3, row 2, so the rectangle starts at 72, 48.
    const int column = m % kColumns;
    const int row = m / kColumns;
    return {kCell * static_cast<float>(column), kCell * static_cast<float>(row), kCell, kCell};
}

std::string item_pictures::sheetOfItem(int i) {
    return sheet(fileNoOf(i));
}

engine::Rect item_pictures::cellOfItem(int i) {
    return cell(fileNoOf(i));
}
