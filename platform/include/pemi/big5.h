// Big5 (code page 950) text.  The program keeps every text as Big5 bytes;
// Unicode only exists where text meets Qt (drawing, input, settings file).
//
// The code page as glibc knows it rejects the user-defined area, yet our
// texts use 0x81 0x40 as a wide space and 0x81 0xAB as an escape.  So:
//   - 0x81 0x40 <-> U+3000 (IDEOGRAPHIC SPACE); the standard 0xA1 0x40 also
//     reads as U+3000 and therefore comes back as 0x81 0x40;
//   - every other double-byte code that the converter refuses becomes the
//     private-use character U+F0000 + (lead << 8 | trail) and comes back
//     unchanged, so such bytes survive a round trip through Qt.
#pragma once

#include <string>
#include <string_view>

namespace pemi {

// Lead byte of a double-byte character: 0x81 .. 0xFE.
constexpr bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Length in bytes of the character starting at text[i] (1 or 2); a lead
// byte at the very end counts as one byte.
inline size_t CharLength(std::string_view text, size_t i) {
    return (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
}

// The longest start of `text` of at most `max_bytes` bytes that ends on a
// character boundary (a double-byte character is never split).
std::string_view CutAtCharacter(std::string_view text, size_t max_bytes);

// Big5 -> UTF-8.  Never fails; a lead byte cut off at the end or followed by
// a byte that cannot be a trail byte becomes U+FFFD and *ok is set false.
std::string Big5ToUtf8(std::string_view big5, bool *ok = nullptr);

// UTF-8 -> Big5.  Returns false, leaving *out untouched, when a character
// has no Big5 form (or the input is not valid UTF-8); *bad_char_index (if
// given) receives the index in code points of the first such character.
bool Utf8ToBig5(std::string_view utf8, std::string *out, size_t *bad_char_index = nullptr);

// Text in another code page named as iconv knows it ("ISO-8859-1",
// "SHIFT_JIS", ...) -> UTF-8, as files from other programs may come.  False
// when the code page is unknown or the bytes are not valid in it.
bool CodePageToUtf8(std::string_view bytes, const char *code_page, std::string *out);

// Convenience for literals in the sources, which are UTF-8: converts or
// aborts (a literal that cannot be Big5 is a programming error).
std::string Big5(std::string_view utf8);

// Upper-cases ASCII letters only; double-byte characters pass unchanged
// (their trail bytes can look like ASCII letters).
std::string UpperAscii(std::string_view big5);

}  // namespace pemi
