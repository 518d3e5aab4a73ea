/*
 * Reads the program's TEXT tables and splits them: FieldRows and FieldTokenizer walk CR LF rows
 * and TAB fields where an empty field counts, ScriptRows and ScriptTokenizer treat runs of
 * separators as one, and FoldWidth and CopyBig5 step through Big5 text by whole characters.
 */
#include "text/text_resources.h"

#include <cstring>

#include "pemi/big5.h"
#include "pemi/resources.h"

namespace pemi {

std::optional<std::string> LoadTextTable(std::string_view name) {
    ResourceBytes bytes = ProgramResources().Find("TEXT", name);
    if (!bytes) return std::nullopt;
    std::string copy;
    copy.reserve(bytes.size + 3);
    copy.assign(reinterpret_cast<const char *>(bytes.data), bytes.size);
    return copy;
}

bool FieldRows::Next(std::string_view *row) {
    size_t at = rest_.find("\r\n");
    if (at == std::string_view::npos) return false;
    *row = rest_.substr(0, at);
    rest_.remove_prefix(at + 2);
    return true;
}

std::optional<std::string_view> FieldTokenizer::Next(char separator) {
    if (done_ || rest_.empty()) return std::nullopt;
    std::string_view field;
    size_t at = rest_.find(separator);
    if (at == std::string_view::npos) {
        field = rest_;
        rest_ = {};
        done_ = true;
    } else {
        field = rest_.substr(0, at);
        rest_.remove_prefix(at + 1);
    }
    // A field of one quote passes both tests on the same byte, so the size check makes it empty
    // rather than taking a substring of negative length.
    if (!field.empty() && field.front() == '"' && field.back() == '"')
        field = field.size() >= 2 ? field.substr(1, field.size() - 2) : std::string_view{};
    return field;
}

std::string FoldWidth(std::string_view text, size_t max_chars) {
    std::string out;
    size_t counted = 0, i = 0;
    // An unmatched byte leaves i where it is, so each later round only raises counted until
    // max_chars ends the loop, and nothing after that byte reaches the output.
    while (i < text.size() && counted < max_chars) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes 0x30-0x5A and 0x61-0x7A pass unchanged; any other byte is tried with the next one
        // as a two-byte code in four ranges, each mapped to an ASCII run by its offset, e.g.
        // 0xA2B1 is two past 0xA2AF and gives '0' + 2.
        if ((c >= 0x30 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A)) {
            out += static_cast<char>(c);
            ++i;
            ++counted;
            continue;
        }
        if (i + 1 < text.size()) {
            const unsigned code = c << 8 | static_cast<unsigned char>(text[i + 1]);
            char folded = 0;
            if (code >= 0xA2AF && code <= 0xA2B8) folded = static_cast<char>('0' + (code - 0xA2AF));
            else if (code >= 0xA2CF && code <= 0xA2E8) folded = static_cast<char>('A' + (code - 0xA2CF));
            else if (code >= 0xA2E9 && code <= 0xA2FE) folded = static_cast<char>('a' + (code - 0xA2E9));
            else if (code >= 0xA340 && code <= 0xA343) folded = static_cast<char>('w' + (code - 0xA340));
            if (folded) {
                out += folded;
                i += 2;
                ++counted;
                continue;
            }
        }
        // Not consumed: it only uses up one count.
        ++counted;
    }
    return out;
}

void CopyBig5(char *dest, std::string_view src, size_t size) {
    if (size == 0) return;
    size_t limit = size - 1, i = 0;
    while (i < src.size() && src[i] != '\0') {
        size_t n = CharLength(src, i);
        // Stops before any character that would pass size - 1 bytes: with size 4, "a", a two-byte
        // character and "b" copy three bytes, and the terminator goes at dest[3].
        if (i + n > limit) break;
        i += n;
    }
    if (i > 0) std::memcpy(dest, src.data(), i);  // an empty view may have no data at all
    dest[i] = '\0';
}

std::vector<std::string_view> ScriptRows(std::string_view text) {
    std::vector<std::string_view> rows;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
        size_t start = i;
        while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
        if (i > start) rows.push_back(text.substr(start, i - start));
    }
    return rows;
}

std::optional<std::string_view> ScriptTokenizer::Next(std::string_view delims) {
    size_t start = rest_.find_first_not_of(delims);
    if (start == std::string_view::npos) {
        rest_ = {};
        return std::nullopt;
    }
    rest_.remove_prefix(start);
    size_t end = rest_.find_first_of(delims);
    std::string_view token = rest_.substr(0, end);
    // One delimiter after the token is consumed: "txt\t\tHi" with "\t:" gives "txt" and leaves
    // "\tHi", which the next call skips to reach "Hi".
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    return token;
}

}  // namespace pemi
