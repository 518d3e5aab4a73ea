// Big5 text helpers of the PIM library: bounded copies into fixed fields,
// the reading normalisation of the address book and the letter-case folding
// of the schedule search.  Texts are byte strings; a byte 0x81-0xFE starts a
// double-byte character whose trail byte is never looked at on its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pemi::pim {

// The text of a fixed field: its bytes up to the first NUL or the field's end.
std::string_view FieldText(const char *field, size_t size);
template <size_t N>
std::string_view FieldText(const char (&field)[N]) {
    return FieldText(field, N);
}

// Copies at most size - 1 bytes of `text` into `field` without splitting a
// double-byte character (a lead byte whose trail byte would not fit is
// dropped) and always terminates it.  The rest of the field is zeroed.
void CopyField(char *field, size_t size, std::string_view text);
template <size_t N>
void CopyField(char (&field)[N], std::string_view text) {
    CopyField(field, N, text);
}

// Copies a text into a record's field in the one form the data file brings
// back unchanged, so that what is stored is what a later start reads:
//  - a NUL ends the text;
//  - in a multi-line text (schedule and to-do texts) every line break, CR
//    LF, a lone CR or a lone LF, becomes CR LF, and the character 0x81 0xAB
//    (the file's escape for a line break) reads as one too; in any other
//    field a CR or LF becomes a space;
//  - every other control byte (tab, Ctrl-Z, ...) and DEL become spaces;
//  - a lead byte followed by a control byte, which cannot be its trail byte,
//    becomes "?";
//  - the result is cut to size - 1 bytes without splitting a double-byte
//    character or a CR LF pair, terminated, and the rest of the field zeroed.
// Answers whether the whole text fitted (false when it was cut).
bool CopyRecordText(char *field, size_t size, std::string_view text, bool multiline);
template <size_t N>
bool CopyRecordText(char (&field)[N], std::string_view text, bool multiline) {
    return CopyRecordText(field, N, text, multiline);
}

// `text` cut to at most max_bytes bytes on a character boundary.
std::string_view CutText(std::string_view text, size_t max_bytes);

// Reading normalisation: full-width digits, letters and the punctuation
// ！”＃＄％＆’（）＝¯∣－ become their ASCII forms, as does the Greek capital
// Ζ (written for Z in old readings); every other character stays.
std::string NormaliseReading(std::string_view text);

// Upper case for comparisons: ASCII letters and full-width letters
// (ａ-ｚ -> Ａ-Ｚ); double-byte characters otherwise unchanged.
std::string FoldUpper(std::string_view text);

// Whether `needle` occurs in `haystack` starting on a character boundary of
// the haystack (a one-byte needle never matches a trail byte).  An empty
// needle is found everywhere.
bool ContainsText(std::string_view haystack, std::string_view needle);

}  // namespace pemi::pim
