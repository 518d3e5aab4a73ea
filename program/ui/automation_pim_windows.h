// The automation's "pim" steps in the form the PIM windows' scenarios write
// (dates Y/M/D, `memori`, `launch`, `finish SLOT`, card fields with
// underscores): records of every kind added through the PIM library's
// exports, and "pim dump" to list what the library holds as `pim-*` lines
// (see docs/automation.md).  ui/automation_pim.h has the other form.
#pragma once

#include <string>
#include <vector>

namespace pemi {

// Runs "pim ARGS…" (rest: everything after "pim", for texts with spaces).
// Returns what went wrong, or an empty text.
std::string RunPimCommand(const std::vector<std::string> &args, const std::string &rest);
// Whether a step is written in this form (else it is one of
// ui/automation_pim.h).
bool IsSlashPimStep(const std::vector<std::string> &args);

}  // namespace pemi
