#include <gtest/gtest.h>

#include <cstring>

#include "pemi/big5.h"
#include "text/text_resources.h"

namespace pemi {
namespace {

std::vector<std::string> Fields(std::string_view row) {
    std::vector<std::string> out;
    FieldTokenizer t(row);
    while (auto f = t.Next('\t')) out.emplace_back(*f);
    return out;
}

using V = std::vector<std::string>;

TEST(FieldTokenizer, SplitsRowsByTheRules) {
    const std::string goodPoor = Big5("良．普");
    struct Case {
        std::string row;
        V fields;
    } cases[] = {
        {"a\t\tb", {"a", "", "b"}},
        {"a\tb\t", {"a", "b"}},  // no empty field after a trailing separator
        {"\t\t" + goodPoor, {"", "", goodPoor}},
        {"\"abc\"\tx", {"abc", "x"}},
        {"\"abc\tx", {"\"abc", "x"}},  // only begins with a quote: kept
        {"\"\tx", {"", "x"}},          // a lone quote becomes empty
        {"", {}},
    };
    for (const Case &c : cases) EXPECT_EQ(Fields(c.row), c.fields) << c.row;
}

TEST(FieldRows, HandsOverEveryTerminatedRowIncludingEmptyOnes) {
    FieldRows rows("a\r\n\r\nb\r\nlast");
    std::string_view r;
    V got;
    while (rows.Next(&r)) got.emplace_back(r);
    EXPECT_EQ(got, (V{"a", "", "b"}));  // readers append CR LF to reach "last"
}

TEST(TextTables, LoadFromTheProgramResources) {
    auto t = LoadTextTable("TEXT_NOEOL");
    ASSERT_TRUE(t);
    *t += "\r\n";
    FieldRows rows(*t);
    std::string_view r;
    V got;
    while (rows.Next(&r)) got.emplace_back(r);
    EXPECT_EQ(got, (V{Big5("第一行"), Big5("最後一行")}));
    EXPECT_FALSE(LoadTextTable("TEXT_NOT_THERE"));
}

TEST(FoldWidth, FoldsFullWidthLettersAndDigits) {
    struct Case {
        std::string in;
        size_t max;
        std::string out;
    } cases[] = {
        {Big5("00Ｗ"), 3, "00W"},
        {Big5("２６Ｖ"), 3, "26V"},
        {"05X", 3, "05X"},
        {"12X-4", 3, "12X"},
        {"12X-4", 10, "12X"},  // stops at the first character it cannot fold
        {Big5("區分"), 3, ""},
        {Big5("００Ｗ０００ａａ"), 10, "00W000aa"},
        {Big5("ｖｗｘｙｚ"), 10, "vwxyz"},  // the small letters span two rows of the code page
        {"05:@Z", 10, "05:@Z"},
    };
    for (const Case &c : cases) EXPECT_EQ(FoldWidth(c.in, c.max), c.out) << Big5ToUtf8(c.in);
}

TEST(CopyBig5, NeverCutsACharacterInTwo) {
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    CopyBig5(buf, Big5("早安你好"), 6);  // 5 bytes fit: two characters and a terminator
    EXPECT_EQ(std::string(buf), Big5("早安"));
    CopyBig5(buf, "ab" + Big5("早"), 4);  // 'a', 'b', then no room for both bytes
    EXPECT_EQ(std::string(buf), "ab");
    CopyBig5(buf, "abc", 8);
    EXPECT_EQ(std::string(buf), "abc");
    // An empty text, even one without any bytes behind it, is the empty string.
    CopyBig5(buf, std::string_view(), 8);
    EXPECT_EQ(std::string(buf), "");
}

TEST(ScriptTokenizer, EmptyFieldsAndRowsVanish) {
    auto rows = ScriptRows("lavel\tiv13\ttitle\r\n\r\n\n\ttxt:\t\t[07V]-A\t12:00 見\r\nwait");
    ASSERT_EQ(rows.size(), 3u);
    ScriptTokenizer t(rows[1]);
    EXPECT_EQ(*t.Next("\t:"), "txt");
    EXPECT_EQ(*t.Next("\t"), "[07V]-A");
    EXPECT_EQ(*t.Next("\t"), "12:00 見");  // a colon inside an argument stays
    EXPECT_FALSE(t.Next("\t"));
    EXPECT_EQ(rows[2], "wait");
}

}  // namespace
}  // namespace pemi
