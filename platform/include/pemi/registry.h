// The per-user settings store.  Values are texts grouped by section, kept in
// an INI file under the XDG config folder (Corvane/Pemi/Pemi.ini), one group
// per section.  Every write goes to disk at once, so a value written before a
// crash is there at the next start.
//
// Sections, value names and values are Big5 texts like everything else in
// the program; the file itself is UTF-8.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pemi {

class CRegistryStore {
public:
    // Opens (or creates) the store in its usual place, or at `file` when given.
    explicit CRegistryStore(std::string file = {});
    ~CRegistryStore();
    CRegistryStore(const CRegistryStore &) = delete;
    CRegistryStore &operator=(const CRegistryStore &) = delete;

    // `out` first receives the default; a stored text replaces it.  At most
    // size - 1 bytes are kept, never half a double-byte character.  Returns
    // the length of what `out` holds, so a missing value with a non-empty
    // default counts as present.
    size_t ReadString(std::string_view section, std::string_view value, std::string &out, size_t size,
                      std::string_view def = {});
    // Shorthand: the stored text, or `def` when the value is missing.
    std::string Read(std::string_view section, std::string_view value, std::string_view def = {});
    // A decimal number: empty or non-numeric text reads as 0 (leading digits
    // count, as with atoi).
    int ReadInt(std::string_view section, std::string_view value, int def = 0);

    // Stores the text; the empty text stores an empty value, which is how
    // values are erased.  A store that cannot be written loses only this write.
    void WriteString(std::string_view section, std::string_view value, std::string_view text);
    void WriteInt(std::string_view section, std::string_view value, int n);

    // Texts longer than one value: pieces of at most 100 bytes under
    // name + "0", name + "1", ..., then one empty piece.
    void WriteLongString(std::string_view section, std::string_view name, std::string_view text);
    // Appends name0, name1, ... until a piece is empty or missing or `size`
    // bytes are reached.  Returns the length read.
    size_t ReadLongString(std::string_view section, std::string_view name, std::string &out, size_t size);

    // True when the last write reached the file.
    bool LastWriteOk() const { return lastWriteOk_; }
    const std::string &file() const { return file_; }

    static std::string DefaultFile();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string file_;
    bool lastWriteOk_ = true;
};

// Keeps at most `size` - 1 bytes of `text` without splitting a double-byte
// character.
std::string CutBig5(std::string_view text, size_t size);

}  // namespace pemi
