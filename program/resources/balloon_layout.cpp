/*
 * Builds balloon templates in dialog units. LayOutBalloon stacks her line, then the caller's body
 * controls moved down below it, then the visible answers as pills packed into centred rows no
 * wider than 300 units, each pill sized by CaptionPixels. Hidden answers come last as hidden
 * buttons outside the rows. The field helpers return fixed-id control sets placed relative to (x,
 * y), to be passed as a body, and Append joins such sets.
 */
#include "resources/balloon_layout.h"

#include <algorithm>

#include "life/dialog_ids.h"

namespace pemi {
namespace {

using C = ControlClass;

// Width of a caption in the balloon face, in pixels: 6 for an ASCII
// character, 12 for any other.
int CaptionPixels(std::string_view utf8) {
    int px = 0;
    for (unsigned char c : utf8) {
        // Bytes 0x80-0xBF continue a multi-byte character and add nothing, so "回去" (two 3-byte
        // characters) gives 24 px and "30分前" gives 36.
        if (c < 0x80) px += 6;
        else if (c >= 0xC0) px += 12;  // the first byte of a wide character
    }
    return px;
}

}  // namespace

DialogTemplate LayOutBalloon(int id, std::string_view line, const std::vector<Answer> &answers,
                             std::vector<ControlTemplate> body, int body_height, int width) {
    constexpr int kMaxRow = 300, kGap = 6, kMargin = 12, kRowStep = 22, kPillHeight = 14, kLineTop = 8,
                  kLineHeight = 20;
    struct Placed {
        const Answer *a;
        int width;
    };
    // Starts with one empty row, so max_element below always has an element, and a balloon with no
    // visible answer still reserves one row's height.
    std::vector<std::vector<Placed>> rows(1);
    std::vector<int> rowWidth(1, 0);
    for (const Answer &a : answers) {
        if (a.hidden) continue;
        // Pixels to units at 1.5 px a unit: "回去" gives (24 + 38) * 2 / 3 = 41, "還是算了" 57.
        const int w = (CaptionPixels(a.caption) + 38) * 2 / 3;  // caps 2 x 13 px and some air
        // Only a non-empty row is wrapped, so an answer wider than 300 units still takes a row of
        // its own.
        if (!rows.back().empty() && rowWidth.back() + kGap + w > kMaxRow) {
            rows.emplace_back();
            rowWidth.push_back(0);
        }
        rowWidth.back() += (rows.back().empty() ? 0 : kGap) + w;
        rows.back().push_back({&a, w});
    }
    // Four 41-unit pills and a 57-unit one with four gaps make 245, so the balloon becomes
    // max(190, 245 + 24) = 269 wide.
    width = std::max(width, *std::max_element(rowWidth.begin(), rowWidth.end()) + 2 * kMargin);
    const int bodyTop = kLineTop + kLineHeight + 8;
    // bodyTop is 8 + 20 + 8 = 36; with a 12-unit body the answers start at 36 + 12 + 8 = 56, with
    // none at 36.
    const int firstRow = bodyTop + (body_height > 0 ? body_height + 8 : 0);
    // One row and no body give 36 + 22 + 6 = 64.
    DialogTemplate t{id, width, firstRow + static_cast<int>(rows.size()) * kRowStep + 6, {}};
    t.controls.push_back({control::kLineText, C::Static, line, 10, kLineTop, width - 20, kLineHeight, kStyleCenter});
    for (ControlTemplate &c : body) {
        c.y += bodyTop;
        t.controls.push_back(c);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        int x = (width - rowWidth[r]) / 2;
        for (const Placed &p : rows[r]) {
            t.controls.push_back({p.a->id, C::Button, p.a->caption, x, firstRow + static_cast<int>(r) * kRowStep,
                                  p.width, kPillHeight});
            x += p.width + kGap;
        }
    }
    for (const Answer &a : answers)
        if (a.hidden) t.controls.push_back({a.id, C::Button, a.caption, 0, firstRow, 60, kPillHeight, kStyleHidden});
    return t;
}

std::vector<ControlTemplate> DateFields(int x, int y, bool with_year) {
    const unsigned year = with_year ? kStyleNone : kStyleHidden;
    const int m = with_year ? x + 66 : x;  // without the year the month comes first
    return {
        {1111, C::Edit, "", x, y, 30, 12, kStyleNumber | year, 5},
        {1155, C::Spin, "", x + 32, y + 2, 20, 8, year},
        {1530, C::Static, with_year ? "年" : "", x + 54, y + 2, 10, 10, year},
        {1112, C::Edit, "", m, y, 22, 12, kStyleNumber, 3},
        {1154, C::Spin, "", m + 24, y + 2, 20, 8},
        {1531, C::Static, "月", m + 46, y + 2, 10, 10},
        {1113, C::Edit, "", m + 60, y, 22, 12, kStyleNumber, 3},
        {1153, C::Spin, "", m + 84, y + 2, 20, 8},
        {1532, C::Static, "日", m + 106, y + 2, 10, 10},
    };
}

std::vector<ControlTemplate> TimeFields(int x, int y) {
    return {
        {1118, C::Edit, "", x, y, 22, 12, kStyleNumber, 3},
        {1146, C::Spin, "", x + 24, y + 2, 20, 8},
        {1537, C::Static, "時", x + 46, y + 2, 10, 10},
        {1119, C::Edit, "", x + 60, y, 22, 12, kStyleNumber, 3},
        {1147, C::Spin, "", x + 84, y + 2, 20, 8},
        {1538, C::Static, "分", x + 106, y + 2, 10, 10},
    };
}

std::vector<ControlTemplate> NumberField(int x, int y, std::string_view after) {
    return {
        {1722, C::Edit, "", x, y, 22, 12, kStyleNumber, 3},
        {1723, C::Spin, "", x + 24, y + 2, 20, 8},
        {1539, C::Static, after, x + 46, y + 2, 80, 10},
    };
}

std::vector<ControlTemplate> CategoryRadios(int x, int y) {
    std::vector<ControlTemplate> radios;
    // Column i % 3 every 76 units, row i / 3 every 14: i = 5 lands at (x + 152, y + 14), and the
    // last column ends at x + 222.
    for (int i = 0; i < 12; ++i)
        radios.push_back({1201 + i, C::Radio, "", x + i % 3 * 76, y + i / 3 * 14, 70, 12});
    return radios;
}

void Append(std::vector<ControlTemplate> &body, std::vector<ControlTemplate> more) {
    body.insert(body.end(), more.begin(), more.end());
}

}  // namespace pemi
