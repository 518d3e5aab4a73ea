// Her pictures: 66 animated full-room overlays.  Index 0 hides her; 1-35 are
// expressions (a dissolve from the previous one), 36-46 gestures (strips of
// 2 or 3 cells), 47-65 blink overlays (2 cells, eyes only).  Pictures are
// "Bmps\" + stem + ".bmp" in the picture banks.
#pragma once

#include <string>
#include <vector>

namespace pemi {

constexpr int kExpressionSlots = 100;
constexpr int kHiddenExpression = 0;

enum class ExpressionKind { None, Hidden, Expression, GestureShort, GestureLong, GestureSlowShort, Blink };

struct ExpressionFrame {
    int x, y, depth, row, column, effect;  // row -1 ends the list
};

struct ExpressionInfo {
    const char *stem;  // e.g. "Pemi_c01"; nullptr for 66-99
    ExpressionKind kind;
};

const ExpressionInfo &ExpressionAt(int index);
std::string ExpressionPicture(int index);  // "Bmps\Pemi_c01.bmp", empty for none
int CellColumns(ExpressionKind kind);
// The frames of a kind.  Expressions dissolve over 4,3,2,1,0 (fast: 4,1,0)
// when a previous expression picture exists, else show in one frame.
std::vector<ExpressionFrame> FramesFor(ExpressionKind kind, bool has_previous, bool fast);

// The resting expression by the signs of mood and friendship.
int RestingExpression(int mood, int friendship);
// The gesture of an expression (or of a gesture itself for blinks), -1: none.
int GestureOf(int expression);
int BlinkOf(int expression);

bool IsGesture(int index);  // 36-46
bool IsBlink(int index);    // 47-65

}  // namespace pemi
