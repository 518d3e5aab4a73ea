#include <gtest/gtest.h>

#include <cstring>

#include "pim_test_util.h"
#include "pim_text.h"

namespace pemi::pim {
namespace {

using test::B;

TEST(PimText, CopyFieldCutsOnCharacterBoundaries) {
    struct Case {
        std::string text;
        size_t size;
        std::string kept;
    } cases[] = {
        {"abc", 4, "abc"},
        {"abcd", 4, "abc"},
        {B("中文"), 5, B("中文")},
        {B("中文"), 4, B("中")},   // 文's lead byte would fit, its trail byte not
        {B("a中"), 3, "a"},
        {B("a中"), 4, B("a中")},
        {"", 4, ""},
    };
    for (const Case &c : cases) {
        char field[8];
        std::memset(field, 'Z', sizeof field);
        CopyField(field, c.size, c.text);
        EXPECT_EQ(std::string(field), c.kept) << c.size;
        for (size_t i = c.kept.size(); i < c.size; ++i) EXPECT_EQ(field[i], '\0');
        EXPECT_EQ(field[c.size], 'Z');  // nothing beyond the field
    }
}

TEST(PimText, RecordTextsTakeTheFormTheFileKeeps) {
    struct Case {
        std::string text;
        bool multiline;
        size_t size;
        std::string kept;
        bool whole;
    } cases[] = {
        {"a\nb\rc\r\nd", true, 32, "a\r\nb\r\nc\r\nd", true},  // every line break is CR LF
        {"a\nb\rc\r\nd", false, 32, "a b c  d", true},            // or a space in a one-line field
        {"tab\there\x1A\x7F", false, 32, "tab here  ", true},      // control bytes and DEL
        {"x\x81\xABy", true, 32, "x\r\ny", true},                  // the file's escape is a line break
        {"x\x81\xABy", false, 32, "x\x81\xABy", true},             // ... only in a multi-line text
        {B("中") + "\xA4\ny", true, 32, B("中") + "?\r\ny", true},  // a lead byte before a line break
        {"ab\r\ncd", true, 4, "ab", false},                        // never half a line break
        {"abc\r\nd", true, 6, "abc\r\n", false},
        {"a" + B("中"), false, 3, "a", false},                       // never half a character
        {std::string("ab\0cd", 5), false, 32, "ab", false},         // a NUL ends the text, which is not whole
        {"", true, 4, "", true},
    };
    for (const Case &c : cases) {
        char field[40];
        std::memset(field, 'Z', sizeof field);
        EXPECT_EQ(CopyRecordText(field, c.size, c.text, c.multiline), c.whole) << c.text;
        EXPECT_EQ(std::string(field), c.kept) << c.text;
        EXPECT_EQ(field[c.size], 'Z') << c.text;  // nothing beyond the field
        // Stored again, a stored text stays as it is.
        char again[40];
        EXPECT_TRUE(CopyRecordText(again, c.size, field, c.multiline)) << c.text;
        EXPECT_EQ(std::string(again), c.kept) << c.text;
    }
}

TEST(PimText, FieldTextStopsAtTheFieldEnd) {
    char field[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(FieldText(field), "abcd");
    field[1] = '\0';
    EXPECT_EQ(FieldText(field), "a");
}

TEST(PimText, ReadingNormalisation) {
    struct Case {
        const char *utf8, *expected;
    } cases[] = {
        {"ＡＢ１", "AB1"},
        {"０１２３４５６７８９", "0123456789"},
        {"ＡＹＺ", "AYZ"},
        {"Ζ", "Z"},
        {"ａｂｖｗｘｙｚ", "abvwxyz"},
        {"！”＃＄％＆’（）＝¯∣－", "!\"#$%&'()=~|-"},
        {"ab 1", "ab 1"},
        {"中文ａ", nullptr},  // double-byte characters outside the list stay
    };
    for (const Case &c : cases) {
        const std::string expected = c.expected ? std::string(c.expected) : B("中文") + "a";
        EXPECT_EQ(NormaliseReading(B(c.utf8)), expected) << c.utf8;
    }
    // A trail byte that looks like ASCII is not touched.
    EXPECT_EQ(NormaliseReading(B("乙兀")), B("乙兀"));
}

TEST(PimText, FoldUpperFoldsLettersOnly) {
    EXPECT_EQ(FoldUpper("abcXYZ09"), "ABCXYZ09");
    EXPECT_EQ(FoldUpper(B("ａｂｖｗｚ")), B("ＡＢＶＷＺ"));
    EXPECT_EQ(FoldUpper(B("兀干")), B("兀干"));  // trail bytes 0x61 and 0x7A stay
    EXPECT_EQ(FoldUpper(B("中ab")), B("中") + "AB");
}

TEST(PimText, ContainsTextMatchesOnCharacterBoundaries) {
    EXPECT_TRUE(ContainsText("abc", "bc"));
    EXPECT_TRUE(ContainsText("abc", ""));
    EXPECT_FALSE(ContainsText("abc", "abcd"));
    EXPECT_FALSE(ContainsText(B("乙"), "A"));  // 乙 is 0xA4 0x41
    EXPECT_TRUE(ContainsText(B("乙A"), "A"));
    EXPECT_TRUE(ContainsText(B("甲乙丙"), B("乙")));
    EXPECT_FALSE(ContainsText(B("乙乙"), "A\xA4"));  // trail of one + lead of the next
}

}  // namespace
}  // namespace pemi::pim
