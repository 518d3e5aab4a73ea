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
// 200 pixels and that character is one of 。、？！ or the wide space (closing
// marks right after it stay on the line: "。」"), or once it is wider than 450
// pixels.  The 450-pixel break follows the rules of Chinese typesetting (see
// MayBreakBetween): when the break may not fall after the character that
// crossed the width, a closing mark is pulled up onto the line (push-in) or
// characters go down to the next line (push-out); a line that has no allowed
// break at all (one long ASCII word) is cut where it crossed.  With more than
// one line `text` gets CR LF breaks and `size` the block size.  True when
// there is more than one line.
bool WrapText(std::string &text, TextSize &size, const TextMeasurer &m, int hard_width = 450);

// A text shown beside her line (the item of a reminder) in a field `width`
// pixels wide: its own line breaks kept, each line wrapped as WrapText does
// with `width` for the 450 pixels (and for the 200 when narrower), CR LF
// between lines, at most kMaxBalloonLines lines (the rest is cut).
std::string WrapToWidth(std::string_view text, int width, const TextMeasurer &m);

// Whether a line may end between two characters: never before a closing mark
// (，。、；：？！）」』… the wide space, and their kin), never after an
// opening bracket (（「『 and their kin), never inside a run of ASCII
// non-space characters (a word, a number, an address), never inside a number
// nor between a number and the character after it ("七點", "7月").
bool MayBreakBetween(std::string_view before, std::string_view after);

// The layout of a balloon's line: whether it needs the multi-line field, the
// text with its breaks and the size of the block.
struct BalloonLayout {
    bool multiLine = false;
    std::string text;
    TextSize size;
};
BalloonLayout LayoutBalloonText(std::string_view text, const TextMeasurer &m);

// How a balloon grows to hold a block: the balloon grows by the whole
// missing width and height (half on each side), the field (balloon client
// coordinates) grows right and down by the same, and the controls under the
// top of the field move down by the whole missing height and right by half
// the missing width, so nothing comes to lie under the grown text and the
// answers stay centred.  Without anything missing, nothing changes.  With a
// parent rectangle the grown balloon is centred over it.
struct BalloonGrowth {
    Rect balloon;
    Rect field;
    int shiftX = 0, shiftY = 0;
    int fieldTop = 0;  // the field's top before growing
    bool grown = false;
    // Where another control of the balloon goes (client coordinates).
    Rect Moved(const Rect &control) const {
        return control.Offset(shiftX, control.top >= fieldTop ? shiftY : 0);
    }
};
BalloonGrowth PlanBalloonGrowth(const Rect &balloon, const Rect &field, TextSize block,
                                const std::optional<Rect> &parent);

// Where the lines of a text field are drawn: the field's height is divided
// into equal bands, one per line (truncating), each line horizontally
// centred at the top of its band; `widths` are the lines' widths.
std::vector<Rect> BalloonLineRects(const Rect &field, const std::vector<int> &widths, int text_height);

// The part of a text drawn from x that lies whole inside [left, right):
// characters cut by either edge are left out, never drawn in part.  `x` of
// the result is where its first character is drawn.
struct TextRun {
    int x = 0;
    std::string text;
};
TextRun WholeCharactersWithin(std::string_view text, int x, int left, int right, const TextMeasurer &m);

// The lines of the multi-line field: cut at every CR and LF (empty lines
// vanish), at most ten kept.
std::vector<std::string> SplitBalloonLines(std::string_view text);

// The scene panel's three lines (460 usable pixels): cut at CR LF, else at
// "↓", else by width.
std::vector<std::string> CutPanelLines(std::string_view text, const TextMeasurer &m);

}  // namespace pemi
