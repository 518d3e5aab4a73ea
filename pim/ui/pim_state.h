// What the windows show, written into the tester transcript for the
// automation's pim-state.
#pragma once

namespace pemi::pim {

class PimOwnerList;

// One "pim-line" per line: the list's id, the row, the text colour
// (black, red, blue, grey), "selected", the icon for a launcher line, then
// the text with " | " between its fields.
void WriteListState(const PimOwnerList *list);

}  // namespace pemi::pim
