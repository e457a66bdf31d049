// The dialogue pages after each defeat, as the next demon lord speaks them.

#include "maou/defeat_dialogue.hpp"

#include <vector>

namespace {

using defeat_dialogue::Page;

// Every text keeps its one blank on each side; "" is an empty line and " " a single blank.
const std::vector<Page> kPages[] = {
    {{" 呵呵呵・・・ ", " 打倒了魔王 ", ""},
     {" 但是之前说过 ", " 这个魔王只不过是 ", " 一个下级魔王而已 "},
     {" 你还没见识过魔王 ", " 真正的力量 ", ""},
     {" -游戏模式解除- ", " 下一个画面左上的按钮 ", " 还有时间就可以进行攻击 "}},
    {{" 没想到居然有打倒 ", " 魔王的力量 ", " 那么好吧 "},
     {" 你们的对手是我 ", " 你们这些人类 ", " 我们就战场见吧 "}},
    {{" 人类到底能有 ", " 多大的力量 ", " "},
     {" 好久没用全力了 ", " 那么这回就动真格吧 ", " 让你们见识一下 "}},
    {{" 真是该死的人类 ", " 还想匹敌我的力量 ", " "}, {" 就用我的力量 ", " 把你们所有人 ", " 送到海底吧 "}},
    {{" 看来 ", " 比我预想的 ", " 还要强大呢 "},
     {" 但是也到此为止了 ", " 我的暗之力 ", " 会让你们的生命消逝 "}},
    {{" 愚蠢的人类 ", " 还有能力面对我 ", " "}, {" 可笑 ", " 那么我就使出全力 ", " 陪你们玩玩吧 "}},
    {{" 别让我无聊的睡着啊 ", " 你们重复的犯错 ", " 前进只有死路一条 "},
     {" 你们走着原来的老路 ", " 这是走不通的 ", ""}},
    {{" 人类啊 ", " 好不容易走到这里 ", " "}, {" 你们和我 ", " 谁会留下来呢 ", " 看人品吧 "}},
    {},
};
constexpr int kLords = static_cast<int>(std::size(kPages));

}  // namespace

const Page* defeat_dialogue::page(int beaten, int page) {
    if (beaten < 0 || beaten >= kLords || page < 1) return nullptr;
    const auto& pages = kPages[beaten];
    if (page > static_cast<int>(pages.size())) return nullptr;
    return &pages[static_cast<std::size_t>(page - 1)];
}

int defeat_dialogue::finalPage(int beaten) {
    if (beaten < 0 || beaten >= kLords) return 1;
    return static_cast<int>(kPages[beaten].size()) + 1;
}
