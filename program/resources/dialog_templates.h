// Balloon templates: every balloon is built from one of these (id, size,
// controls with ids, classes, captions and positions in dialog units).  A new
// conversation adds a template here and a class for its behaviour, never
// layout code.  Dialog units follow the balloon face 細明體 9 pt: a
// horizontal unit is a quarter of the average character width (6 px), a
// vertical unit an eighth of the character height (12 px), so 1 unit is
// 1.5 px either way.
//
// The balloon's frame is drawn in 20-pixel tiles; text keeps one tile plus
// 4 pixels (16 units) clear of it on every side: the line field 1140 starts
// 16 units from the left and top edges and ends 16 units from the right
// edge, and the lowest text field ends at least 16 units above the bottom
// edge unless answers sit below it.  Answer buttons are drawn 28 pixels
// (19 units) high whatever the template says.
#pragma once

#include <string_view>
#include <vector>

namespace pemi {

// DropDown: a list that opens under its field; its caption holds the items,
// one a line ("星期日\n星期一\n…").  DropFrame: a frame files are dropped on.
enum class ControlClass { Static, Button, Edit, List, Check, Radio, Spin, DropDown, DropFrame };

enum ControlStyle : unsigned {
    kStyleNone = 0,
    kStyleHidden = 1,      // created hidden
    kStyleDisabled = 2,
    kStyleCenter = 4,      // static text centred
    kStyleNumber = 8,      // edit takes digits only
    kStyleMultiLine = 16,  // edit of several lines (Ctrl+Enter breaks a line)
    kStyleSorted = 32,     // list sorted
    kStyleNoBorder = 64,
    kStyleNotify = 128,    // static that reports a click (1158)
};

struct ControlTemplate {
    int id;
    ControlClass cls;
    std::string_view caption;  // UTF-8 in the source; Big5 once built
    int x, y, cx, cy;          // dialog units
    unsigned style = kStyleNone;
    int maxBytes = 0;          // edits: the record field's size in bytes, its terminating zero
                               // included: the text takes one byte less (0: no limit)
};

struct DialogTemplate {
    int id;
    int cx, cy;  // dialog units
    std::vector<ControlTemplate> controls;
};

// Nothing when no template has that id.
const DialogTemplate *FindDialogTemplate(int id);
// Registers more templates (a conversation's own); later ids replace earlier.
void AddDialogTemplates(const std::vector<DialogTemplate> &templates);

int DluToPixelsX(int units);
int DluToPixelsY(int units);

}  // namespace pemi
