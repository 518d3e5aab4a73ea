#include "presentation/balloon_text.h"

#include <algorithm>

#include "pemi/big5.h"

namespace pemi {
namespace {

constexpr std::string_view kDownArrow = "\xA1\xF5";  // ↓

bool IsArrowAt(std::string_view t, size_t i) { return t.substr(i, 2) == kDownArrow; }

bool InBreakSet(std::string_view ch) {
    static constexpr std::string_view kSet[] = {"\xA1\x43", "\xA1\x42", "\xA1\x48", "\xA1\x49", "\x81\x40"};
    for (auto s : kSet)
        if (ch == s) return true;
    return false;
}

int LineHeight(std::string_view sample, const TextMeasurer &m) { return m.Measure(sample).height + 2; }

bool HasBreakMark(std::string_view t) {
    for (size_t i = 0; i < t.size();) {
        if (t[i] == '\r' || t[i] == '\n' || IsArrowAt(t, i)) return true;
        i += CharLength(t, i);
    }
    return false;
}

}  // namespace

bool BreakAtMarks(std::string &text, TextSize &size, const TextMeasurer &m) {
    std::string copy;
    copy.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\r') {
            copy += '\n';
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

bool WrapText(std::string &text, TextSize &size, const TextMeasurer &m) {
    std::string out, line;
    int widest = 0, lines = 1;
    for (size_t i = 0; i < text.size();) {
        const size_t n = CharLength(text, i);
        const std::string_view ch = std::string_view(text).substr(i, n);
        line.append(ch);
        i += n;
        const int w = m.Measure(line).width;
        // Never break after the last character: that would only add an empty line.
        if (i < text.size() && w > 200 && (InBreakSet(ch) || w > 450)) {
            out += line;
            out += "\r\n";
            widest = std::max(widest, w);
            line.clear();
            ++lines;
        }
    }
    out += line;
    widest = std::max(widest, m.Measure(line).width);
    if (lines > 1 && widest > 0) {
        text = std::move(out);
        size = {widest, lines * LineHeight(text, m)};
    }
    return lines > 1;
}

BalloonLayout LayoutBalloonText(std::string_view text, const TextMeasurer &m) {
    BalloonLayout out;
    out.text = std::string(text.substr(0, kMaxBalloonTextBytes));
    if (out.text.empty()) return out;
    out.size = m.Measure(out.text);
    if (HasBreakMark(out.text)) {
        BreakAtMarks(out.text, out.size, m);
        out.multiLine = true;
    } else if (out.size.width > 400) {
        out.multiLine = WrapText(out.text, out.size, m);
    }
    return out;
}

BalloonGrowth PlanBalloonGrowth(const Rect &balloon, const Rect &field, TextSize block,
                                const std::optional<Rect> &parent) {
    BalloonGrowth g;
    g.balloon = balloon;
    g.field = field;
    const int mw = std::max(0, block.width - field.Width());
    const int mh = std::max(0, block.height - field.Height());
    if (mw == 0 && mh == 0) return g;
    g.grown = true;
    g.balloon = {balloon.left - mw / 2, balloon.top - mh / 2, balloon.right + mw / 2, balloon.bottom + mh / 2};
    if (parent) {
        const int w = g.balloon.Width(), h = g.balloon.Height();
        const int left = parent->left + parent->Width() / 2 - w / 2;
        const int top = parent->top + parent->Height() / 2 - h / 2;
        g.balloon = {left, top, left + w, top + h};
    }
    g.field = {field.left, field.top, field.right + mw, field.bottom + mh};
    g.shiftX = mw / 2;
    g.shiftY = mh / 2;
    return g;
}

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

std::vector<std::string> CutPanelLines(std::string_view text, const TextMeasurer &m) {
    std::vector<std::string> lines;
    auto cutAt = [&](std::string_view sep) {
        size_t start = 0;
        while (lines.size() < 3) {
            size_t at = text.find(sep, start);
            // The separator must begin a character (a trail byte can look
            // like the first byte of CR LF only in broken text; "↓" can).
            while (at != std::string_view::npos) {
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
