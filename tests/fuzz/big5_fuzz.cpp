// Big5 <-> UTF-8.  Any bytes convert without harm; a text that converts to
// Big5 comes back from it unchanged.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "pemi/big5.h"

using namespace pemi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    // As Big5 text.
    bool ok = true;
    const std::string utf8 = Big5ToUtf8(bytes, &ok);
    std::string big5;
    if (ok) FUZZ_CHECK(Utf8ToBig5(utf8, &big5));
    FUZZ_CHECK(UpperAscii(bytes).size() == bytes.size());
    // As UTF-8 text.
    size_t bad = 0;
    std::string from_utf8;
    if (Utf8ToBig5(bytes, &from_utf8, &bad)) {
        bool back_ok = true;
        FUZZ_CHECK(Big5ToUtf8(from_utf8, &back_ok) == bytes);
        FUZZ_CHECK(back_ok);
    } else {
        FUZZ_CHECK(bad <= size);
    }
    return 0;
}
