#include "presentation/expression_table.h"

namespace pemi {
namespace {

using K = ExpressionKind;

const ExpressionInfo kTable[66] = {
    {"Pemi_s01", K::Hidden},
    {"Pemi_c01", K::Expression}, {"Pemi_c02", K::Expression}, {"Pemi_n01", K::Expression},
    {"Pemi_b01", K::Expression}, {"Pemi_b02", K::Expression}, {"Pemi_r01", K::Expression},
    {"Pemi_r02", K::Expression}, {"Pemi_y01", K::Expression}, {"Pemi_y02", K::Expression},
    {"Pemi_y03", K::Expression}, {"Pemi_s01", K::Expression}, {"Pemi_s02", K::Expression},
    {"Pemi_s03", K::Expression}, {"Pemi_s04", K::Expression}, {"Pemi_s05", K::Expression},
    {"Pemi_s06", K::Expression}, {"Pemi_s07", K::Expression}, {"Pemi_o01", K::Expression},
    {"Pemi_o02", K::Expression}, {"Pemi_o03", K::Expression}, {"Pemi_o04", K::Expression},
    {"Pemi_d01", K::Expression}, {"Pemi_d02", K::Expression}, {"Pemi_d03", K::Expression},
    {"Pemi_d04", K::Expression}, {"Pemi_d05", K::Expression}, {"Pemi_a01", K::Expression},
    {"Pemi_a02", K::Expression}, {"Pemi_a03", K::Expression}, {"Pemi_a04", K::Expression},
    {"Pemi_k01", K::Expression}, {"Pemi_e01", K::Expression}, {"Pemi_e02", K::Expression},
    {"Pemi_t01", K::Expression}, {"Pemi_t02", K::Expression},
    // 36-46: gestures
    {"Pemi_s01b", K::GestureLong}, {"Pemi_s02b", K::GestureLong}, {"Pemi_s03b", K::GestureSlowShort},
    {"Pemi_s04b", K::GestureLong}, {"Pemi_s06b", K::GestureSlowShort}, {"Pemi_s07b", K::GestureLong},
    {"Pemi_a01b", K::GestureLong}, {"Pemi_a02b", K::GestureLong}, {"Pemi_c01b", K::GestureSlowShort},
    {"Pemi_c02b", K::GestureLong}, {"Pemi_b01b", K::GestureLong},
    // 47-65: blinks
    {"Pemi_b01e", K::Blink}, {"Pemi_k01e", K::Blink}, {"Pemi_r01e", K::Blink}, {"Pemi_r02e", K::Blink},
    {"Pemi_y03e", K::Blink}, {"Pemi_s01e", K::Blink}, {"Pemi_s02e", K::Blink}, {"Pemi_s03e", K::Blink},
    {"Pemi_s04e", K::Blink}, {"Pemi_s06e", K::Blink}, {"Pemi_s07e", K::Blink}, {"Pemi_o01e", K::Blink},
    {"Pemi_o02e", K::Blink}, {"Pemi_o03e", K::Blink}, {"Pemi_o04e", K::Blink}, {"Pemi_d02e", K::Blink},
    {"Pemi_a01e", K::Blink}, {"Pemi_a01f", K::Blink}, {"Pemi_d01e", K::Blink},
};

const ExpressionInfo kNone = {nullptr, K::None};

// (expression, gesture) in the order they are tried.
const int kGestures[][2] = {{11, 36}, {12, 37}, {13, 38}, {14, 39}, {16, 40}, {17, 41},
                            {27, 42}, {28, 43}, {1, 44},   {2, 45},   {4, 46}};
// (expression or gesture, blink); the first pair whose left side is on show
// wins, so 27 always blinks with 63 and 64 is never chosen.
const int kBlinks[][2] = {{4, 47},  {31, 48}, {6, 49},  {7, 50},  {10, 51}, {11, 52}, {12, 53},
                          {13, 54}, {14, 55}, {16, 56}, {17, 57}, {18, 58}, {19, 59}, {20, 60},
                          {21, 61}, {23, 62}, {27, 63}, {26, 65}, {36, 52}, {37, 53}, {38, 54},
                          {39, 55}, {40, 56}, {41, 57}, {42, 63}, {46, 47}};

}  // namespace

const ExpressionInfo &ExpressionAt(int index) {
    return index >= 0 && index < 66 ? kTable[index] : kNone;
}

std::string ExpressionPicture(int index) {
    const ExpressionInfo &e = ExpressionAt(index);
    return e.stem ? std::string("Bmps\\") + e.stem + ".bmp" : std::string();
}

int CellColumns(ExpressionKind kind) {
    switch (kind) {
        case K::GestureLong: return 3;
        case K::GestureShort:
        case K::GestureSlowShort:
        case K::Blink: return 2;
        default: return 1;
    }
}

std::vector<ExpressionFrame> FramesFor(ExpressionKind kind, bool has_previous, bool fast) {
    std::vector<ExpressionFrame> f;
    auto gesture = [&](std::initializer_list<int> columns) {
        for (int c : columns) f.push_back({0, 0, 60, 0, c, 0});
    };
    switch (kind) {
        case K::None: break;
        case K::Hidden: f.push_back({640, 0, 60, 0, 0, 0}); break;
        case K::Expression:
            if (!has_previous) f.push_back({0, 0, 60, 0, 0, 0});
            else if (fast) for (int e : {4, 1, 0}) f.push_back({0, 0, 60, 0, 0, e});
            else for (int e : {4, 3, 2, 1, 0}) f.push_back({0, 0, 60, 0, 0, e});
            break;
        case K::GestureShort: gesture({1, 1, 1, 0, 0}); break;
        case K::GestureLong: gesture({1, 1, 1, 2, 2, 2, 1, 1, 1, 0, 0}); break;
        case K::GestureSlowShort: gesture({1, 1, 1, 1, 1, 1, 0, 0}); break;
        case K::Blink:
            f = {{0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0}, {640, 0, 0, 0, 1, 0}};
            break;
    }
    f.push_back({0, 0, 0, -1, 0, 0});
    return f;
}

int RestingExpression(int mood, int friendship) {
    static const int kTableByMood[3][3] = {{14, 27, 17}, {17, 11, 11}, {11, 12, 13}};
    const int m = mood < 0 ? 0 : mood == 0 ? 1 : 2;
    const int f = friendship < 0 ? 0 : friendship == 0 ? 1 : 2;
    return kTableByMood[m][f];
}

int GestureOf(int expression) {
    for (const auto &p : kGestures)
        if (p[0] == expression) return p[1];
    return -1;
}

int BlinkOf(int expression) {
    for (const auto &p : kBlinks)
        if (p[0] == expression) return p[1];
    return -1;
}

bool IsGesture(int index) { return index >= 36 && index <= 46; }
bool IsBlink(int index) { return index >= 47 && index <= 65; }

}  // namespace pemi
