// The two tokenisers of the text tables (field rows and script rows), the
// width folding and the bounded Big5 copy, on any table bytes.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "pemi/big5.h"
#include "text/text_resources.h"

using namespace pemi;

namespace {

// The bounded copy keeps a prefix of whole characters that fits.
void CheckCopy(std::string_view field) {
    char buf[12];
    std::memset(buf, 'X', sizeof buf);
    CopyBig5(buf, field, 9);
    const size_t n = std::strlen(buf);
    FUZZ_CHECK(n <= 8);
    FUZZ_CHECK(n == 0 || std::memcmp(buf, field.data(), n) == 0);
    FUZZ_CHECK(buf[9] == 'X');
    // Nothing that would have fitted was left out.
    if (n < field.size() && field[n] != '\0') FUZZ_CHECK(n + CharLength(field, n) > 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    FieldRows rows(text);
    std::string_view row;
    while (rows.Next(&row)) {
        FUZZ_CHECK(row.find("\r\n") == std::string_view::npos);
        FieldTokenizer fields(row);
        while (const auto field = fields.Next('\t')) {
            const std::string folded = FoldWidth(*field, 10);
            FUZZ_CHECK(folded.size() <= 10);
            CheckCopy(*field);
        }
    }
    for (const std::string_view script_row : ScriptRows(text)) {
        FUZZ_CHECK(!script_row.empty() && script_row.find_first_of("\r\n") == std::string_view::npos);
        ScriptTokenizer tokens(script_row);
        while (const auto token = tokens.Next("\t:")) FUZZ_CHECK(!token->empty());
    }
    CopyBig5(nullptr, {}, 0);
    char one[1];
    CopyBig5(one, {}, 1);
    FUZZ_CHECK(one[0] == '\0');
    return 0;
}
