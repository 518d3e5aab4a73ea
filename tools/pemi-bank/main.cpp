// pemi-bank list FILE
// pemi-bank extract FILE TYPE NAME OUT
// Lists or extracts the resources of a bank library (PemiVw0.so,
// PemiVw1.so, PemiWav0.so, PemiBGM.so, or a ".epd" copy of one).
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "pemi/resources.h"

namespace {

// Tried in this order; the first symbol that exists and returns a valid directory is used.
const char *const kHandleFunctions[] = {"GetViewHandle", "GetWaveHandle", "GetGBMHandle"};

// Returns exit status 2, so callers can return its result directly.
int Usage() {
    std::cerr << "usage: pemi-bank list FILE\n"
                 "       pemi-bank extract FILE TYPE NAME OUT\n";
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) return Usage();
    const std::string cmd = argv[1];
    std::string path = argv[2];
    // A bare name such as bank.so becomes ./bank.so, so the path passed on always has a directory
    // part.
    if (path.find('/') == std::string::npos) path = "./" + path;

    pemi::Library lib;
    if (!lib.Open(path)) {
        std::cerr << argv[2] << ": cannot be loaded as a bank\n";
        return 1;
    }
    pemi::ResourceModule module;
    // A symbol that exists but yields an invalid directory does not stop the search; the next name
    // is tried.
    for (const char *fn : kHandleFunctions) {
        if (auto f = reinterpret_cast<const PemiResourceDirectory *(*)()>(lib.Symbol(fn))) {
            module = pemi::ResourceModule(f());
            if (module.valid()) break;
        }
    }
    if (!module.valid()) {
        std::cerr << argv[2] << ": exports no resource directory\n";
        return 1;
    }

    if (cmd == "list" && argc == 3) {
        for (size_t i = 0; i < module.Count(); ++i) {
            const PemiResourceEntry &e = module.Entry(i);
            // Each resource prints as one line: type, TAB, name, TAB, size in bytes.
            std::printf("%s\t%s\t%llu\n", e.type, e.name, static_cast<unsigned long long>(e.size));
        }
        return 0;
    }
    if (cmd == "extract" && argc == 6) {
        pemi::ResourceBytes bytes = module.Find(argv[3], argv[4]);
        if (!bytes) {
            std::cerr << argv[3] << " " << argv[4] << ": no such resource\n";
            return 1;
        }
        // An OUT of "-" sends the bytes to standard output.
        std::FILE *out = std::strcmp(argv[5], "-") == 0 ? stdout : std::fopen(argv[5], "wb");
        if (!out) {
            std::cerr << argv[5] << ": cannot be written\n";
            return 1;
        }
        bool ok = std::fwrite(bytes.data, 1, bytes.size, out) == bytes.size;
        // A failing fclose counts as failure, because buffered bytes may only be written then;
        // stdout is left open.
        if (out != stdout) ok = std::fclose(out) == 0 && ok;
        return ok ? 0 : 1;
    }
    // An unknown command or a wrong argument count is reported only after the bank has loaded.
    return Usage();
}
