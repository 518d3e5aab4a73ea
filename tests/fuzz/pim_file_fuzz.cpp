// The PIM data file reader.  Whatever the bytes, reading them is harmless,
// and what it keeps is what the file brings back: written and read again it
// comes back whole and byte for byte the same.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "pim_file.h"

using namespace pemi::pim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Stores are large (their lists are reserved whole): two made once and
    // cleared each time keep the fuzzer fast.
    static PimStore store, back;
    store.Clear();
    back.Clear();
    const PimReadReport first = ReadPimFile({reinterpret_cast<const char *>(data), size}, store);
    FUZZ_CHECK(first.schedules == store.ScheduleSlotsUsed() && first.cards == store.CardCount() &&
               first.todos == store.ToDoSlotsUsed() && first.launchers == store.LaunchCount());
    const std::string written = WritePimFile(store);
    const PimReadReport again = ReadPimFile(written, back);
    FUZZ_CHECK(again.Whole());
    FUZZ_CHECK(WritePimFile(back) == written);
    return 0;
}
