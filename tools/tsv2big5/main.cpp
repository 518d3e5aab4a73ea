// pemi-tsv2big5 OUT IN.tsv [IN.tsv ...]
// Converts a text table written as UTF-8 (rows ending in LF, fields separated
// by TAB) into the Big5 bytes the program reads: rows end in CR LF, no byte
// order mark.  Several inputs are joined in the order given (a large table
// is kept as a folder of parts).  A character that Big5 cannot hold stops the
// build with the file, line and character named.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "pemi/big5.h"

namespace {

int Convert(const char *path, std::string &out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ": cannot be read\n";
        return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);

    size_t line = 1, start = 0;
    int errors = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string row = text.substr(start, end - start);
        if (!row.empty() && row.back() == '\r') row.pop_back();
        std::string big5;
        size_t bad = 0;
        if (!pemi::Utf8ToBig5(row, &big5, &bad)) {
            // Name the character: find the bad code point's bytes.
            size_t cp = 0, i = 0;
            while (i < row.size() && cp < bad) {
                ++i;
                while (i < row.size() && (static_cast<unsigned char>(row[i]) & 0xC0) == 0x80) ++i;
                ++cp;
            }
            size_t j = i + 1;
            while (j < row.size() && (static_cast<unsigned char>(row[j]) & 0xC0) == 0x80) ++j;
            std::cerr << path << ":" << line << ": character " << (bad + 1) << " \""
                      << row.substr(i, j - i) << "\" has no Big5 (code page 950) form\n";
            ++errors;
        }
        out += big5;
        out += "\r\n";
        start = end + 1;
        ++line;
    }
    return errors;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::cerr << "usage: pemi-tsv2big5 OUT IN.tsv [IN.tsv ...]\n";
        return 2;
    }
    std::string out;
    int errors = 0;
    for (int i = 2; i < argc; ++i) errors += Convert(argv[i], out);
    if (errors) return 1;
    std::ofstream o(argv[1], std::ios::binary | std::ios::trunc);
    o.write(out.data(), static_cast<std::streamsize>(out.size()));
    return o ? 0 : 1;
}
