#include "presentation/reactions.h"

#include <cstring>

namespace pemi {
namespace {

struct Word {
    const char *big5;  // the word
    int first;          // index of number 1 (0 where numbers map one by one below)
    int count;          // numbers 1..count are valid
};

// Words in Big5: Ａ ＮＥ ＢＡ 樂 喜 基本 基 睡 哀 驚 怒 呆 終 頂.
const Word kWords[] = {
    {"\xA2\xCF", 1, 2},               // Ａ01 Ａ02
    {"\xA2\xDC\xA2\xD3", 3, 1},       // ＮＥ01
    {"\xA2\xD0\xA2\xCF", 4, 2},       // ＢＡ01 ＢＡ02
    {"\xBC\xD6", 6, 2},               // 樂01 樂02
    {"\xB3\xDF", 8, 3},               // 喜01-03
    {"\xB0\xF2\xA5\xBB", 11, 7},      // 基本01-07
    {"\xB0\xF2", 11, 7},              // 基01-07
    {"\xBA\xCE", 3, 1},               // 睡01
    {"\xAB\x73", 31, 1},              // 哀01
    {"\xC5\xE5", 18, 4},              // 驚01-04
    {"\xAB\xE3", 22, 5},              // 怒01-05
    {"\xA7\x62", 27, 4},              // 呆01-04
    {"\xB2\xD7", 32, 2},              // 終01 終02
    {"\xB3\xBB", 34, 2},              // 頂01 頂02
};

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
