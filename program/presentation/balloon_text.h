// Fitting a line into a balloon: measure it in the balloon face, break it
// (at break marks written in the text, or after punctuation once a line has
// grown wide), grow the text field and the balloon half on each side, and
// cut scene texts into the three lines of the scene panel.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pemi/fonts.h"
#include "presentation/geometry.h"

namespace pemi {

constexpr size_t kMaxBalloonLines = 10;
constexpr size_t kMaxBalloonTextBytes = 4000;

// Explicit breaks: every "↓", CR LF, lone CR and lone LF becomes one LF.
// With more than one line, `text` becomes the broken copy and `size` the
// block size (widest line, lines x line height); otherwise both stay.
bool BreakAtMarks(std::string &text, TextSize &size, const TextMeasurer &m);

// Automatic breaks: a line ends after a character once it is wider than
// 200 pixels and that character is one of 。、？！ or the wide space, or once
// it is wider than 450 pixels.  With more than one line `text` gets CR LF
// breaks and `size` the block size.  True when there is more than one line.
bool WrapText(std::string &text, TextSize &size, const TextMeasurer &m);

// The layout of a balloon's line: whether it needs the multi-line field, the
// text with its breaks and the size of the block.
struct BalloonLayout {
    bool multiLine = false;
    std::string text;
    TextSize size;
};
BalloonLayout LayoutBalloonText(std::string_view text, const TextMeasurer &m);

// How a balloon grows to hold a block: the balloon rectangle (screen), the
// field rectangle (balloon client coordinates) and how far the other
// controls move to keep their place on the screen.  Without anything
// missing, nothing changes.  With a parent rectangle the grown balloon is
// centred over it.
struct BalloonGrowth {
    Rect balloon;
    Rect field;
    int shiftX = 0, shiftY = 0;
    bool grown = false;
};
BalloonGrowth PlanBalloonGrowth(const Rect &balloon, const Rect &field, TextSize block,
                                const std::optional<Rect> &parent);

// The lines of the multi-line field: cut at every CR and LF (empty lines
// vanish), at most ten kept.
std::vector<std::string> SplitBalloonLines(std::string_view text);

// The scene panel's three lines (460 usable pixels): cut at CR LF, else at
// "↓", else by width.
std::vector<std::string> CutPanelLines(std::string_view text, const TextMeasurer &m);

}  // namespace pemi
