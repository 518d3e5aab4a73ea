/*
 * Provides the test process's temporary folder, created once with mkdtemp and returned on every
 * later call, with /tmp as the fallback when creation fails. IsolateUserFolders points the XDG
 * config and data paths at subfolders of it. ReadFile and WriteFile move whole files as raw bytes.
 */
#include "support/test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pemi::test {
namespace {
std::string g_temp;
}

std::string TempFolder() {
    if (g_temp.empty()) {
        char tmpl[] = "/tmp/pemi-test-XXXXXX";
        const char *dir = ::mkdtemp(tmpl);
        g_temp = dir ? dir : "/tmp";
    }
    return g_temp;
}

std::string IsolateUserFolders() {
    std::string base = TempFolder();
    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    return base;
}

std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // trunc replaces any earlier contents, so the file holds exactly these bytes.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pemi::test
