// The library's own dialogs: the schedule dialog and schedule search of the
// calendar, the card dialog and address search of the address book, and the
// to-do dialog.  Each runs modally over the panel and, when the user
// confirms, makes its change through the library (which saves it).
//
// They arrive with the windows' full look; until then each answers as if the
// user had cancelled, without showing anything.
#pragma once

namespace pemi::pim {

class PimLibrary;

// slot -1: a new schedule.  True when the user confirmed.
bool RunScheduleDialog(PimLibrary &lib, int slot);
void RunScheduleSearchDialog(PimLibrary &lib);
// True when the user confirmed a new card.
bool RunCardDialog(PimLibrary &lib);
void RunAddressSearchDialog(PimLibrary &lib);
// True when a to-do was added.
bool RunToDoDialog(PimLibrary &lib);

}  // namespace pemi::pim
