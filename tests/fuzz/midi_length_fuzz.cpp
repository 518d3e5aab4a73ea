// The length of a Standard MIDI File (how long a tune plays when there is no
// sound device): any bytes give a length or -1, never harm.
#include <cstdint>

#include "fuzz_check.h"
#include "pemi/audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_CHECK(pemi::MidiLengthMs(data, size) >= -1);
    return 0;
}
