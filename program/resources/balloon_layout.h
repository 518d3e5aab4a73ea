// Laying out a balloon template: her line on top, the fields of the balloon
// under it, then her answers as pills sized to their captions, in centred
// rows.  The menus and every conversation balloon are built this way, so
// their templates list only what they hold.
#pragma once

#include <string_view>
#include <vector>

#include "resources/dialog_templates.h"

namespace pemi {

struct Answer {
    int id;
    std::string_view caption;  // UTF-8
    bool hidden = false;       // present (its id answers), never on show
};

// `body`: controls placed relative to the top of the field area (x from the
// balloon's left edge), `body_height` units high; `width`: the least width
// of the balloon (the rows of answers may widen it).  All in dialog units.
DialogTemplate LayOutBalloon(int id, std::string_view line, const std::vector<Answer> &answers,
                             std::vector<ControlTemplate> body = {}, int body_height = 0, int width = 190);

// Fields that several balloons share, placed at (x, y) of the field area.
// Date: year 1111 (spinner 1155), month 1112 (1154), day 1113 (1153);
// `with_year` false leaves the year's edit and spinner hidden.
std::vector<ControlTemplate> DateFields(int x, int y, bool with_year = true);
// Time: hour 1118 (spinner 1146), minute 1119 (1147).
std::vector<ControlTemplate> TimeFields(int x, int y);
// A number 1722 with its spinner 1723 and a word after it.
std::vector<ControlTemplate> NumberField(int x, int y, std::string_view after);
// The twelve category radio buttons 1201-1212, three columns of four.
std::vector<ControlTemplate> CategoryRadios(int x, int y);
constexpr int kDateFieldsWidth = 186, kTimeFieldsWidth = 124, kCategoryRadiosWidth = 222,
              kCategoryRadiosHeight = 56;

// Adds the controls of `more` to `body`.
void Append(std::vector<ControlTemplate> &body, std::vector<ControlTemplate> more);

}  // namespace pemi
