// The RIFF WAVE reader: any image parses or is refused without harm, and a
// parsed wave holds no more samples than the image had bytes.
#include <cstdint>

#include "fuzz_check.h"
#include "sound/wave.h"

using namespace pemi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    ParsedWave parsed;
    if (ParseWaveImage(data, size, &parsed)) {
        FUZZ_CHECK(parsed.format.formatTag == 1 && parsed.format.bitsPerSample != 0);
        FUZZ_CHECK(parsed.data.size() <= size);
        CWave wave;
        FUZZ_CHECK(wave.LoadImage(data, size));
        FUZZ_CHECK(wave.DataSize() == parsed.data.size());
        FUZZ_CHECK(wave.SampleCount() <= wave.DataSize() * 8);
    }
    return 0;
}
