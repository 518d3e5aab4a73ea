#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "pemi/big5.h"
#include "pemi/random.h"
#include "text/line_table.h"

namespace pemi {
namespace {

// Feeds the program's generator with chosen values.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::deque<int> values) : values_(std::move(values)) {
        Random::SetSource([this] {
            int v = values_.empty() ? 0 : values_.front();
            if (!values_.empty()) values_.pop_front();
            return v;
        });
    }
    ~ScriptedRandom() { Random::SetSource({}); }
    void Push(int v) { values_.push_back(v); }

private:
    std::deque<int> values_;
};

// Builds a Big5 table from UTF-8 rows.
std::string Table(std::initializer_list<const char *> rows) {
    std::string t = Big5("區分\t\t項目\t友好度\t心情\t台詞\tFile Name\t反應\t特殊低速運轉") + "\r\n";
    for (const char *r : rows) t += Big5(r) + "\r\n";
    t.resize(t.size() - 2);  // the last row without CR LF still counts
    return t;
}

CLineTable Loaded(std::initializer_list<const char *> rows) {
    CLineTable t;
    EXPECT_TRUE(t.LoadFrom(Table(rows)));
    return t;
}

TEST(LineTable, TwoCandidatesStrictlyAlternate) {
    for (int r : {0, 1}) {
        CLineTable t = Loaded({"01X\t\t\t\t\t甲\t01W000aa", "01X\t\t\t\t\t乙\t01W000ab"});
        ScriptedRandom rnd({r, r, r, r, r});
        std::vector<std::string> said;
        for (int i = 0; i < 4; ++i) said.push_back(Big5ToUtf8(t.FindLine("[01X]", 0, 0).text));
        EXPECT_NE(said[0], said[1]);
        EXPECT_EQ(said[0], said[2]);
        EXPECT_EQ(said[1], said[3]);
    }
}

TEST(LineTable, ARepeatedRandomValueMovesOnAndWraps) {
    CLineTable t = Loaded({"02X\t\t\t\t\t一", "02X\t\t\t\t\t二", "02X\t\t\t\t\t三"});
    ScriptedRandom rnd({2, 2, 1});
    EXPECT_EQ(t.FindLine("[02X]", 0, 0).text, Big5("三"));  // last pick 2
    EXPECT_EQ(t.FindLine("[02X]", 0, 0).text, Big5("一"));  // 2 again wraps to 0
    EXPECT_EQ(t.FindLine("[02X]", 0, 0).text, Big5("二"));
}

TEST(LineTable, OnlyTheFirstTenMatchingRowsCanBeChosen) {
    std::vector<std::string> rows;
    for (int i = 1; i <= 14; ++i) rows.push_back("03X\t\t\t\t\t第" + std::to_string(i));
    CLineTable t;
    std::string text = Big5("區分") + "\r\n";
    for (auto &r : rows) text += Big5(r) + "\r\n";
    ASSERT_TRUE(t.LoadFrom(text));
    std::set<std::string> seen;
    ScriptedRandom rnd({});
    for (int r = 0; r < 200; ++r) {
        rnd.Push(r);
        seen.insert(Big5ToUtf8(t.FindLine("[03X]", 0, 0).text));
    }
    EXPECT_EQ(seen.size(), 10u);
    for (int i = 11; i <= 14; ++i) EXPECT_EQ(seen.count("第" + std::to_string(i)), 0u);
}

TEST(LineTable, FiltersByTheSignsOfMoodAndFriendship) {
    CLineTable t = Loaded({
        "04X\t\t\t\t良．普\t開心",
        "04X\t\t\t良\t惡\t生氣但信任",
        "04X\t\t\t惡\t\t不信任",
        "04X\t\t\t\t\t不挑",
    });
    ScriptedRandom rnd({0, 0, 1, 1});
    // mood -2 (惡), friendship 1 (良): the "良．普" mood row is out, the
    // empty column passes.
    std::set<std::string> got;
    for (int i = 0; i < 4; ++i) got.insert(Big5ToUtf8(t.FindLine("[04X]", -2, 1).text));
    EXPECT_EQ(got, (std::set<std::string>{"生氣但信任", "不挑"}));
}

TEST(LineTable, NoCandidateSpeaksTheFirstRowAndKeepsTheLastPick) {
    CLineTable t = Loaded({"05X\t\t\t良\t\t頭", "05X\t\t\t良\t\t尾"});
    ScriptedRandom rnd({1, 1});
    EXPECT_EQ(t.FindLine("[05X]", 0, 1).text, Big5("尾"));   // last pick 1
    EXPECT_EQ(t.FindLine("[05X]", 0, -1).text, Big5("頭"));  // nobody passes: the head
    EXPECT_EQ(t.FindLine("[05X]", 0, 1).text, Big5("頭"));   // 1 == last pick still: moves on
}

TEST(LineTable, CodesAliasesAndComments) {
    CLineTable t = Loaded({
        "05A\t\t郵遞區號\t\t\t請告訴我郵遞區號。\t05W001aa",
        "17A\t05A\t公司郵遞區號\t\t\t\t",  // six fields: the text may be empty
        "18A\t19A\t迴圈一\t\t\t\t",
        "19A\t18A\t迴圈二\t\t\t\t",
    });
    const SpokenLine viaAlias = t.FindLine(Big5("[17A]．輸入公司郵遞區號時"), 0, 0);
    EXPECT_EQ(viaAlias.text, Big5("請告訴我郵遞區號。"));
    EXPECT_EQ(viaAlias.voice, "05W001aa");
    EXPECT_EQ(t.FindLine("[05A]", 0, 0).text, t.FindLine(Big5("[05A]＞要問的事"), 0, 0).text);
    // An alias loop is not found: the code itself is shown.
    EXPECT_EQ(t.FindLine("[18A]", 0, 0).text, "[18A]");
    EXPECT_EQ(t.FindLine("[99X]", 0, 0).text, "[99X]");
    EXPECT_TRUE(t.FindLine("[99X]", 0, 0).voice.empty());
    EXPECT_FALSE(t.FindLineExact("[99X]", "1"));
    // Not a code at all.
    EXPECT_EQ(t.FindLine(Big5("請輸入正確的日期"), 0, 0).text, Big5("請輸入正確的日期"));
}

TEST(LineTable, ExactLookupsBySelector) {
    CLineTable t = Loaded({
        "26V\t\t信\t1\t\t第一段\t26V121\t哀01",
        "26V\t\t信\t2\t\t第二段\t26V122",
        "26V\t\t信\t3\t\t第三段\t２６Ｖ１２３\t驚３\t基本02",
        "00X\t\t週日\t星期日\t\t星期天耶\t00W100aa",
    });
    auto third = t.FindLineExact("[26V]", "3");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->text, Big5("第三段"));
    EXPECT_EQ(third->voice, "26V123");
    EXPECT_EQ(third->reaction, 20);
    EXPECT_EQ(third->idle, 12);
    EXPECT_EQ(t.FindLineExact("[26V]", "1")->reaction, 31);
    EXPECT_EQ(t.FindLineExact("[26V]", "2")->reaction, -1);
    EXPECT_FALSE(t.FindLineExact("[26V]", "7"));
    EXPECT_EQ(t.FindLineExact(Big5("[00X]＞啟動時"), Big5("星期日"))->text, Big5("星期天耶"));
}

TEST(LineTable, RowsTheReaderDrops) {
    CLineTable t = Loaded({
        "００Ｗ\t\t＞ＣＵＴ ＩＮ",          // a designers' row: no payload
        "06X\t\t少了欄位\t\t",               // fewer than six fields
        "\t\t沒有區分\t\t\t沒有鍵",           // no key
        "06X\t\t\t\t\t留下來\t06W000aa",
    });
    EXPECT_EQ(t.RowCount(), 2u);  // the header row and the one line
    EXPECT_EQ(t.FindLine("[06X]", 0, 0).text, Big5("留下來"));
    // The header row is harmless: only the code "[]" reaches it.
    EXPECT_EQ(t.FindLine("[]", 0, 0).text, Big5("台詞"));
}

TEST(LineTable, ASecondBlockOfTheSameKeyIsNeverReached) {
    CLineTable t = Loaded({"07X\t\t\t\t\t第一塊", "08X\t\t\t\t\t別的", "07X\t\t\t\t\t第二塊"});
    ScriptedRandom rnd({0, 1, 2, 3});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.FindLine("[07X]", 0, 0).text, Big5("第一塊"));
}

TEST(LineTable, LongValuesAreCutToTheirWidths) {
    CLineTable t = Loaded({"09X\t\t\t良良良良良良良良良良良良\t\t長\t09W000aaXYZW\t基本01基本01基本01"});
    ScriptedRandom rnd({0});
    // Friendship column cut to 19 bytes (nine characters): still contains 良.
    SpokenLine s = t.FindLine("[09X]", 0, 1);
    EXPECT_EQ(s.text, Big5("長"));
    EXPECT_EQ(s.voice, "09W000aaXY");  // ten characters
    EXPECT_EQ(s.reaction, -1);          // a name with more after its number names no expression
}

TEST(LineTable, AMissingTableAnswersWithTheCode) {
    CLineTable t;
    EXPECT_FALSE(t.Load());  // the test resources carry no TEXT_MESSAGE
    EXPECT_FALSE(t.IsLoaded());
    EXPECT_EQ(t.FindLine("[00X]", 0, 0).text, "[00X]");
    EXPECT_FALSE(t.FindLineExact("[00X]", "1"));
}

}  // namespace
}  // namespace pemi
