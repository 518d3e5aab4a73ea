/*
 * Copies Big5 byte strings into fixed, NUL-terminated record fields and provides the reading
 * normalisation, upper-case folding and boundary-aware substring search. Each walk over a text
 * advances by CharLength, so a trail byte is never handled as a character of its own. CopyField
 * and CopyRecordText both finish with CutText and then zero what is left of the field, so every
 * byte after the stored text is zero. NormaliseReading and FoldUpper return new strings and leave
 * their input unchanged.
 */
#include "pim_text.h"

#include <algorithm>
#include <cstring>

#include "pemi/big5.h"

namespace pemi::pim {
namespace {

// The ASCII form of a double-byte character under the reading
// normalisation, or 0 when it has none.  Full-width Ｚ (0xA2 0xE8) is folded
// too, so that readings typed entirely in full-width letters come out whole.
char ReadingAscii(unsigned char lead, unsigned char trail) {
    // Each range maps by its offset from its first trail byte, e.g. trail 0xB1 gives '0' + 2 =
    // '2'.
    if (lead == 0xA2) {
        if (trail >= 0xAF && trail <= 0xB8) return static_cast<char>('0' + (trail - 0xAF));
        if (trail >= 0xCF && trail <= 0xE8) return static_cast<char>('A' + (trail - 0xCF));
        if (trail >= 0xE9 && trail <= 0xFE) return static_cast<char>('a' + (trail - 0xE9));
        if (trail == 0x43) return '$';
        if (trail == 0x48) return '%';
        return 0;
    }
    if (lead == 0xA3) {
        if (trail >= 0x40 && trail <= 0x43) return static_cast<char>('w' + (trail - 0x40));
        if (trail == 0x49) return 'Z';  // Greek capital Zeta
        return 0;
    }
    if (lead == 0xA1) {
        switch (trail) {
            case 0x49: return '!';
            case 0xA8: return '"';
            case 0xAD: return '#';
            case 0xAE: return '&';
            case 0xA6: return '\'';
            case 0x5D: return '(';
            case 0x5E: return ')';
            case 0xD7: return '=';
            case 0xC2: return '~';
            case 0xFD: return '|';
            case 0xD0: return '-';
            default: return 0;
        }
    }
    return 0;
}

}  // namespace

// A null field reads as empty; memchr is bounded by size, so a field with no NUL yields all of its
// size bytes.
std::string_view FieldText(const char *field, size_t size) {
    if (!field) return {};
    const void *nul = std::memchr(field, 0, size);
    return std::string_view(field, nul ? static_cast<size_t>(static_cast<const char *>(nul) - field) : size);
}

std::string_view CutText(std::string_view text, size_t max_bytes) { return CutAtCharacter(text, max_bytes); }

void CopyField(char *field, size_t size, std::string_view text) {
    // A zero-size field has no room even for the terminator, so nothing is written.
    if (!field || size == 0) return;
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    // size - 1 keeps room for the terminator; since kept.size() is at most size - 1, the memset
    // below always writes at least one zero byte.
    std::string_view kept = CutText(text, size - 1);
    if (!kept.empty()) std::memcpy(field, kept.data(), kept.size());
    std::memset(field + kept.size(), 0, size - kept.size());
}

bool CopyRecordText(char *field, size_t size, std::string_view text, bool multiline) {
    // With nowhere to write, only an empty text counts as having fitted.
    if (!field || size == 0) return text.empty();
    bool whole = true;
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        whole = false;
        text = text.substr(0, nul);
    }
    // Enough to fill the field and to tell whether more would follow; a
    // ten-megabyte text is not copied whole.
    std::string out;
    // The loop stops once out reaches size, but its last step can append two bytes (CR LF or a
    // double-byte character), so out holds at most size + 1 bytes.
    out.reserve(std::min(text.size(), size) + 2);
    size_t i = 0;
    // Gathering one byte more than fits lets the cut below see that the text ran over.
    while (i < text.size() && out.size() < size) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (multiline && (c == '\r' || c == '\n')) {
            out += "\r\n";
            // CR LF consumes two input bytes and a lone CR or LF one, and each gives one CR LF
            // pair: "a\nb" and "a\r\nb" both become "a\r\nb".
            i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        // A lead byte that is the text's last byte has no trail; it falls through and is copied as
        // a single byte.
        if (IsLeadByte(c) && i + 1 < text.size()) {
            const auto trail = static_cast<unsigned char>(text[i + 1]);
            // Only the lead byte is replaced; the control byte is read on the next pass and
            // becomes a space or a line break.
            if (trail < 0x20) {
                out += '?';  // the control byte that follows is handled on its own
                ++i;
            } else {
                if (multiline && c == 0x81 && trail == 0xAB) out += "\r\n";
                else out.append(text.substr(i, 2));
                i += 2;
            }
            continue;
        }
        out += c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
        ++i;
    }
    std::string_view kept = CutText(out, size - 1);
    // A cut between CR and LF also drops the CR, so no lone CR is stored. With size 4 and out
    // "ab\r\n", CutText keeps "ab\r", the next byte is '\n', and "ab" is stored.
    if (kept.size() < out.size() && !kept.empty() && kept.back() == '\r' && out[kept.size()] == '\n')
        kept.remove_suffix(1);
    // The text counts as cut when the field dropped bytes of out or the loop stopped before the
    // end of the input.
    if (kept.size() < out.size() || i < text.size()) whole = false;
    if (!kept.empty()) std::memcpy(field, kept.data(), kept.size());
    std::memset(field + kept.size(), 0, size - kept.size());
    return whole;
}

// A double-byte character with an ASCII form shrinks to one byte, so the output is never longer
// than the input and the reserve is an upper bound.
std::string NormaliseReading(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t len = CharLength(text, i);
        if (len == 2) {
            char c = ReadingAscii(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]));
            if (c) out += c;
            else out.append(text.substr(i, 2));
        } else {
            out += text[i];
        }
        i += len;
    }
    return out;
}

// Each change keeps its character's length (the 0xA3 case rewrites both bytes), so the CharLength
// steps over the copy stay on the input's boundaries.
std::string FoldUpper(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size();) {
        size_t len = CharLength(out, i);
        auto lead = static_cast<unsigned char>(out[i]);
        if (len == 1) {
            if (lead >= 'a' && lead <= 'z') out[i] = static_cast<char>(lead - 'a' + 'A');
        } else {
            auto trail = static_cast<unsigned char>(out[i + 1]);
            if (lead == 0xA2 && trail >= 0xE9 && trail <= 0xFE) {
                out[i + 1] = static_cast<char>(trail - 0xE9 + 0xCF);  // ａ-ｖ -> Ａ-Ｖ
            } else if (lead == 0xA3 && trail >= 0x40 && trail <= 0x43) {
                out[i] = static_cast<char>(0xA2);                     // ｗ-ｚ -> Ｗ-Ｚ
                out[i + 1] = static_cast<char>(trail - 0x40 + 0xE5);
            }
        }
        i += len;
    }
    return out;
}

bool ContainsText(std::string_view haystack, std::string_view needle) {
    if (needle.empty()) return true;
    if (needle.size() > haystack.size()) return false;
    // Candidate starts advance by whole characters, so a match never begins on a trail byte; the
    // comparison is bytewise and keeps letter case.
    for (size_t i = 0; i + needle.size() <= haystack.size(); i += CharLength(haystack, i)) {
        if (std::memcmp(haystack.data() + i, needle.data(), needle.size()) == 0) return true;
    }
    return false;
}

}  // namespace pemi::pim
