/*
 * Answers questions about her pictures from a generated table: what each index shows and its file,
 * how many cells a kind's strip has, the frames a kind plays, her resting expression, and which
 * gesture or blink goes with an expression. Lookups by index fall back to an empty entry, and pair
 * lookups to -1.
 */
#include "presentation/expression_table.h"

#include "expression_data.inc"

namespace pemi {
namespace {

using K = ExpressionKind;

// The table, its gesture and blink pairs: content/tables/expressions.tsv and
// expression_pairs.tsv (shared with the content checks).
const ExpressionInfo kTable[] = {PEMI_EXPRESSION_TABLE};
// The generated table must have exactly PEMI_EXPRESSION_COUNT entries, or the build fails.
static_assert(sizeof kTable / sizeof kTable[0] == PEMI_EXPRESSION_COUNT);

const ExpressionInfo kNone = {nullptr, K::None};

// (expression, gesture) in the order they are tried.
const int kGestures[][2] = {PEMI_GESTURE_PAIRS};
// (expression or gesture, blink); the first pair whose left side is on show
// wins, so 27 always blinks with 63 and 64 is never chosen.
const int kBlinks[][2] = {PEMI_BLINK_PAIRS};

}  // namespace

const ExpressionInfo &ExpressionAt(int index) {
    // Out-of-range indexes answer kNone, whose null stem makes ExpressionPicture return an empty
    // string.
    return index >= 0 && index < PEMI_EXPRESSION_COUNT ? kTable[index] : kNone;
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
        // The hidden frame sits at x 640, past the right edge of the 640-pixel room.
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
    // Every list ends with a row -1 frame, so None gives only that terminator.
    f.push_back({0, 0, 0, -1, 0, 0});
    return f;
}

int RestingExpression(int mood, int friendship) {
    static const int kTableByMood[3][3] = {{14, 27, 17}, {17, 11, 11}, {11, 12, 13}};
    // Signs map to 0, 1, 2: mood 5 with friendship -2 picks row 2, column 0, so 11.
    const int m = mood < 0 ? 0 : mood == 0 ? 1 : 2;
    const int f = friendship < 0 ? 0 : friendship == 0 ? 1 : 2;
    return kTableByMood[m][f];
}

int GestureOf(int expression) {
    // The first pair with a matching left side wins; no match gives -1.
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
