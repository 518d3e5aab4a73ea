// The settings file as a person may edit it by hand: any bytes in Pemi.ini
// are read without harm, and every value read is Big5 text of the size asked.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_check.h"
#include "pemi/big5.h"
#include "pemi/registry.h"

using namespace pemi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // A file of its own each time: the settings library caches what it read
    // of a file by its name.
    static const std::string folder = [] {
        char tmpl[] = "/tmp/pemi-settings-fuzz-XXXXXX";
        return std::string(::mkdtemp(tmpl));
    }();
    static unsigned serial = 0;
    const std::string path = folder + "/Pemi" + std::to_string(serial++) + ".ini";
    if (FILE *f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        CRegistryStore store(path);
        static const char *const kValues[][2] = {
            {"Event", "Flag0"},   {"Event", "Pemi3"},     {"Window", "Position"}, {"Initial", "name2"},
            {"Initial", "hour"},  {"Initial", "minit"},   {"Last", "Boot"},       {"job", "date"},
            {"job", "week"},      {"Condition", "Mood"},  {"Startup", "Today"},   {"\xAC\xF6\xA9\xC0\xA4\xE9", "x"},
        };
        for (const auto &v : kValues) {
            std::string out;
            const size_t n = store.ReadString(v[0], v[1], out, 16, "def");
            FUZZ_CHECK(n == out.size() && n <= 15);
            bool ok = true;
            Big5ToUtf8(out, &ok);
            FUZZ_CHECK(ok);
            store.ReadInt(v[0], v[1], 7);
        }
        std::string flags;
        FUZZ_CHECK(store.ReadLongString("Event", "Flag", flags, 200) < 200);
    }
    std::remove(path.c_str());
    return 0;
}
