#include "pim_dialogs.h"

#include "pim_library.h"

namespace pemi::pim {

bool RunScheduleDialog(PimLibrary &, int) { return false; }
void RunScheduleSearchDialog(PimLibrary &) {}
bool RunCardDialog(PimLibrary &) { return false; }
void RunAddressSearchDialog(PimLibrary &) {}
bool RunToDoDialog(PimLibrary &) { return false; }

}  // namespace pemi::pim
