// The menu-bar captions.

#include "data/menus_table.hpp"

// One caption per button; the blanks around each are part of the string.
const std::array<std::string, tables::kMenuCount> menu_str = {" LV ",   " 技能 ", " 道具 ",
                                                              " 状态 ", " 图鉴 ", " 其他 "};
