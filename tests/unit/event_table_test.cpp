// The event table's tree (row kinds, answers after their line, seen
// indexes) and its marks, and the story flags' list rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/settings.h"
#include "pemi/big5.h"
#include "pemi/registry.h"
#include "support/story_tables.h"
#include "text/event_table.h"
#include "text/story_flags.h"

namespace pemi {
namespace {

using test::EventRow;

// Node texts are kept in Big5; converting them to UTF-8 lets them be compared with the readable
// strings in the expectations.
std::string Utf8(const std::string &big5) { return Big5ToUtf8(big5); }

// The tree as "kind text [seen index]" lines, depth by indentation.
std::vector<std::string> Shape(const CEventTable &t) {
    // Walks three levels only: topics, their subjects along the next chain, and each subject's
    // children. The kind names are indexed by the EventKind value, so their order must follow that
    // enum.
    std::vector<std::string> out;
    auto describe = [&](int n, int depth) {
        const EventNode &e = t.Node(n);
        static const char *const kKinds[] = {"topic", "subject", "line", "asks", "answer"};
        std::string s(static_cast<size_t>(depth) * 2, ' ');
        s += kKinds[static_cast<int>(e.kind)];
        if (e.kind == EventKind::Answer) s += std::to_string(e.answer);
        s += " " + Utf8(e.text);
        if (e.seenIndex >= 0) s += " @" + std::to_string(e.seenIndex);
        if (e.lineCount) s += " #" + std::to_string(e.lineCount);
        out.push_back(s);
    };
    for (int topic : t.Topics()) {
        describe(topic, 0);
        for (int s = t.FirstSubject(topic); s >= 0; s = t.Node(s).next) {
            describe(s, 1);
            for (int n = t.Node(s).firstChild; n >= 0; n = t.Node(n).next) describe(n, 2);
        }
    }
    return out;
}

// Rows before the first topic or the first subject are dropped. A line followed by answer rows
// becomes asks, and at most three of its answers are kept. An answer row needs a reply, and an
// answer straight after a subject is dropped.
TEST(EventTable, BuildsTopicsSubjectsLinesAndAnswers) {
    CEventTable t;
    t.Parse(test::EventTable({
        {.line = "before any topic"},
        {.topic = "布偶", .answer = "選擇", .reply = "選擇ＢＡＣＫ", .mood = "心情"},  // the heading row
        {.line = "before any subject"},
        {.subject = "卡蘿", .code = "mfkar1"},
        {.line = "一"},
        {.answer = "a1", .reply = "r1"},
        {.answer = "a2", .reply = "r2", .mood = "1", .friendship = "惡", .set = "x", .expression = "喜01"},
        {.answer = "a3", .reply = "r3"},
        {.answer = "a4", .reply = "r4"},  // a fourth answer: left out
        {.answer = "a5", .reply = "r5"},
        {.line = "二", .cont = "+"},
        {.answer = "only an answer"},     // no reply: not an answer row
        {.subject = "長短耳", .code = "mfkar2", .required = "iv17"},
        {.line = "三"},
        {.topic = "相簿"},
        {.subject = "相簿", .code = "mf"},
        {.answer = "no line", .reply = "r"},  // after a subject: left out
        {.line = "!ALBAM"},
    }));
    // Seen indexes count lines across the whole topic, 0 to 2 under the first topic even across
    // subjects, and answers share their line's index. A topic's #count is that total, while a
    // subject's covers only its own lines.
    EXPECT_EQ(Shape(t), (std::vector<std::string>{
                            "topic 布偶 #3",
                            "  subject 卡蘿 #2",
                            "    asks 一 @0",
                            "    answer1 a1 @0",
                            "    answer2 a2 @0",
                            "    answer3 a3 @0",
                            "    line 二 @1",
                            "  subject 長短耳 #1",
                            "    line 三 @2",
                            "topic 相簿 #1",
                            "  subject 相簿 #1",
                            "    line !ALBAM @0",
                        }));
    const int doll = t.FindTopic(Big5("布偶"));
    const int kar = t.FindSubject(doll, Big5("卡蘿"));
    EXPECT_EQ(t.Node(kar).code, "mfkar1");
    EXPECT_EQ(t.Node(t.FindSubject(doll, Big5("長短耳"))).required, "iv17");
    const int asks = t.FirstLine(kar);
    const std::vector<int> answers = t.Answers(asks);
    ASSERT_EQ(answers.size(), 3u);
    const EventNode &a2 = t.Node(answers[1]);
    EXPECT_EQ(Utf8(a2.reply), "r2");
    EXPECT_EQ(a2.mood, "1");
    EXPECT_EQ(Utf8(a2.friendship), "惡");
    EXPECT_EQ(a2.setFlag, "x");
    EXPECT_EQ(Utf8(a2.expression), "喜01");
    // LastOfLine gives the third answer, and NextLine skips past the answers to the following
    // line, which keeps its continuation mark.
    EXPECT_EQ(t.LastOfLine(asks), answers[2]);
    EXPECT_EQ(t.NextLine(asks), t.Node(answers[2]).next);
    EXPECT_EQ(t.Node(t.NextLine(asks)).cont, "+");
    // A topic's marks start as one 0 per line, three here.
    EXPECT_EQ(t.Node(t.FindTopic(Big5("布偶"))).marks, "000");
    EXPECT_EQ(t.FindTopic(Big5("海報")), -1);
}

// In raw text the depth comes from leading tabs, quotes around a field are removed, and a final
// row without CRLF is still read; these ASCII texts are the same in Big5.
TEST(EventTable, ALastRowWithoutLineEndAndQuotedFields) {
    CEventTable t;
    t.Parse(Big5("T\r\n\tS\r\n\t\t\"quoted\"\r\n\t\tlast"));
    const int s = t.FirstSubject(t.FindTopic("T"));
    EXPECT_EQ(t.Node(t.FirstLine(s)).text, "quoted");
    EXPECT_EQ(t.Node(t.NextLine(t.FirstLine(s))).text, "last");
}

TEST(EventTable, SeenMarksAreReadSizedToTheTopicAndWrittenWhenSeen) {
    CRegistryStore reg;
    reg.WriteString(settings::kEvent, "T", "1x1111111");  // longer than the topic, a stray character
    reg.WriteString(settings::kEvent, "U", "1");          // shorter
    CEventTable t(&reg);
    t.Parse(test::EventTable({
        {.topic = "T"}, {.subject = "s"}, {.line = "a"}, {.line = "b"}, {.line = "c"},
        {.topic = "U"}, {.subject = "s"}, {.line = "a"}, {.line = "b"},
        {.topic = "V"}, {.subject = "s"}, {.line = "a"},
    }));
    t.ReadMarks();
    // ReadMarks fits each stored string to the topic's line count: "1x1111111" is cut to three
    // characters with the stray x read as 0, giving 101; "1" is padded to 10; and a topic with
    // nothing stored gets all zeros.
    EXPECT_EQ(t.Node(t.FindTopic("T")).marks, "101");
    EXPECT_EQ(t.Node(t.FindTopic("U")).marks, "10");
    EXPECT_EQ(t.Node(t.FindTopic("V")).marks, "0");
    const int v = t.FindTopic("V");
    // Marking a line seen writes the topic's whole mark string to the registry at once.
    t.MarkSeen(t.FirstLine(t.FirstSubject(v)));
    EXPECT_EQ(reg.Read(settings::kEvent, "V"), "1");
    t.MarkTopicUnseen(t.FindTopic("T"), true);
    EXPECT_EQ(reg.Read(settings::kEvent, "T"), "000");
}

// A stored list is read back with a comma at each end and with empty names and repeats removed,
// keeping first order: "a,,b,a" becomes ",a,b,", and an empty value becomes ",".
TEST(StoryFlags, ListsAreNormalisedWhenRead) {
    const struct {
        const char *stored, *list;
    } cases[] = {
        {"", ","},           {",", ","},          {"a", ",a,"},        {",a,", ",a,"},
        {"a,,b,a", ",a,b,"}, {",,b,c,,", ",b,c,"}, {"a,b", ",a,b,"},
    };
    for (const auto &c : cases) {
        // Each case gets its own store, so nothing carries over from one case to the next.
        CRegistryStore reg;
        reg.WriteLongString(settings::kEvent, settings::kFlag, c.stored);
        CStoryFlags flags(&reg);
        flags.Load();
        EXPECT_EQ(flags.List(), c.list) << c.stored;
    }
}

TEST(StoryFlags, WithOnlyAAndBcSet) {
    CRegistryStore reg;
    reg.WriteLongString(settings::kEvent, settings::kFlag, "");
    CStoryFlags flags(&reg);
    // told counts notify calls, which shows whether a call changed anything.
    int told = 0;
    flags.notify = [&told](const std::string &) { ++told; };
    EXPECT_FALSE(flags.TestFlags("a"));  // not loaded: every test fails, every change is dropped
    flags.SetFlag("a");
    EXPECT_EQ(told, 0);
    flags.Load();
    flags.SetFlag("a,bc");  // each name on its own
    EXPECT_EQ(flags.List(), ",a,bc,");
    const struct {
        const char *names;
        bool set;
    } tests[] = {
        {"a", true}, {"b", false}, {"bc", true}, {"a,bc", true}, {"bc,,a,", true}, {"a,b", false},
        {"", false}, {",", true},  {"c", false},
    };
    // A test passes only when every named flag is set. Empty names between commas are skipped, so
    // "," passes while "" does not.
    for (const auto &t : tests) EXPECT_EQ(flags.TestFlags(t.names), t.set) << t.names;
    told = 0;
    flags.SetFlag("a");  // again: nothing changes, nothing is written
    EXPECT_EQ(flags.List(), ",a,bc,");
    EXPECT_EQ(told, 0);
    // Clearing ignores names that are not set, such as x.
    flags.ClearFlag("a,x");
    EXPECT_EQ(flags.List(), ",bc,");
    flags.SetFlag("goodend");
    flags.SetFlag("FEND");
    flags.SetFlag("fend,d");
    // FEND and fend are not added, while d from the same call is.
    EXPECT_EQ(flags.List(), ",bc,goodend,d,");
    CStoryFlags again(&reg);
    // A second object loading the same store sees the same list, so the changes were written
    // through to the store.
    again.Load();
    EXPECT_EQ(again.List(), ",bc,goodend,d,");
}

// Six hundred names are set in one call; a new object reading the same store gets them all back,
// the last one included, so the long value is not cut.
TEST(StoryFlags, ALongListIsKeptWhole) {
    CRegistryStore reg;
    reg.WriteLongString(settings::kEvent, settings::kFlag, "");
    CStoryFlags flags(&reg);
    flags.Load();
    std::string names;
    for (int i = 0; i < 600; ++i) names += "flag" + std::to_string(i) + ",";
    flags.SetFlag(names);
    CStoryFlags again(&reg);
    again.Load();
    EXPECT_EQ(again.List(), "," + names);
    EXPECT_TRUE(again.TestFlags("flag599"));
}

}  // namespace
}  // namespace pemi
