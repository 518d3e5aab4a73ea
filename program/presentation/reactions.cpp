#include "presentation/reactions.h"

#include <cstring>

#include "reaction_data.inc"

namespace pemi {
namespace {

struct Word {
    const char *big5;  // the word
    int first;          // index of number 1 (0 where numbers map one by one below)
    int count;          // numbers 1..count are valid
};

// The words in Big5 (content/tables/reactions.tsv, shared with the content
// checks): Ａ ＮＥ ＢＡ 樂 喜 基本 基 睡 哀 驚 怒 呆 終 頂.
const Word kWords[] = {PEMI_REACTION_WORDS};

// The number at the end of a name in one of its three forms; -1 when the
// tail is not one.
int TailNumber(std::string_view tail) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (tail.size() == 2 && digit(tail[0]) && digit(tail[1])) return (tail[0] - '0') * 10 + (tail[1] - '0');
    if (tail.size() == 1 && digit(tail[0])) return tail[0] - '0';
    if (tail.size() == 2 && static_cast<unsigned char>(tail[0]) == 0xA2) {
        unsigned char t = static_cast<unsigned char>(tail[1]);
        if (t >= 0xAF && t <= 0xB8) return t - 0xAF;  // ０-９
    }
    return -1;
}

}  // namespace

int ReactionIndex(std::string_view name) {
    if (name.empty()) return -1;
    for (const Word &w : kWords) {
        const size_t len = std::strlen(w.big5);
        if (name.size() <= len || name.substr(0, len) != w.big5) continue;
        const int n = TailNumber(name.substr(len));
        if (n >= 1 && n <= w.count) return w.first + n - 1;
    }
    return -1;
}

}  // namespace pemi
