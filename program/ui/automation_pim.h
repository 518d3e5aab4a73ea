// The automation's "pim" command: records of every kind added through the
// PIM library's exports, and "pim dump" to list what the library holds
// (see docs/automation.md).
#pragma once

#include <string>
#include <vector>

namespace pemi {

// Runs "pim ARGS…" (rest: everything after "pim", for texts with spaces).
// Returns what went wrong, or an empty text.
std::string RunPimCommand(const std::vector<std::string> &args, const std::string &rest);

}  // namespace pemi
