// Resource modules: the program's own embedded resources and the bank
// libraries loaded with dlopen.  A resource is (type, name) -> read-only bytes
// used in place; nothing is copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pemi/resource_dir.h"

namespace pemi {

struct ResourceBytes {
    const unsigned char *data = nullptr;
    size_t size = 0;
    explicit operator bool() const { return data != nullptr; }
    std::string_view view() const { return {reinterpret_cast<const char *>(data), size}; }
};

// A view of one resource directory.  Cheap to copy; does not own anything.
class ResourceModule {
public:
    ResourceModule() = default;
    explicit ResourceModule(const PemiResourceDirectory *dir);

    bool valid() const { return dir_ != nullptr; }
    // Case-insensitive on ASCII letters, like the resource names always were.
    ResourceBytes Find(std::string_view type, std::string_view name) const;
    size_t Count() const;
    const PemiResourceEntry &Entry(size_t i) const;
    const PemiResourceDirectory *directory() const { return dir_; }

private:
    const PemiResourceDirectory *dir_ = nullptr;
};

// The program's own resources.  The executable registers its directory at
// start-up; tests register fixtures.  Unset: an empty module.
void SetProgramResources(const PemiResourceDirectory *dir);
ResourceModule ProgramResources();

// A shared library opened with dlopen and closed by the destructor.
class Library {
public:
    Library() = default;
    ~Library();
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    // Loads by full path.  False when the file is missing or not loadable.
    [[nodiscard]] bool Open(const std::string &path);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    void *Symbol(const char *name) const;
    const std::string &path() const { return path_; }

private:
    void *handle_ = nullptr;
    std::string path_;
};

// A bank library that has been opened and whose handle function answered.
struct Bank {
    std::unique_ptr<Library> library;
    ResourceModule module;
};

// Where a bank library may be, in search order: the program folder under its
// own name (e.g. "PemiVw0.so"), then, when the install folder from
// "Initial"/"CDROM" is set, its ".epd" name there and under "Disk1/" and
// "Disk2/" (e.g. "PVW0.epd").  Each candidate is tested for existence before
// it is loaded.
std::vector<std::string> BankCandidates(const std::string &library_name, const std::string &epd_name,
                                        const std::string &install_folder);

// Opens the first candidate that loads and exports `handle_function`
// (a function without arguments returning `const PemiResourceDirectory *`).
// A library without that export is closed again and the search goes on.
std::unique_ptr<Bank> OpenBank(const std::vector<std::string> &candidates, const char *handle_function);

}  // namespace pemi
