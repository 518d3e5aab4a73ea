// The tester automation's script reader: any script is read or refused with
// a message naming its line, never harm.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "ui/automation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<pemi::AutomationStep> steps;
    std::string error;
    const bool ok = pemi::ParseAutomationScript(std::string(reinterpret_cast<const char *>(data), size), &steps,
                                                &error, "/base");
    FUZZ_CHECK(ok ? error.empty() : error.rfind("line ", 0) == 0);
    for (const auto &step : steps) FUZZ_CHECK(step.line > 0 && !step.command.empty());
    return 0;
}
