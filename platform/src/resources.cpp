/*
 * Loads resources and sound banks. A ResourceModule wraps a resource directory, but only if its
 * magic and version check out. It looks up entries by type and name with a binary search that
 * ignores the case of the query. A Library holds one dlopen handle, which it closes when reopened
 * or destroyed. OpenBank walks the paths from BankCandidates in order and keeps the first library
 * that exports the given function and whose directory is valid. SetProgramResources records the
 * program's own directory, and ProgramResources hands it out.
 */
#include "pemi/resources.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>

#include "pemi/paths.h"

namespace pemi {
namespace {

const PemiResourceDirectory *g_program = nullptr;

// Returns -1, 0 or 1. Only the query is folded to upper case; the entry string is compared as
// stored. For example, "bmp" against "BMP" gives 0, and "AB" against "ABC" gives -1 because the
// entry string goes on.
int CompareUpper(std::string_view a, const char *b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        if (ca >= 'a' && ca <= 'z') ca = static_cast<unsigned char>(ca - 'a' + 'A');
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    return b[i] ? -1 : 0;
}

bool FileExists(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

ResourceModule::ResourceModule(const PemiResourceDirectory *dir) {
    // Any other directory leaves dir_ null, so Count() is 0 and Find() finds nothing.
    if (dir && dir->magic == PEMI_RESOURCE_MAGIC && dir->version == 1) dir_ = dir;
}

size_t ResourceModule::Count() const { return dir_ ? static_cast<size_t>(dir_->count) : 0; }

// Requires a valid module and i < Count(); there is no check here.
const PemiResourceEntry &ResourceModule::Entry(size_t i) const { return dir_->entries[i]; }

// The binary search relies on the entries being sorted by type, then name, under CompareUpper's
// ordering. Otherwise a present entry can be missed.
ResourceBytes ResourceModule::Find(std::string_view type, std::string_view name) const {
    if (!dir_) return {};
    size_t lo = 0, hi = static_cast<size_t>(dir_->count);
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        const PemiResourceEntry &e = dir_->entries[mid];
        int c = CompareUpper(type, e.type);
        if (c == 0) c = CompareUpper(name, e.name);
        if (c == 0) return {e.data, static_cast<size_t>(e.size)};
        if (c < 0) hi = mid;
        else lo = mid + 1;
    }
    return {};
}

void SetProgramResources(const PemiResourceDirectory *dir) { g_program = dir; }

ResourceModule ProgramResources() { return ResourceModule(g_program); }

Library::~Library() { Close(); }

bool Library::Open(const std::string &path) {
    // Any library already open is released first, so a failed Open leaves the object empty.
    Close();
    // Only regular files are passed to dlopen. RTLD_NOW resolves every symbol at load, and
    // RTLD_LOCAL keeps them out of the global namespace.
    if (!FileExists(path)) return false;
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) return false;
    path_ = path;
    return true;
}

void Library::Close() {
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
    path_.clear();
}

void *Library::Symbol(const char *name) const { return handle_ ? ::dlsym(handle_, name) : nullptr; }

// Tried in this order: the library beside the program, then the install folder itself, then its
// Disk1 and Disk2 subfolders. For example, install folder "/mnt/cd" gives "/mnt/cd/" + epd_name
// first. An empty install folder yields only the first candidate.
std::vector<std::string> BankCandidates(const std::string &library_name, const std::string &epd_name,
                                        const std::string &install_folder) {
    std::vector<std::string> out;
    out.push_back(JoinPath(ProgramFolder(), library_name));
    if (!install_folder.empty()) {
        std::string base = install_folder;
        if (base.back() != '/') base += '/';
        out.push_back(base + epd_name);
        out.push_back(base + "Disk1/" + epd_name);
        out.push_back(base + "Disk2/" + epd_name);
    }
    return out;
}

// Returns null when no candidate works. A library that was opened but rejected is closed when its
// unique_ptr goes out of scope at the next iteration.
std::unique_ptr<Bank> OpenBank(const std::vector<std::string> &candidates, const char *handle_function) {
    using HandleFn = const PemiResourceDirectory *(*)();
    for (const std::string &path : candidates) {
        auto lib = std::make_unique<Library>();
        if (!lib->Open(path)) continue;
        auto fn = reinterpret_cast<HandleFn>(lib->Symbol(handle_function));
        if (!fn) continue;  // closed by the destructor
        ResourceModule module(fn());
        if (!module.valid()) continue;
        auto bank = std::make_unique<Bank>();
        // The library stays loaded inside the bank along with the module, whose directory pointer
        // came from that library's function.
        bank->library = std::move(lib);
        bank->module = module;
        return bank;
    }
    return nullptr;
}

}  // namespace pemi
