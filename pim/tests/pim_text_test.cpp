#include <gtest/gtest.h>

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
