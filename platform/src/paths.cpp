/*
 * Finds the folders the program uses and maps Windows-style names onto the local file system.
 * ProgramFolder returns the running executable's directory unless SetProgramFolder has overridden
 * it. ConfigHome and DataHome follow the XDG variables when these hold absolute paths, and
 * otherwise fall back to folders under HOME. LocalPath turns backslashes into slashes outside Big5
 * characters and, if the result does not exist, resolves each part while ignoring case.
 * MakeFolders creates every missing level of a path.
 */
#include "pemi/paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace pemi {
namespace {

std::string &FolderOverride() {
    static std::string folder;
    return folder;
}

std::string HomeFolder() {
    const char *home = std::getenv("HOME");
    // An unset or empty HOME falls back to /tmp.
    return home && *home ? home : "/tmp";
}

bool Exists(const std::string &p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

}  // namespace

std::string ProgramFolder() {
    if (!FolderOverride().empty()) return FolderOverride();
    char buf[PATH_MAX];
    // readlink does not terminate the buffer, so the string is built from the length it returns.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string exe(buf, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    // An executable directly under the root gives "/", and a name with no slash gives ".".
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : exe.substr(0, slash));
}

void SetProgramFolder(std::string folder) { FolderOverride() = std::move(folder); }

std::string ConfigHome() {
    const char *v = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored, as the XDG base directory rules require.
    return v && *v == '/' ? std::string(v) : HomeFolder() + "/.config";
}

std::string DataHome() {
    const char *v = std::getenv("XDG_DATA_HOME");
    return v && *v == '/' ? std::string(v) : HomeFolder() + "/.local/share";
}

std::string JoinPath(std::string_view a, std::string_view b) {
    std::string out(a);
    // A slash is added only when a is non-empty and does not already end in one: JoinPath("", "x")
    // is "x", and JoinPath("a/", "x") is "a/x".
    if (!out.empty() && out.back() != '/') out += '/';
    out += b;
    return out;
}

std::string LocalPath(std::string_view windows_name) {
    // Backslashes become slashes, but only where they are characters of their
    // own: the second byte of a Big5 character may be 0x5C too (許).
    std::string exact(windows_name);
    for (size_t i = 0; i < exact.size();) {
        const unsigned char c = static_cast<unsigned char>(exact[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < exact.size()) {
            i += 2;
            continue;
        }
        if (exact[i] == '\\') exact[i] = '/';
        ++i;
    }
    // An empty name, or one that already exists, is returned without scanning any directory.
    if (exact.empty() || Exists(exact)) return exact;

    // Resolve part by part, ignoring letter case where needed.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= exact.size()) {
        size_t slash = exact.find('/', start);
        if (slash == std::string::npos) slash = exact.size();
        // Empty parts from doubled or trailing slashes are dropped, so "a//b/" gives the parts a
        // and b.
        if (slash > start) parts.push_back(exact.substr(start, slash - start));
        start = slash + 1;
    }
    // Absolute paths are built up from the root (the empty string), relative ones from ".".
    std::string path = exact[0] == '/' ? "" : ".";
    for (const std::string &part : parts) {
        std::string candidate = path + "/" + part;
        if (!Exists(candidate)) {
            DIR *dir = ::opendir(path.empty() ? "/" : path.c_str());
            if (!dir) return exact;
            bool found = false;
            while (dirent *e = ::readdir(dir)) {
                // The first entry that matches while ignoring case is used; when several names
                // differ only in case, directory order decides.
                if (::strcasecmp(e->d_name, part.c_str()) == 0) {
                    candidate = path + "/" + e->d_name;
                    found = true;
                    break;
                }
            }
            ::closedir(dir);
            // If any part cannot be found, the call returns the slash-converted name unchanged.
            if (!found) return exact;
        }
        path = candidate;
    }
    // The "./" added for relative paths is taken off again: "Data\x.bmp" with a folder "data"
    // holding "X.BMP" gives "data/X.BMP".
    if (exact[0] != '/' && path.rfind("./", 0) == 0) path.erase(0, 2);
    return path;
}

bool MakeFolders(const std::string &path) {
    if (path.empty()) return false;
    std::string cur;
    size_t i = 0;
    while (i <= path.size()) {
        size_t slash = path.find('/', i);
        if (slash == std::string::npos) slash = path.size();
        cur = path.substr(0, slash);
        // Each prefix ending at a slash is created with owner-only permissions, and one that
        // exists already is accepted. For "/a/b" the prefixes are "", "/a" and "/a/b"; the empty
        // one is skipped.
        if (!cur.empty() && ::mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) return false;
        i = slash + 1;
    }
    struct stat st;
    // This fails when the path exists but is not a folder.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace pemi
