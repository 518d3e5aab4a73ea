// Her talk on fixture tables: what each click on an object or on her says,
// the answers and their effects, stalling and everyday lines, her own story
// kept in "Pemi3", the draw between her topics, and the reset.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "character/settings.h"
#include "life/dialog_ids.h"
#include "life/talk.h"
#include "pemi/big5.h"
#include "pemi/registry.h"
#include "support/story_tables.h"
#include "support/test_support.h"
#include "text/event_table.h"
#include "text/story_flags.h"

namespace pemi {
namespace {

using test::EventRow;
using Lines = std::vector<std::string>;

// Writes down what her talk does, in UTF-8; answers questions from a queue
// (cancel when it is empty).
class RecordingSink : public TalkSink {
public:
    // Text is stored in UTF-8 so that expectations can be written as plain literals, with "
    // (ending)" marking a line said as an ending.
    void SayEvent(const std::string &text, bool ending) override {
        done.push_back(Big5ToUtf8(text) + (ending ? " (ending)" : ""));
    }
    // Empty answers are left out of the record, so a question with two answers shows two. The
    // queued reply is used up by the question; an empty queue closes the question as Escape would.
    int AskChoice(const std::string &question, const std::array<std::string, 3> &answers) override {
        std::string s = "ask " + Big5ToUtf8(question);
        for (const std::string &a : answers)
            if (!a.empty()) s += " | " + Big5ToUtf8(a);
        done.push_back(s);
        if (replies.empty()) return answer::kCancel;
        const int r = replies.front();
        replies.pop_front();
        return r;
    }
    void PlayPhotoStory(const std::string &label) override { done.push_back("photo " + label); }
    void OpenAlbum() override { done.push_back("album"); }
    void ShowReaction(int expression) override { done.push_back("reaction " + std::to_string(expression)); }
    // "=" marks an effect that sets the value and "+" one that adds to it, so adding -1 reads
    // "mood +-1".
    void Mood(const ConditionEffect &e, bool forced) override {
        done.push_back(std::string("mood ") + (e.set ? "=" : "+") + std::to_string(e.value) + (forced ? " forced" : ""));
    }
    void Friendship(const ConditionEffect &e) override {
        done.push_back(std::string("friendship ") + (e.set ? "=" : "+") + std::to_string(e.value));
    }
    void GoodEnding() override { done.push_back("good ending"); }
    // Notices go to their own list, which Object and Her do not clear, so a test can check the
    // latest notice after several clicks.
    void Notify(MonitorNotice notice, const std::string &big5) override {
        notices.push_back(std::to_string(ToInt(notice)) + " " + Big5ToUtf8(big5));
    }

    Lines done, notices;
    std::deque<int> replies;
};

struct Talk {
    // The fixture rows become the event table, which then takes its marks from the settings file,
    // and the flags are loaded from the same file. draws is the scripted sequence the talk gets
    // from its random source; one 0 is enough for tests that make no choice of their own.
    explicit Talk(const std::vector<EventRow> &rows, std::deque<int> draws = {0}) : random(std::move(draws)) {
        table.Parse(test::EventTable(rows));
        table.ReadMarks();
        flags.Load();
    }
    // One click; what it did.
    Lines Object(const char *topic, int mood = 0, int friendship = 0) {
        // Clearing first means the returned lines are exactly those of this click.
        sink.done.clear();
        talk.TalkAboutObject(Big5(topic), mood, friendship);
        return sink.done;
    }
    Lines Her(int mood = 0, int friendship = 0) {
        sink.done.clear();
        talk.TalkToPemi(mood, friendship);
        return sink.done;
    }
    // The marks string has one character per line of the topic, answers not counted, with '1' for
    // a line already handled: kDoll's seven lines give "1000000" after its first click.
    std::string Marks(const char *topic) { return table.Node(table.FindTopic(Big5(topic))).marks; }
    std::string Progress() { return Big5ToUtf8(reg.Read(settings::kEvent, settings::kPemi3)); }

    // A settings file of its own for every talk (cases share a process).
    static std::string FreshFile() {
        // The counter only grows, so each Talk gets a new file and no case starts with settings
        // left by another.
        static int count = 0;
        return test::TempFolder() + "/talk-" + std::to_string(++count) + ".ini";
    }
    CRegistryStore reg{FreshFile()};
    CEventTable table{&reg};
    CStoryFlags flags{&reg};
    test::ScriptedSource random;
    RecordingSink sink;
    // The members are built in the order declared, and talk takes references to all of the others,
    // so it must stay declared last.
    CTalk talk{table, flags, reg, random, sink};
};

// One object topic with two story subjects, the second needing the iv17 flag, a stalling subject
// for iv17, an everyday subject and a subject for a bad mood and friendship.
const std::vector<EventRow> kDoll = {
    {.topic = "布偶"},
    {.subject = "卡蘿", .code = "mfkar1"},
    {.line = "這是卡蘿。", .expression = "喜01"},
    {.line = "要跟卡蘿打招呼嗎？"},
    {.answer = "妳好", .reply = "她說你好！", .mood = "1"},
    {.answer = "摸摸頭", .reply = "她很開心！", .mood = "1", .friendship = "1", .set = "pat"},
    {.answer = "不會說話", .reply = "……會啦。", .mood = "-1", .expression = "呆01"},
    {.line = "以後請多關照。"},
    {.subject = "長短耳", .code = "mfkar2", .required = "iv17"},
    {.line = "她的耳朵一長一短。"},
    {.subject = "iv17的拖延戰術"},
    {.line = "相簿裡有她的照片喔。"},
    {.subject = "ALL 平常"},
    {.line = "卡蘿今天也很好。"},
    {.subject = "友好度 惡 心情 惡"},
    {.line = "……別碰她。"},
};

// Each click goes one step: the first line with its reaction, then the question, whose second
// answer adds mood and friendship and sets "pat". The subject's code flag is set only once its
// last line has been said, and the marks reach the settings file.
TEST(Talk, TheDollTellsHerStoryInOrder) {
    Talk t(kDoll);
    t.sink.replies = {answer::kChoice2};
    EXPECT_EQ(t.Object("布偶"), (Lines{"reaction 8", "這是卡蘿。"}));
    EXPECT_EQ(t.Marks("布偶"), "1000000");
    EXPECT_EQ(t.Object("布偶"), (Lines{"ask 要跟卡蘿打招呼嗎？ | 妳好 | 摸摸頭 | 不會說話", "mood +1",
                                       "friendship +1", "她很開心！"}));
    EXPECT_TRUE(t.flags.TestFlags("pat"));
    EXPECT_FALSE(t.flags.TestFlags("mfkar1"));
    EXPECT_EQ(t.Object("布偶"), (Lines{"以後請多關照。"}));
    EXPECT_TRUE(t.flags.TestFlags("mfkar1"));  // the subject has been told
    EXPECT_EQ(Big5ToUtf8(t.reg.Read(settings::kEvent, Big5("布偶"))), "1110000");
}

// On an object, a number in the mood cell adds to the mood and a word sets it, both forced; "普" in
// the friendship cell sets it to 0. The same -1 on her own topic is not forced.
TEST(Talk, MoodIsForcedOnObjectsButNotForAnswersOrHerOwnTopics) {
    Talk t({
        {.topic = "海報"},
        {.subject = "s"},
        {.line = "a", .mood = "-1", .friendship = "普"},
        {.line = "b", .mood = "惡", .friendship = "x"},
        {.topic = "蓓米６"},
        {.subject = "s"},
        {.line = "c", .mood = "-1"},
    });
    EXPECT_EQ(t.Object("海報"), (Lines{"mood +-1 forced", "friendship =0", "a"}));
    EXPECT_EQ(t.Object("海報"), (Lines{"mood =-1 forced", "b"}));  // a cell "x" does nothing
    EXPECT_EQ(t.Her(), (Lines{"mood +-1", "c"}));
}

// A closed question records only the ask; marks and flags stay as they were. The third answer
// lowers the mood, shows its own reaction and marks the question line.
TEST(Talk, AQuestionClosedWithoutAnAnswerChangesNothingAndIsAskedAgain) {
    Talk t(kDoll);
    t.Object("布偶");
    EXPECT_EQ(t.Object("布偶").size(), 1u);  // asked, closed (Escape)
    EXPECT_EQ(t.Marks("布偶"), "1000000");
    EXPECT_FALSE(t.flags.TestFlags("pat"));
    t.sink.replies = {answer::kChoice3};
    EXPECT_EQ(t.Object("布偶"), (Lines{"ask 要跟卡蘿打招呼嗎？ | 妳好 | 摸摸頭 | 不會說話", "mood +-1",
                                       "reaction 27", "……會啦。"}));
    EXPECT_EQ(t.Marks("布偶"), "1100000");
}

// Two scripted draws of 0 are given. Three clicks with the first answer tell the first subject.
// The fourth click reaches the subject needing iv17, speaks the iv17 stalling line and sends a
// notice carrying the required list. Once the flag is set, the subject is told and its code flag
// is set.
TEST(Talk, AStoryWaitingForAFlagStallsThenGoesOn) {
    Talk t(kDoll, {0, 0});
    t.sink.replies = {answer::kChoice1};
    for (int i = 0; i < 3; ++i) t.Object("布偶");
    EXPECT_EQ(t.Object("布偶"), (Lines{"相簿裡有她的照片喔。"}));
    EXPECT_EQ(t.sink.notices.back(), "984 iv17");
    t.flags.SetFlag("iv17");
    EXPECT_EQ(t.Object("布偶"), (Lines{"她的耳朵一長一短。"}));
    EXPECT_TRUE(t.flags.TestFlags("mfkar2"));
    // Told to the end: her everyday line, again and again.
    EXPECT_EQ(t.Object("布偶"), (Lines{"卡蘿今天也很好。"}));
    EXPECT_EQ(t.Object("布偶"), (Lines{"卡蘿今天也很好。"}));
    // A bad day: the line of her mood instead.
    EXPECT_EQ(t.Object("布偶", -1, -1), (Lines{"……別碰她。"}));
}

// SetFlag takes a comma list, so iv14 and _job open together and the subject needing all three is
// told.
TEST(Talk, StallingUsesTheFirstFlagThatHasStallingLines) {
    Talk t({
        {.topic = "桌上"},
        {.subject = "書", .code = "dsk1"},
        {.line = "這是我的書。"},
        {.subject = "舊筆記", .code = "dsk7", .required = "iv14,mf,_job"},
        {.line = "新的筆記本。"},
        {.subject = "mf的拖延戰術"},
        {.line = "去看看相簿吧。"},
        {.subject = "iv14的拖延戰術"},
        {.line = "再等等我吧。"},
    });
    t.Object("桌上");
    t.flags.SetFlag("mf");
    EXPECT_EQ(t.Object("桌上"), (Lines{"再等等我吧。"}));  // iv14 comes first in the list
    EXPECT_EQ(t.sink.notices.back(), "984 iv14,mf,_job");
    t.flags.SetFlag("iv14,_job");
    EXPECT_EQ(t.Object("桌上"), (Lines{"新的筆記本。"}));
}

// The stalling subject is not reached while its flag is missing, and with no everyday lines the
// third click starts the topic again: the marks are cleared, then the first line is marked, and
// "100" is written.
TEST(Talk, ATopicWithoutEverydayLinesStartsAgainOnceAClick) {
    Talk t({
        {.topic = "海報"},
        {.subject = "a"},
        {.line = "一"},
        {.line = "二"},
        {.subject = "x的拖延戰術"},
        {.line = "等一下"},
    });
    EXPECT_EQ(t.Object("海報"), (Lines{"一"}));
    EXPECT_EQ(t.Object("海報"), (Lines{"二"}));
    EXPECT_EQ(t.Object("海報"), (Lines{"一"}));
    EXPECT_EQ(Big5ToUtf8(t.reg.Read(settings::kEvent, Big5("海報"))), "100");
}

TEST(Talk, LinesThatAllFailTheirRequirementsEndTheClick) {
    // Every line is skipped, the topic starts again, and the second round
    // finds only lines handled in this click: she says nothing.
    Talk t({
        {.topic = "海報"},
        {.subject = "a"},
        {.line = "一", .required = "missing"},
        {.line = "二", .required2 = "missing"},
        {.subject = "友好度 良 心情 良"},
        {.line = "心情好", .required = "missing"},
    });
    EXPECT_EQ(t.Object("海報"), Lines{});
    EXPECT_EQ(t.Object("海報"), Lines{});
}

// The second scripted draw is 1 and later ones are 0. Lines marked "+" run on within one click, so
// the second click says all three everyday lines, starting with 甲, and none of them twice.
TEST(Talk, ContinuedEverydayLinesSayEachLineOnceAClick) {
    Talk t({
        {.topic = "海報"},
        {.subject = "a"},
        {.line = "一"},
        {.subject = "ALL 平常"},
        {.line = "甲", .cont = "+"},
        {.line = "乙", .cont = "+"},
        {.line = "丙", .cont = "+"},
    }, {0, 1, 0, 0, 0, 0, 0});
    t.Object("海報");
    const Lines said = t.Object("海報");
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(Lines({said[0]}), Lines{"甲"});
    EXPECT_NE(said[1], said[2]);
}

// A "!ALBAM" line opens the album instead of speaking. A "!" line naming a label plays that photo
// story and sets its flag within the same click as the "+" line before it.
TEST(Talk, APhotoStoryPlaysInTheClickOfTheLineBeforeIt) {
    Talk t({
        {.topic = "相簿"},
        {.subject = "相簿", .code = "mf"},
        {.line = "這是我的相簿。"},
        {.line = "!ALBAM"},
        {.subject = "第一張照片", .code = "alb2"},
        {.line = "我放給你看。", .cont = "+"},
        {.line = "!iv13", .set = "iv13"},
        {.line = "怎麼樣？"},
        {.subject = "iv13的拖延戰術"},
        {.line = "等一下"},
    });
    EXPECT_EQ(t.Object("相簿"), (Lines{"這是我的相簿。"}));
    EXPECT_EQ(t.Object("相簿"), (Lines{"album"}));
    EXPECT_EQ(t.Object("相簿"), (Lines{"我放給你看。", "photo iv13"}));
    EXPECT_TRUE(t.flags.TestFlags("iv13"));
    EXPECT_EQ(t.Object("相簿"), (Lines{"怎麼樣？"}));
    // Everything before the stalling lines told: the album opens.
    EXPECT_EQ(t.Object("相簿"), (Lines{"album"}));
}

// Her topics: everyday talk with two mood subjects, her story as a chain of subjects each needing
// the code of the one before, ending in a question, and a second everyday topic.
const std::vector<EventRow> kHer = {
    {.topic = "蓓米１"},
    {.subject = "平常"},
    {.line = "今天天氣真好。", .set = "talk1"},
    {.line = "你吃飯了嗎？", .set = "talk1"},
    {.subject = "友好度  良．普通  心情 惡劣"},
    {.line = "今天心情不好。"},
    {.subject = "友好度  惡劣  心情 惡劣"},
    {.line = "……"},
    {.topic = "蓓米３"},
    {.subject = "謝謝你撿到我", .code = "nft1", .required = "talk1"},
    {.line = "一"},
    {.line = "二"},
    {.line = "三"},
    {.subject = "秘書的本領", .code = "nft2", .required = "nft1"},
    {.line = "我很能幹。"},
    {.subject = "最後的旗", .code = "_lastflag_", .required = "nftd4"},
    {.line = "我可以一直待在這裡嗎？"},
    {.answer = "當然", .reply = "謝謝你！", .mood = "1", .friendship = "1", .set = "goodend", .set2 = "iv90"},
    {.answer = "回去吧", .reply = "……我知道了。", .set = "fend"},
    {.topic = "蓓米６"},
    {.subject = "平常"},
    {.line = "嗯？"},
};

// "謝謝你撿到我 2" in Pemi3 means two lines of that subject have been said, so the click says the third,
// counts it and, with the subject finished, sets nft1.
TEST(Talk, HerStoryGoesOnFromWhereItWasAndStartsTheNextSubject) {
    Talk t(kHer);
    t.flags.SetFlag("talk1");
    t.reg.WriteString(settings::kEvent, settings::kPemi3, Big5("謝謝你撿到我 2"));
    EXPECT_EQ(t.Her(), (Lines{"三"}));
    EXPECT_EQ(t.Progress(), "謝謝你撿到我 3");
    EXPECT_TRUE(t.flags.TestFlags("nft1"));
    // Its last line said: the next click finds none and starts the next subject.
    EXPECT_EQ(t.Her(), (Lines{"我很能幹。"}));
    EXPECT_EQ(t.Progress(), "秘書的本領 1");
    EXPECT_EQ(t.sink.notices.back(), "973 1:2    2:0   3:3   4:0  ");
}

// Each case gives a stored progress value and the subject and count expected from it, or nullptr
// when the value must be refused.
TEST(Talk, ProgressValuesThatNameNothingAreCleared) {
    const struct {
        const char *value;
        const char *subject;
        int said;
    } cases[] = {
        {"謝謝你撿到我 2", "謝謝你撿到我", 2},
        {"a b 3", "a b", 3},  // the name runs to the last space
        {"x 0", "x", 0},
        {"x", nullptr, 0},
        {"x -1", nullptr, 0},
        {"x 2a", nullptr, 0},
        {" 3", nullptr, 0},
        {"x ", nullptr, 0},
        {"x 99999999", nullptr, 0},
    };
    for (const auto &c : cases) {
        std::string subject;
        int said = -1;
        // said starts at -1 so a successful parse has to set it.
        const bool ok = CTalk::ParseProgress(Big5(c.value), &subject, &said);
        EXPECT_EQ(ok, c.subject != nullptr) << c.value;
        if (c.subject) {
            EXPECT_EQ(Big5ToUtf8(subject), c.subject);
            EXPECT_EQ(said, c.said);
        }
    }
    // A progress naming no subject gives nothing to go on with; the click falls to the everyday
    // topic and the value is cleared.
    Talk t(kHer);
    t.reg.WriteString(settings::kEvent, settings::kPemi3, Big5("沒有這個 1"));
    EXPECT_EQ(t.Her(), (Lines{"嗯？"}));  // nothing to go on with and no subject open
    EXPECT_EQ(t.Progress(), "");
}

// A mood of -1 with friendship 0 picks the first mood subject, and -1 with -1 picks the second.
TEST(Talk, OnABadDaySheSpeaksAMoodLine) {
    Talk t(kHer);
    EXPECT_EQ(t.Her(-1, 0), (Lines{"今天心情不好。"}));
    EXPECT_EQ(t.Her(-1, -1), (Lines{"……"}));
    EXPECT_EQ(t.Her(1, -1), (Lines{"嗯？"}));  // a good mood makes up for her friendship
}

// The first answer sets goodend and iv90 and ends well. The second sets fend and says its reply as
// an ending. Both set the subject's code and store progress 1. A closed question sets nothing and
// stores no progress.
TEST(Talk, TheLastQuestionDecidesTheEnding) {
    struct Case {
        int reply;
        Lines said;
        const char *flags;
        const char *progress;
    };
    const Case cases[] = {
        {answer::kChoice1, {"ask 我可以一直待在這裡嗎？ | 當然 | 回去吧", "mood +1", "friendship +1", "謝謝你！", "good ending"},
         ",talk1,nft1,nft2,nftd4,goodend,iv90,_lastflag_,", "最後的旗 1"},
        {answer::kChoice2, {"ask 我可以一直待在這裡嗎？ | 當然 | 回去吧", "……我知道了。 (ending)"},
         ",talk1,nft1,nft2,nftd4,fend,_lastflag_,", "最後的旗 1"},
        // Escape, or every balloon closed at bedtime: no flag at all, and the
        // question comes again.
        {answer::kCancel, {"ask 我可以一直待在這裡嗎？ | 當然 | 回去吧"}, ",talk1,nft1,nft2,nftd4,", ""},
    };
    for (const Case &c : cases) {
        Talk t(kHer);
        // With the first three story flags set, only 最後的旗 is left to tell.
        t.flags.SetFlag("talk1,nft1,nft2,nftd4");  // only the last subject is open
        t.sink.replies = {c.reply};
        EXPECT_EQ(t.Her(), c.said) << c.reply;
        EXPECT_EQ(t.flags.List(), c.flags) << c.reply;
        EXPECT_EQ(t.Progress(), c.progress) << c.reply;
    }
}

// Each case lists the two counts and the weights expected. A small count is raised against a much
// larger one, so {100, 4} gives {100, 5} and {40, 1} gives {40, 2}, yet {19, 0} stays {19, 0} and
// {0, 0} stays {0, 0}.
TEST(Talk, DrawWeightsTruncate) {
    const struct {
        int count1, count3, a, b;
    } cases[] = {
        {0, 0, 0, 0}, {10, 5, 10, 5}, {1, 21, 1, 21}, {1, 20, 1, 20}, {2, 59, 2, 59},
        {0, 39, 1, 39}, {100, 4, 100, 5}, {100, 5, 100, 5}, {19, 0, 19, 0}, {40, 1, 40, 2},
    };
    for (const auto &c : cases) {
        const auto [a, b] = CTalk::DrawWeights(c.count1, c.count3);
        EXPECT_EQ(a, c.a) << c.count1 << " " << c.count3;
        EXPECT_EQ(b, c.b) << c.count1 << " " << c.count3;
    }
}

// The notice is still sent, with its counts all zero.
TEST(Talk, WithoutHerTopicsAClickOnHerSaysNothing) {
    Talk t({{.topic = "海報"}, {.subject = "s"}, {.line = "a"}});
    EXPECT_EQ(t.Her(), Lines{});
    EXPECT_EQ(t.sink.notices.back(), "973 1:0    2:0   3:0   4:0  ");
}

TEST(Talk, HerRemarksOpenWithTheirFlagsAndAreSaidOnceEach) {
    // One line of everyday talk and one of her story (locked): the draw
    // weighs them 1 : 1 and a draw of 0 picks her remarks.
    Talk t({
        {.topic = "蓓米１"}, {.subject = "平常"}, {.line = "一"},
        {.topic = "蓓米３"}, {.subject = "s", .code = "c3", .required = "never"}, {.line = "story"},
        {.topic = "蓓米４"},
        {.subject = "海", .code = "r1", .required = "pst1"}, {.line = "海1"}, {.line = "海2"},
        {.subject = "locked", .code = "r2", .required = "none"}, {.line = "x"},
    });
    // pst1 opens 海 only; locked still needs its flag, so its line and code flag never appear.
    t.flags.SetFlag("pst1");
    Lines all;
    for (int i = 0; i < 3; ++i) {
        const Lines said = t.Her();
        all.insert(all.end(), said.begin(), said.end());
    }
    EXPECT_EQ(all, (Lines{"海1", "海2"}));
    EXPECT_TRUE(t.flags.TestFlags("r1"));
    EXPECT_FALSE(t.flags.TestFlags("r2"));
}

// Her first topic counts only the two everyday lines, not the mood lines. Her story counts five:
// its lines, not the answers. An unknown topic counts 0.
TEST(Talk, CountUnseenWithAndWithoutReset) {
    Talk t(kHer);
    EXPECT_EQ(t.talk.CountUnseen(Big5("蓓米１"), false), 2);  // only her everyday talk counts
    EXPECT_EQ(t.talk.CountUnseen(Big5("蓓米３"), false), 5);
    EXPECT_EQ(t.talk.CountUnseen(Big5("海報"), true), 0);     // no such topic
    // These two calls mark both everyday lines seen in memory; neither writes the settings file.
    t.table.MarkSeen(t.table.FirstLine(t.table.FirstSubject(t.table.FindTopic(Big5("蓓米１")))));
    t.table.MarkSeen(t.table.NextLine(t.table.FirstLine(t.table.FirstSubject(t.table.FindTopic(Big5("蓓米１"))))));
    EXPECT_EQ(t.talk.CountUnseen(Big5("蓓米１"), false), 0);
    EXPECT_EQ(t.Marks("蓓米１"), "1100");
    // A reset clears the marks in memory and then counts the two lines again, but the file keeps
    // the old "1100".
    EXPECT_EQ(t.talk.CountUnseen(Big5("蓓米１"), true), 2);
    EXPECT_EQ(t.Marks("蓓米１"), "0000");
    EXPECT_EQ(Big5ToUtf8(t.reg.Read(settings::kEvent, Big5("蓓米１"))), "1100");  // not written
}

// Marks, flags, both of her progress entries and the listed memorial entries are all cleared, and
// the reset ends with a notice of code 973.
TEST(Talk, ResetEventsForgetsTheWholeStory) {
    Talk t(kDoll);
    t.Object("布偶");
    t.flags.SetFlag("a,b");
    t.reg.WriteString(settings::kEvent, settings::kPemi3, "x 1");
    t.reg.WriteString(settings::kEvent, settings::kPemi4, "y");
    for (const char *label : {"iv01", "iv13", "iv25", "iv26", "iv261", "iv263"})
        t.reg.WriteString(settings::kMemorial, label, "2026");
    t.talk.ResetEvents();
    EXPECT_EQ(t.Marks("布偶"), "0000000");
    EXPECT_EQ(t.reg.Read(settings::kEvent, Big5("布偶")), "0000000");
    EXPECT_EQ(t.flags.List(), ",");
    EXPECT_EQ(t.reg.Read(settings::kEvent, settings::kPemi3), "");
    EXPECT_EQ(t.reg.Read(settings::kEvent, settings::kPemi4), "");
    for (const char *label : {"iv01", "iv13", "iv25", "iv26", "iv261", "iv263"})
        EXPECT_EQ(t.reg.Read(settings::kMemorial, label), "") << label;
    EXPECT_EQ(t.sink.notices.back().substr(0, 4), "973 ");
}

// Both two-digit and one-digit forms of the month flags open, along with iv25, while iv13 stays
// closed.
TEST(Talk, UnlockMonthlyFlagsOpensTheMonthsAndTheBirthday) {
    Talk t(kDoll);
    t.talk.UnlockMonthlyFlags();
    for (const char *f : {"iv01", "iv1", "iv09", "iv9", "iv10", "iv11", "iv12", "iv25"})
        EXPECT_TRUE(t.flags.TestFlags(f)) << f;
    EXPECT_FALSE(t.flags.TestFlags("iv13"));
}

}  // namespace
}  // namespace pemi
