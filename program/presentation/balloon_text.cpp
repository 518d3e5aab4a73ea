/*
 * Lays out balloon text in the double-byte encoding that CharLength steps through, measuring
 * pixels with a TextMeasurer. LayoutBalloonText is the entry point: text with a CR, LF or
 * down-arrow mark is split only there by BreakAtMarks, and a single line wider than 400 pixels is
 * wrapped by WrapText, whose breaks follow MayBreakBetween and the character classes unless no
 * allowed break is left. The remaining functions place the result: they grow the balloon to fit,
 * give one rectangle per line, clip a line to a horizontal range and split text into balloon or
 * panel lines.
 */
#include "presentation/balloon_text.h"

#include <algorithm>

#include "pemi/big5.h"

namespace pemi {
namespace {

constexpr std::string_view kDownArrow = "\xA1\xF5";  // ↓

bool IsArrowAt(std::string_view t, size_t i) { return t.substr(i, 2) == kDownArrow; }

bool OneOf(std::string_view ch, std::initializer_list<std::string_view> set) {
    for (auto s : set)
        if (ch == s) return true;
    return false;
}

// 。、？！ and the texts' wide space: a line past 200 pixels may end after them.
bool InBreakSet(std::string_view ch) { return OneOf(ch, {"\xA1\x43", "\xA1\x42", "\xA1\x48", "\xA1\x49", "\x81\x40"}); }

// Marks that never begin a line: ，。、；：？！ ．‧… ）」』》〉】〕｝ ’” the small
// forms ﹐﹑﹒﹔︰﹖﹗﹚﹞, both wide spaces, and their ASCII kin.
bool ClosingMark(std::string_view ch) {
    if (ch.size() == 1) return OneOf(ch, {",", ".", ";", ":", "?", "!", ")", "]", "}"});
    return OneOf(ch, {"\xA1\x41", "\xA1\x43", "\xA1\x42", "\xA1\x46", "\xA1\x47", "\xA1\x48", "\xA1\x49",
                      "\xA1\x44", "\xA1\x45", "\xA1\x4B", "\xA1\x5E", "\xA1\x76", "\xA1\x7A", "\xA1\x6E",
                      "\xA1\x72", "\xA1\x6A", "\xA1\x66", "\xA1\x62", "\xA1\xA6", "\xA1\xA8", "\xA1\x4D",
                      "\xA1\x4E", "\xA1\x4F", "\xA1\x51", "\xA1\x4A", "\xA1\x53", "\xA1\x54", "\xA1\x7E",
                      "\xA1\xA4", "\xA1\x40", "\x81\x40"});
}

// Brackets that never end a line: （「『《〈【〔｛ ‘“ ﹙﹝ and ( [ {.
bool OpeningMark(std::string_view ch) {
    if (ch.size() == 1) return OneOf(ch, {"(", "[", "{"});
    return OneOf(ch, {"\xA1\x5D", "\xA1\x75", "\xA1\x79", "\xA1\x6D", "\xA1\x71", "\xA1\x69", "\xA1\x65",
                      "\xA1\x61", "\xA1\xA5", "\xA1\xA7", "\xA1\x7D", "\xA1\xA3"});
}

// Digits of a number: 0-9, ０-９ and the Chinese numerals
// 零一二三四五六七八九十百千萬兩.
bool Digit(std::string_view ch) {
    if (ch.size() == 1) return ch[0] >= '0' && ch[0] <= '9';
    const auto lead = static_cast<unsigned char>(ch[0]), trail = static_cast<unsigned char>(ch[1]);
    if (lead == 0xA2 && trail >= 0xAF && trail <= 0xB8) return true;
    return OneOf(ch, {"\xB9\x73", "\xA4\x40", "\xA4\x47", "\xA4\x54", "\xA5\x7C", "\xA4\xAD", "\xA4\xBB",
                      "\xA4\x43", "\xA4\x4B", "\xA4\x45", "\xA4\x51", "\xA6\xCA", "\xA4\x64", "\xB8\x55",
                      "\xA8\xE2"});
}

bool AsciiWordCharacter(std::string_view ch) {
    return ch.size() == 1 && static_cast<unsigned char>(ch[0]) > ' ' && static_cast<unsigned char>(ch[0]) < 0x7F;
}

// Every line gets the measured height plus 2 pixels, so three lines of height 12 make a block 42
// pixels tall.
int LineHeight(std::string_view sample, const TextMeasurer &m) { return m.Measure(sample).height + 2; }

bool HasBreakMark(std::string_view t) {
    // Stepping by CharLength tests only bytes that begin a character, so a trail byte is never
    // taken for CR, LF or the mark.
    for (size_t i = 0; i < t.size();) {
        if (t[i] == '\r' || t[i] == '\n' || IsArrowAt(t, i)) return true;
        i += CharLength(t, i);
    }
    return false;
}

}  // namespace

// Each break mark becomes one LF, then every line is measured for the widest; with only one line
// the text and size stay as they were and false is returned.
bool BreakAtMarks(std::string &text, TextSize &size, const TextMeasurer &m) {
    std::string copy;
    copy.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\r') {
            copy += '\n';
            // CR LF is one break and so is a lone CR, so "a\r\nb" gives two lines; a mark at the
            // very end still counts an empty last line.
            i += (i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        } else if (text[i] == '\n') {
            copy += '\n';
            ++i;
        } else if (IsArrowAt(text, i)) {
            copy += '\n';
            i += 2;
        } else {
            size_t n = CharLength(text, i);
            copy.append(text, i, n);
            i += n;
        }
    }
    int widest = 0, lines = 0;
    size_t start = 0;
    while (true) {
        size_t lf = copy.find('\n', start);
        std::string_view line = std::string_view(copy).substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        widest = std::max(widest, m.Measure(line).width);
        ++lines;
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    if (lines <= 1) return false;
    text = std::move(copy);
    size = {widest, lines * LineHeight(text, m)};
    return true;
}

bool MayBreakBetween(std::string_view before, std::string_view after) {
    // The checks run in order: a closing mark after, or an opening bracket before, forbids a break
    // outright; after that, ASCII runs and numbers stay together.
    if (ClosingMark(after) || OpeningMark(before)) return false;
    if (AsciiWordCharacter(before) && AsciiWordCharacter(after)) return false;
    // A number keeps its digits and the character after it (its unit).
    if (Digit(before) && (Digit(after) || after.size() == 2)) return false;
    return true;
}

// Grows each line one character at a time. Past the soft width it breaks only just after a
// break-set character, and it takes a forced break only once it passes hard_width. With soft 200
// and hard 450, a line that measures 230 at a full stop breaks after it, and a line with no such
// mark runs on past 450.
bool WrapText(std::string &text, TextSize &size, const TextMeasurer &m, int hard_width) {
    // A hard width below 200 lowers the soft width too, so any overflow then either ends at a
    // break-set character or is forced.
    const int soft_width = std::min(200, hard_width);
    // Where each character starts (a double-byte character as one), and
    // one more entry for the end.
    std::vector<size_t> at;
    for (size_t i = 0; i < text.size(); i += CharLength(text, i)) at.push_back(i);
    const size_t n = at.size();
    at.push_back(text.size());
    auto ch = [&](size_t k) { return std::string_view(text).substr(at[k], at[k + 1] - at[k]); };
    auto span = [&](size_t from, size_t to) { return std::string_view(text).substr(at[from], at[to] - at[from]); };
    auto mayBreakAt = [&](size_t b) { return b >= n || MayBreakBetween(ch(b - 1), ch(b)); };

    // The break of a line from `start` that crossed 450 pixels with the
    // character before `b`: there, else one closing mark pulled up, else the
    // nearest allowed break further back, else (nothing allowed) there.
    auto forcedBreak = [&](size_t start, size_t b) {
        if (mayBreakAt(b)) return b;
        if (ClosingMark(ch(b)) && mayBreakAt(b + 1)) return b + 1;
        // j stays above start, so a forced break never leaves an empty line; with no allowed point
        // the cut falls at b, inside a word or number.
        for (size_t j = b - 1; j > start; --j)
            if (mayBreakAt(j)) return j;
        return b;
    };

    std::string out;
    int widest = 0, lines = 1;
    size_t start = 0;
    for (size_t k = 0; k < n; ++k) {
        // Never break after the last character: that would only add an empty line.
        if (k + 1 >= n) break;
        const int w = m.Measure(span(start, k + 1)).width;
        if (w <= soft_width) continue;
        size_t cut;
        // Every character past the soft width is tested, so the first break-set character after
        // the overflow ends the line.
        if (InBreakSet(ch(k))) {
            cut = k + 1;
            while (cut < n && ClosingMark(ch(cut))) ++cut;  // "。」" ends the sentence together
        } else if (w > hard_width) {
            cut = forcedBreak(start, k + 1);
        } else {
            continue;
        }
        // A cut at the end means the rest is already the last line, so no empty line is added.
        if (cut >= n) break;
        out += span(start, cut);
        out += "\r\n";
        widest = std::max(widest, m.Measure(span(start, cut)).width);
        ++lines;
        start = cut;
        k = cut - 1;
    }
    out += span(start, n);
    widest = std::max(widest, m.Measure(span(start, n)).width);
    if (lines > 1 && widest > 0) {
        text = std::move(out);
        size = {widest, lines * LineHeight(text, m)};
    }
    return lines > 1;
}

// Splits at CR, LF or CR LF, wraps each piece at width (its size result unused) and joins every
// line with CR LF, stopping at kMaxBalloonLines in total; "a\r\n" yields "a" and then an empty
// line.
std::string WrapToWidth(std::string_view text, int width, const TextMeasurer &m) {
    std::string out;
    size_t lines = 0;
    size_t from = 0;
    while (from <= text.size() && lines < kMaxBalloonLines) {
        size_t end = text.find_first_of("\r\n", from);
        if (end == std::string_view::npos) end = text.size();
        std::string piece(text.substr(from, end - from));
        TextSize size;
        WrapText(piece, size, m, width);
        // at <= piece.size() lets an empty piece still give one line; at = cut + 2 skips the CR LF
        // that WrapText inserted.
        for (size_t at = 0; at <= piece.size() && lines < kMaxBalloonLines;) {
            size_t cut = piece.find("\r\n", at);
            if (cut == std::string::npos) cut = piece.size();
            if (lines++) out += "\r\n";
            out.append(piece, at, cut - at);
            at = cut + 2;
        }
        if (end >= text.size()) break;
        from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return out;
}

BalloonLayout LayoutBalloonText(std::string_view text, const TextMeasurer &m) {
    BalloonLayout out;
    out.text = std::string(CutAtCharacter(text, kMaxBalloonTextBytes));
    if (out.text.empty()) return out;
    out.size = m.Measure(out.text);
    // Marks take precedence over width: a mark leaves at least one LF, so BreakAtMarks always
    // rewrites the text here. Without marks, text up to 400 pixels stays on one line.
    if (HasBreakMark(out.text)) {
        BreakAtMarks(out.text, out.size, m);
        out.multiLine = true;
    } else if (out.size.width > 400) {
        out.multiLine = WrapText(out.text, out.size, m);
    }
    return out;
}

// The block's overflow beyond the field widens the balloon half on each side, with the odd pixel
// going right and down (mw 7: left moves 3, right moves 4). A parent recentres the grown balloon,
// and the field grows only right and down.
BalloonGrowth PlanBalloonGrowth(const Rect &balloon, const Rect &field, TextSize block,
                                const std::optional<Rect> &parent) {
    BalloonGrowth g;
    g.balloon = balloon;
    g.field = field;
    const int mw = std::max(0, block.width - field.Width());
    const int mh = std::max(0, block.height - field.Height());
    if (mw == 0 && mh == 0) return g;
    g.grown = true;
    g.fieldTop = field.top;
    g.balloon = {balloon.left - mw / 2, balloon.top - mh / 2, balloon.right + (mw - mw / 2),
                 balloon.bottom + (mh - mh / 2)};
    if (parent) {
        const int w = g.balloon.Width(), h = g.balloon.Height();
        const int left = parent->left + parent->Width() / 2 - w / 2;
        const int top = parent->top + parent->Height() / 2 - h / 2;
        g.balloon = {left, top, left + w, top + h};
    }
    g.field = {field.left, field.top, field.right + mw, field.bottom + mh};
    g.shiftX = mw / 2;
    g.shiftY = mh;
    return g;
}

// Integer division splits the field height into equal bands. Each line sits at its band's top,
// centred horizontally and pinned to the left edge when it is wider than the field; height 50 with
// three lines gives tops 0, 16 and 32.
std::vector<Rect> BalloonLineRects(const Rect &field, const std::vector<int> &widths, int text_height) {
    std::vector<Rect> rects;
    if (widths.empty()) return rects;
    const int band = field.Height() / static_cast<int>(widths.size());
    for (size_t i = 0; i < widths.size(); ++i) {
        const int left = field.left + std::max(0, (field.Width() - widths[i]) / 2);
        const int top = field.top + band * static_cast<int>(i);
        rects.push_back({left, top, left + widths[i], top + text_height});
    }
    return rects;
}

// x is where the text starts, and each character's right edge comes from its measured prefix. With
// x 10, 8-pixel characters, left 20 and right 50, the characters starting at 26, 34 and 42 are
// kept and run.x is 26; if nothing is kept, the run is empty.
TextRun WholeCharactersWithin(std::string_view text, int x, int left, int right, const TextMeasurer &m) {
    TextRun run;
    size_t first = std::string_view::npos, end = 0;
    int start = x;
    for (size_t i = 0; i < text.size();) {
        const size_t n = CharLength(text, i);
        const int stop = x + m.Measure(text.substr(0, i + n)).width;
        if (stop > right) break;
        if (start >= left && first == std::string_view::npos) {
            first = i;
            run.x = start;
        }
        i += n;
        end = i;
        start = stop;
    }
    if (first != std::string_view::npos) run.text = std::string(text.substr(first, end - first));
    return run;
}

// Runs of CR and LF are skipped, so blank lines vanish, unlike in WrapToWidth; at most
// kMaxBalloonLines lines are returned.
std::vector<std::string> SplitBalloonLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < text.size() && lines.size() < kMaxBalloonLines) {
        while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
        if (i > start) lines.emplace_back(text.substr(start, i - start));
    }
    return lines;
}

// Returns at most three lines. It cuts at CR LF if any is present, else at the down-arrow mark,
// else by width: a line closes once it passes 460 pixels and so keeps the character that crossed.
std::vector<std::string> CutPanelLines(std::string_view text, const TextMeasurer &m) {
    std::vector<std::string> lines;
    auto cutAt = [&](std::string_view sep) {
        size_t start = 0;
        // Text after the third piece is dropped, and a separator at the very end leaves an empty
        // last piece.
        while (lines.size() < 3) {
            size_t at = text.find(sep, start);
            // The separator must begin a character (a trail byte can look
            // like the first byte of CR LF only in broken text; "↓" can).
            while (at != std::string_view::npos) {
                // Each candidate is checked by stepping from the start by CharLength; a candidate
                // that falls inside a character is skipped, and the search resumes at the next
                // byte.
                size_t i = 0;
                while (i < at) i += CharLength(text, i);
                if (i == at) break;
                at = text.find(sep, at + 1);
            }
            if (at == std::string_view::npos) {
                lines.emplace_back(text.substr(start));
                break;
            }
            lines.emplace_back(text.substr(start, at - start));
            start = at + sep.size();
        }
    };
    if (text.find("\r\n") != std::string_view::npos) {
        cutAt("\r\n");
    } else if (HasBreakMark(text) && text.find(kDownArrow) != std::string_view::npos) {
        cutAt(kDownArrow);
    } else {
        std::string line;
        for (size_t i = 0; i < text.size() && lines.size() < 3;) {
            const size_t n = CharLength(text, i);
            line.append(text.substr(i, n));
            i += n;
            if (m.Measure(line).width > 460) {
                lines.push_back(line);
                line.clear();
            }
        }
        if (!line.empty() && lines.size() < 3) lines.push_back(line);
    }
    return lines;
}

}  // namespace pemi
