#include <gtest/gtest.h>

#include "pemi/big5.h"

namespace pemi {
namespace {

TEST(Big5, RoundTripsOrdinaryText) {
    const std::string utf8 = "蓓米說：早安！ABC 123↓「好」";
    std::string big5;
    ASSERT_TRUE(Utf8ToBig5(utf8, &big5));
    EXPECT_EQ(big5.substr(0, 4), "\xBB\x5F\xA6\xCC");  // 蓓米
    bool ok = false;
    EXPECT_EQ(Big5ToUtf8(big5, &ok), utf8);
    EXPECT_TRUE(ok);
}

TEST(Big5, WideSpaceIsTheUserDefinedPair) {
    // 0x81 0x40 is the texts' wide space: U+3000 both ways, and the standard
    // 0xA1 0x40 reads as the same character.
    EXPECT_EQ(Big5ToUtf8("\x81\x40"), "\u3000");
    EXPECT_EQ(Big5ToUtf8("\xA1\x40"), "\u3000");
    std::string big5;
    ASSERT_TRUE(Utf8ToBig5("早\u3000安", &big5));
    EXPECT_EQ(big5, "\xA6\xAD\x81\x40\xA6\x77");
}

TEST(Big5, OtherUserDefinedCodesSurviveARoundTrip) {
    const std::string raw = "A\x81\xAB" "B\xFA\x41\x8E\xFE";
    std::string back;
    ASSERT_TRUE(Utf8ToBig5(Big5ToUtf8(raw), &back));
    EXPECT_EQ(back, raw);
}

TEST(Big5, BrokenBytesAreReportedNotHidden) {
    struct Case {
        const char *bytes;
        const char *utf8;
    } cases[] = {
        {"\xA6\xAD\xA6", "早\uFFFD"},  // lead byte cut off at the end
        {"\xA6\x0D\x0A", "\uFFFD\r\n"},  // lead byte followed by a line break
        {"a\xFF" "b", "a\uFFFDb"},       // a byte no character starts with
    };
    for (const Case &c : cases) {
        bool ok = true;
        EXPECT_EQ(Big5ToUtf8(c.bytes, &ok), c.utf8) << c.bytes;
        EXPECT_FALSE(ok) << c.bytes;
    }
}

TEST(Big5, InputBig5CannotHoldIsRefusedWithItsPosition) {
    struct Case {
        const char *utf8;
        size_t bad;
    } cases[] = {
        {"好们", 1},            // a simplified character
        {"ab😀", 2},            // an emoji
        {"\u3000x\uFFFD", 2},  // the replacement character is no Big5 text
        {"\xE5\xA5", 0},        // not UTF-8 at all
        // Private-use characters that stand for no refused code: one for a
        // code Big5 already has (it would come back as that character),
        // one for the wide space, one whose "lead byte" is a line break.
        {"a\U000FA6BA", 1},
        {"\U000F8140", 0},
        {"x\U000F0A0A", 1},
    };
    for (const Case &c : cases) {
        std::string out = "untouched";
        size_t bad = 99;
        EXPECT_FALSE(Utf8ToBig5(c.utf8, &out, &bad)) << c.utf8;
        EXPECT_EQ(out, "untouched");
        EXPECT_EQ(bad, c.bad) << c.utf8;
    }
}

TEST(Big5, UpperAsciiLeavesTrailBytesAlone) {
    // 字 is 0xA6 0x72: its trail byte is 'r' and must not become 'R'.
    EXPECT_EQ(UpperAscii("ab\xA6\x72z"), "AB\xA6\x72Z");
}

TEST(Big5, CuttingNeverSplitsACharacter) {
    const std::string text = "a" + Big5("好的") + "b";  // a, 2, 2, b: 6 bytes
    struct Case {
        size_t max;
        std::string want;
    } cases[] = {{0, ""}, {1, "a"}, {2, "a"}, {3, "a" + Big5("好")}, {4, "a" + Big5("好")},
                 {5, "a" + Big5("好的")}, {6, text}, {99, text}};
    for (const Case &c : cases) EXPECT_EQ(CutAtCharacter(text, c.max), c.want) << c.max;
}

}  // namespace
}  // namespace pemi
