// The tester's hands on her personal data: `pim …` steps of the automation
// seed records of every kind through the PIM library's exports, select a
// line in a PIM window as a click would, and dump what the data file holds
// (docs/automation.md lists the forms).
#pragma once

#include <string>

namespace pemi {

struct AutomationStep;

// Checks a step's form when the script is read; false with a reason.
bool CheckPimStep(const AutomationStep &step, std::string *error);
// Runs it; false with a reason (a record refused, nothing to select, ...).
bool RunPimStep(const AutomationStep &step, std::string *error);

}  // namespace pemi
