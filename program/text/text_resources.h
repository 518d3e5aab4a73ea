// Text tables: Big5 texts carried as "TEXT" resources of the program, rows
// ending in CR LF, fields separated by TAB.  Two tokenisers read them: the
// field-row tokeniser of the line, event and memorial tables (an empty field
// is a field) and the script-row tokeniser of the scene scripts (runs of
// separators count as one, so empty fields vanish).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pemi {

// A copy of the table's bytes with room for three more, or nothing when the
// resource is missing.  (std::string keeps its own terminator.)
std::optional<std::string> LoadTextTable(std::string_view name);

// Walks the field rows of a table: every CR LF ends a row; the row after it
// starts two bytes later; empty rows are handed over as empty rows.  A last
// row without CR LF is not a row: field-row readers append CR LF first.
class FieldRows {
public:
    explicit FieldRows(std::string_view text) : rest_(text) {}
    bool Next(std::string_view *row);

private:
    std::string_view rest_;
};

// The field tokeniser of field rows.  Keeps its position between calls.
// Adjacent separators give an empty field; a row ending in a separator gives
// no extra empty field.  A field that starts and ends with a double quote
// loses both (a lone double quote becomes empty).
class FieldTokenizer {
public:
    explicit FieldTokenizer(std::string_view row) : rest_(row) {}
    std::optional<std::string_view> Next(char separator = '\t');

private:
    std::string_view rest_;
    bool done_ = false;
};

// The first N TAB-separated fields of a row (FieldTokenizer's rules); the
// fields a row does not have are empty, those after the Nth are not read.
template <size_t N>
std::array<std::string_view, N> RowFields(std::string_view row) {
    std::array<std::string_view, N> fields{};
    FieldTokenizer tokens(row);
    for (auto &field : fields) {
        auto next = tokens.Next('\t');
        if (!next) break;
        field = *next;
    }
    return fields;
}

// Full-width letters and digits folded to ASCII, at most `max_chars`
// characters.  The result ends at the first character that is neither an
// ASCII letter, digit or 0x3A-0x40 nor a full-width letter or digit.
std::string FoldWidth(std::string_view text, size_t max_chars);

// Copies at most size - 1 bytes and a terminator into dest without cutting a
// double-byte character in two.  size 0 writes nothing.
void CopyBig5(char *dest, std::string_view src, size_t size);

// The first `what` in `text` at or after `from` that starts on a character
// of its own (a trail byte and the next lead byte can look like a
// double-byte character); npos when there is none.
size_t FindCharacters(std::string_view text, std::string_view what, size_t from = 0);
// Every such `what` replaced by `with`.
std::string ReplaceCharacters(std::string_view text, std::string_view what, std::string_view with);

// The script-row tokeniser: rows split at any run of CR and LF (empty rows
// vanish).
std::vector<std::string_view> ScriptRows(std::string_view text);

// strtok over one row: each call skips leading separators from `delims` and
// returns the run up to the next one (consuming it), or nothing at the end.
class ScriptTokenizer {
public:
    explicit ScriptTokenizer(std::string_view row) : rest_(row) {}
    std::optional<std::string_view> Next(std::string_view delims);

private:
    std::string_view rest_;
};

}  // namespace pemi
