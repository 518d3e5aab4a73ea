// The line table (TEXT_MESSAGE): any table bytes load, and the categories
// named in them answer lookups under low, middle and high mood and
// friendship.
#include <cstdint>
#include <set>
#include <string>

#include "fuzz_check.h"
#include "text/line_table.h"
#include "text/text_resources.h"

using namespace pemi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    CLineTable table;
    FUZZ_CHECK(table.LoadFrom(text));
    // The keys the rows start with (a few of them), looked up as the
    // program looks them up.
    std::set<std::string> asked;
    FieldRows rows(text);
    std::string_view row;
    while (asked.size() < 16 && rows.Next(&row)) {
        FieldTokenizer fields(row);
        const auto key = fields.Next('\t');
        if (!key) continue;
        const std::string code = "[" + FoldWidth(*key, 3) + "]";
        if (!asked.insert(code).second) continue;
        for (int condition : {-2, 0, 1}) {
            const SpokenLine line = table.FindLine(code, condition, -1 - condition);
            FUZZ_CHECK(line.voice.size() <= 10);
        }
        if (const auto selector = fields.Next('\t')) table.FindLineExact(code, *selector);
    }
    return 0;
}
