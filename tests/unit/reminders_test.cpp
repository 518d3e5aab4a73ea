// Her reminders: the rules as tables, then the whole controller with the PIM
// library open against a scripted stage — schedules by the minute, late
// reminders after minutes that went by unseen, anniversaries, the to-do
// passes and their answers, postponing, the once-a-day checks, goodbye and
// the orderly exit.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "PemiPim.h"
#include "character/settings.h"
#include "life/dialog_ids.h"
#include "life/greetings.h"
#include "life/reminder_rules.h"
#include "life/reminders.h"
#include "pemi/big5.h"
#include "pemi/calendar.h"
#include "pemi/messages.h"
#include "support/life_support.h"

namespace pemi {
namespace {

using Lines = std::vector<std::string>;

// ------------------------------------------------------------------ rules ----

TEST(ReminderRules, LinesOfScheduleAndAnniversaryReminders) {
    EXPECT_STREQ(ScheduleReminderCode(0), "[55S]");
    EXPECT_STREQ(ScheduleReminderCode(5), "[54S]");
    EXPECT_STREQ(ScheduleReminderCode(30), "[53S]");
    for (int other : {-1, 1, 10, 29, 31, 60}) EXPECT_EQ(ScheduleReminderCode(other), nullptr) << other;
    const std::pair<int, const char *> days[] = {{0, "[56S]"}, {1, "[52S]"}, {7, "[50S]"}, {31, "[49S]"},
                                                  {2, "[51S]"}, {30, "[51S]"}, {-3, "[51S]"}};
    for (const auto &[d, code] : days) EXPECT_STREQ(AnniversaryReminderCode(d), code) << d;
}

TEST(ReminderRules, ToDoPassesByDueDateAndNoticeDays) {
    struct Case {
        int due, notice;  // due relative to today
        bool finished;
        ToDoPass pass;
        const char *key;  // the line's code, or null
    } cases[] = {
        {0, 3, false, ToDoPass::DueToday, "[15T]"},  {-1, 0, false, ToDoPass::Overdue, "[19T]"},
        {-2, 0, false, ToDoPass::Overdue, "[20T]"},  {-400, 9, false, ToDoPass::Overdue, "[20T]"},
        {1, 1, false, ToDoPass::ComingUp, "[24T]"},  {1, 0, false, ToDoPass::None, nullptr},
        {5, 3, false, ToDoPass::None, nullptr},      {5, 5, false, ToDoPass::ComingUp, "[25T]"},
        {5, -7, false, ToDoPass::None, nullptr},     {0, 0, true, ToDoPass::None, nullptr},
        {-1, 0, true, ToDoPass::None, nullptr},      {3, INT_MAX, false, ToDoPass::ComingUp, "[25T]"},
    };
    const int today = 46000;
    for (const Case &c : cases) {
        const ToDoCall call = ClassifyToDo(today, today + c.due, c.notice, c.finished);
        EXPECT_EQ(call.pass, c.pass) << c.due << " " << c.notice;
        if (c.key) EXPECT_EQ(std::string(call.code).substr(0, 5), c.key) << c.due;
        else EXPECT_EQ(call.code, nullptr);
    }
    EXPECT_EQ(std::string(ToDoAnswerCode(ToDoPass::Overdue, 1172)).substr(0, 5), "[22T]");
    EXPECT_EQ(std::string(ToDoAnswerCode(ToDoPass::ComingUp, 2)).substr(0, 5), "[28T]");
    EXPECT_EQ(ToDoAnswerCode(ToDoPass::DueToday, 1188), nullptr);
}

TEST(ReminderRules, PostponeCountAndItsLines) {
    const std::pair<int, int> next[] = {{0, 2}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {-5, 2}, {INT_MIN, 2}, {INT_MAX, 9999}};
    for (const auto &[c, n] : next) EXPECT_EQ(NextPostponeCount(c), n) << c;
    const std::pair<int, const char *> lines[] = {{-1, "[08T]"}, {0, "[08T]"}, {1, "[08T]"}, {2, "[09T]"},
                                                   {3, "[10T]"},  {4, "[11T]"}, {INT_MAX, "[11T]"}};
    for (const auto &[c, key] : lines) EXPECT_EQ(std::string(PostponeCode(c)).substr(0, 5), key) << c;
    EXPECT_FALSE(PostponeAnnoys(3));
    EXPECT_TRUE(PostponeAnnoys(4));
}

TEST(ReminderRules, MinutesACheckCovers) {
    struct Case {
        long mark, now;
        long first, last;  // last < first: none
        bool reset;
    } cases[] = {
        {100, 101, 101, 101, false},          // the next minute
        {100, 138, 101, 138, false},          // a jump: every minute since
        {100, 100 + 5000, 5100 - 1439, 5100, false},  // at most a day
        {1000, 990, 0, -1, false},            // set back a little: nothing until the mark
        {1000, 1000, 0, -1, false},
        {5000, 5000 - 2000, 3000, 3000, true},  // set back over a day: the mark no longer counts
    };
    for (const Case &c : cases) {
        bool reset = false;
        const MinuteSpan s = CheckedMinutes(c.mark, c.now, &reset);
        EXPECT_EQ(reset, c.reset) << c.mark << " " << c.now;
        if (c.last < c.first) {
            EXPECT_TRUE(s.Empty());
        } else {
            EXPECT_EQ(s.first, c.first);
            EXPECT_EQ(s.last, c.last);
        }
    }
}

TEST(ReminderRules, EachItemOnceLateOrNow) {
    const long now = 1000;
    const std::vector<ScheduleReport> reports = {
        {1, 7, 970, 30},  // late only (its 30-minute report)
        {1, 7, 995, 5},   // ... and its 5-minute one: said once, by the earlier
        {0, 2, 990, 10},  // no reminder of its own at 10 minutes
        {0, 3, 975, 30},  // late and now: once, as now
        {0, 3, 1000, 0},
        {1, 9, 1000, 5},  // now
        {0, 4, 960, 5},   // late, earlier start than item 7
    };
    const auto plan = PlanScheduleAnnouncements(reports, now);
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_TRUE(plan[0].late);
    EXPECT_EQ(plan[0].report.id, 4);
    EXPECT_TRUE(plan[1].late);
    EXPECT_EQ(plan[1].report.id, 7);
    EXPECT_EQ(plan[1].report.before, 30);
    EXPECT_FALSE(plan[2].late);
    EXPECT_EQ(plan[2].report.id, 3);  // the ones of now in the order reported
    EXPECT_FALSE(plan[3].late);
    EXPECT_EQ(plan[3].report.id, 9);
    EXPECT_EQ(Big5ToUtf8(LateItemText(9, 5, Big5("開會"))), "09:05　開會");
}

// ------------------------------------------------------ with the library ----

class Reminders : public ::testing::Test {
protected:
    void SetUp() override {
        fx.clock.Set(2026, 12, 14, 13, 0);  // a Monday
        fx.OpenPimLibrary();
        fx.AtHome(0, 0);
    }
    void At(int hour, int minute, int day = 14) {
        fx.clock.Set(2026, 12, day, hour, minute);
    }
    // The schedule check at this minute; what it asked, as "HH:MM code item".
    void Check(int hour, int minute, int day = 14) {
        At(hour, minute, day);
        const size_t from = fx.stage.requests.size();
        fx.life->Run(Command::ScheduleReminders);
        for (size_t i = from; i < fx.stage.requests.size(); ++i) {
            const AskRequest &s = fx.stage.requests[i];
            char hm[16];
            std::snprintf(hm, sizeof hm, "%02d:%02d", hour, minute);
            heard.push_back(std::string(hm) + " " + Big5ToUtf8(s.code).substr(0, 5) + " " +
                            (s.texts.empty() ? "" : Big5ToUtf8(s.texts[0].second)));
        }
    }
    void Steps(int h0, int m0, int h1, int m1) {
        for (int t = h0 * 60 + m0; t <= h1 * 60 + m1; ++t) Check(t / 60, t % 60);
    }
    static void Daily(int hour, int minute, int notice, const char *text) {
        ASSERT_TRUE(AppendPimMemori(0, 0, hour, minute, Big5(text).c_str(), PIM_REPEAT_DAILY, notice));
    }
    static void Once(int day, int hour, int minute, const char *text) {
        ASSERT_TRUE(AppendPimSchedule(2026, 12, day, hour, minute, "", Big5(text).c_str()));
    }
    void Mark(int hour, int minute) {
        At(hour, minute);
        fx.controller.Reminders().StartMark();
    }

    test::LifeFixture fx;
    Lines heard;
};

TEST_F(Reminders, SchedulesThirtyFiveAndZeroMinutesAhead) {
    Daily(14, 0, 30, "每日三十");
    Daily(14, 0, 5, "每日五");
    Once(14, 14, 0, "開會");
    Daily(14, 0, 10, "每日十");  // ten minutes ahead has no line: only at the time
    Mark(13, 28);
    Steps(13, 29, 14, 1);
    EXPECT_EQ(heard, (Lines{"13:30 [53S] 每日三十", "13:30 [53S] 開會", "13:55 [54S] 每日五", "13:55 [54S] 開會",
                            "14:00 [55S] 每日三十", "14:00 [55S] 每日五", "14:00 [55S] 每日十", "14:00 [55S] 開會"}));
    for (const AskRequest &s : fx.stage.requests) EXPECT_TRUE(s.notify);
}

TEST_F(Reminders, ThreeItemsInOneMinuteGiveThreeBalloons) {
    for (const char *t : {"甲", "乙", "丙"}) Once(14, 10, 0, t);
    Mark(9, 29);
    Check(9, 30);
    EXPECT_EQ(heard, (Lines{"09:30 [53S] 甲", "09:30 [53S] 乙", "09:30 [53S] 丙"}));
}

TEST_F(Reminders, MinutesThatWentByAreSaidOnceLate) {
    Daily(14, 0, 30, "每日三十");
    Daily(14, 0, 5, "每日五");
    Once(14, 14, 0, "開會");
    Mark(13, 20);
    Check(13, 58);  // the clock jumped (the machine slept)
    Steps(13, 59, 14, 1);
    EXPECT_EQ(heard, (Lines{"13:58 [57S] 14:00　每日三十", "13:58 [57S] 14:00　每日五", "13:58 [57S] 14:00　開會",
                            "14:00 [55S] 每日三十", "14:00 [55S] 每日五", "14:00 [55S] 開會"}));
}

TEST_F(Reminders, AMinuteHeldByABalloonIsSaidWhenItCloses) {
    Daily(13, 59, 30, "茶");
    Daily(14, 0, 30, "會");
    Mark(13, 28);
    Check(13, 29);  // "茶" at 13:29; the balloon stays open until 13:32
    Check(13, 32);
    Steps(13, 33, 13, 35);
    EXPECT_EQ(heard, (Lines{"13:29 [53S] 茶", "13:32 [57S] 14:00　會"}));
}

TEST_F(Reminders, ClockSetBackRepeatsNothingAndTwoDaysBackResumes) {
    Daily(14, 0, 0, "會");
    Mark(13, 59);
    Check(14, 0);
    Check(14, 5);
    Check(13, 50);  // set back
    Steps(13, 51, 14, 10);
    EXPECT_EQ(heard, (Lines{"14:00 [55S] 會"}));
    Check(13, 59, 12);  // two days back: the mark no longer counts
    Check(14, 0, 12);
    EXPECT_EQ(heard, (Lines{"14:00 [55S] 會", "14:00 [55S] 會"}));
}

TEST_F(Reminders, NothingOfHerSleepingWindow) {
    Daily(23, 0, 0, "夜");
    Daily(21, 0, 0, "晚");
    fx.life->character.bedtime = 22 * 60;
    Mark(20, 0);
    Check(6, 1, 15);  // the next morning: 21:00 went by awake, 23:00 asleep
    EXPECT_EQ(heard, (Lines{"06:01 [57S] 21:00　晚"}));
}

TEST_F(Reminders, TheLibraryAsksEachMinuteChecked) {
    // Request 997 answers the minute looked at (13:40 went by), then the
    // time again.
    Daily(13, 40, 0, "茶");
    Mark(13, 30);
    Check(13, 45);
    EXPECT_EQ(heard, (Lines{"13:45 [57S] 13:40　茶"}));
    EXPECT_EQ(fx.controller.HandleMessage(kWmPemiRequest, ToInt(Request::Minute), 0), 13 * 60 + 45);
}

TEST_F(Reminders, AnniversariesOfTheDay) {
    ASSERT_TRUE(AppendPimMemori(12, 14, 0, 0, Big5("生日").c_str(), PIM_REPEAT_YEARLY, 0));
    ASSERT_TRUE(AppendPimMemori(12, 15, 0, 0, Big5("明天").c_str(), PIM_REPEAT_YEARLY, 3));
    ASSERT_TRUE(AppendPimMemori(12, 21, 0, 0, Big5("一週").c_str(), PIM_REPEAT_YEARLY, 10));
    ASSERT_TRUE(AppendPimMemori(12, 18, 0, 0, Big5("四天").c_str(), PIM_REPEAT_YEARLY, 10));
    fx.life->Run(Command::AnniversaryReminders);
    EXPECT_EQ(fx.stage.asked, (Lines{"300 [56S]", "300 [52S]", "300 [50S]", "300 [51S]"}));
    EXPECT_EQ(Big5ToUtf8(fx.stage.requests[0].texts[0].second), "生日");
}

// ---------------------------------------------------------------- to-dos ----

std::vector<PimToDoInfo> ToDos() {
    std::vector<PimToDoInfo> list(2000);
    list.resize(GetPimToDoList(2026, 12, 14, list.data(), 2000));
    return list;
}

// The unfinished to-do of that text, if there is one.
std::optional<PimToDoInfo> Named(const std::vector<PimToDoInfo> &list, const char *text) {
    for (const PimToDoInfo &t : list)
        if (Big5ToUtf8(t.text) == text) return t;
    return std::nullopt;
}

AskResult Answer(int a, bool by_program = false) {
    AskResult r;
    r.answer = a;
    r.byProgram = by_program;
    return r;
}

TEST_F(Reminders, ToDoPassesAnnounceEachOnce) {
    // In list order: coming up first, then overdue, then due today — the
    // passes still take today's first.
    ASSERT_TRUE(AppendPimToDo(2026, 12, 19, 5, Big5("五天後").c_str()));
    ASSERT_TRUE(AppendPimToDo(2026, 12, 19, 3, Big5("五天後不說").c_str()));
    ASSERT_TRUE(AppendPimToDo(2026, 12, 15, 1, Big5("明天").c_str()));
    ASSERT_TRUE(AppendPimToDo(2026, 12, 12, 0, Big5("前天").c_str()));
    ASSERT_TRUE(AppendPimToDo(2026, 12, 13, 0, Big5("昨天").c_str()));
    ASSERT_TRUE(AppendPimToDo(2026, 12, 14, 3, Big5("今天").c_str()));
    ASSERT_TRUE(AppendPimToDo(2026, 12, 14, 0, Big5("做完了").c_str()));
    ASSERT_TRUE(FinishPimToDo(ToDos().back().slot));
    fx.life->Run(Command::ToDoReminders);
    EXPECT_EQ(fx.stage.asked, (Lines{"234 [15T]第一次啟動時的通知＞當天", "234 [20T]期限過了的事項（過期很久的事項）",
                                     "234 [19T]期限過了的事項（到昨天的事項）", "234 [25T]期限即將來臨的事項＞很久以後的事項",
                                     "234 [24T]期限即將來臨的事項＞明天的事項"}));
    // Overdue ones relabel answers 1 and 1188; Escape is "not yet".
    EXPECT_TRUE(fx.stage.requests[0].captions.empty());
    ASSERT_EQ(fx.stage.requests[1].captions.size(), 2u);
    EXPECT_EQ(Big5ToUtf8(fx.stage.requests[1].captions[0].second), "很順利");
    EXPECT_EQ(fx.stage.requests[1].escapeAnswer, answer::kOk);
    EXPECT_EQ(Big5ToUtf8(fx.stage.requests[0].texts[0].second), "今天");
    EXPECT_EQ(fx.stage.requests[0].texts[0].first, control::kToDoText);
}

TEST_F(Reminders, ToDoAnswersAreStored) {
    for (const char *t : {"刪掉", "完成", "還沒", "關掉"}) ASSERT_TRUE(AppendPimToDo(2026, 12, 14, 0, Big5(t).c_str()));
    auto &q = fx.stage.queued[dialog::kToDoReminder];
    q = {Answer(answer::kCancel), Answer(answer::kDone), Answer(answer::kOk), Answer(answer::kCancel, true)};
    fx.life->Run(Command::ToDoReminders);
    EXPECT_EQ(fx.stage.said, (Lines{"[18T]第一次啟動時的通知＞終止", "[17T]第一次啟動時的通知＞完成",
                                    "[16T]第一次啟動時的通知＞還沒"}));
    const auto left = ToDos();  // unfinished ones only
    EXPECT_FALSE(Named(left, "刪掉"));
    EXPECT_FALSE(Named(left, "完成"));
    EXPECT_TRUE(Named(left, "還沒"));
    EXPECT_TRUE(Named(left, "關掉"));  // closed by the program: no answer, nothing lost
}

TEST_F(Reminders, ATodoDueTodayBehindAHundredOthers) {
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(AppendPimToDo(2027, 6, 1, 0, Big5("以後").c_str()));
    ASSERT_TRUE(AppendPimToDo(2026, 12, 14, 0, Big5("今天").c_str()));
    fx.life->Run(Command::ToDoReminders);
    EXPECT_EQ(fx.stage.asked, (Lines{"234 [15T]第一次啟動時的通知＞當天"}));
}

TEST_F(Reminders, FourPostponementsOnFourDays) {
    ASSERT_TRUE(AppendPimToDo(2026, 12, 14, 2, Big5("報告").c_str()));
    fx.life->character.Condition().SetMood(1);
    Lines codes;
    std::vector<int> counts, moods;
    for (int day = 14; day < 18; ++day) {
        At(9, 0, day);
        AskResult date = Answer(answer::kOk);
        date.date = {2026, 12, day + 1};
        AskResult notice = Answer(answer::kOk);
        notice.count = 1;
        fx.stage.queued[dialog::kToDoReminder] = {Answer(answer::kPostpone)};
        fx.stage.queued[dialog::kDueDate] = {date};
        fx.stage.queued[dialog::kNoticeDays] = {notice};
        const size_t from = fx.stage.requests.size();
        fx.life->Run(Command::ToDoReminders);
        for (size_t i = from; i < fx.stage.requests.size(); ++i)
            if (fx.stage.asked[i].rfind("208", 0) == 0) codes.push_back(fx.stage.asked[i].substr(4, 5));
        const auto t = Named(ToDos(), "報告");
        ASSERT_TRUE(t);
        EXPECT_EQ(t->due_day, day + 1);
        EXPECT_EQ(t->notice, 1);
        counts.push_back(t->spare);
        moods.push_back(fx.life->character.Condition().Mood());
    }
    EXPECT_EQ(codes, (Lines{"[08T]", "[09T]", "[10T]", "[11T]"}));
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(moods[0], moods[1]);  // annoyed from the third on
    EXPECT_EQ(moods[2], moods[1] - 1);
    EXPECT_EQ(moods[3], moods[2] - 1);
    EXPECT_EQ(fx.stage.said.back(), "[03W]＞對應變更的ＢＡＣＫ");
}

TEST_F(Reminders, PostponingLeftEarlyChangesNothing) {
    ASSERT_TRUE(AppendPimToDo(2026, 12, 14, 2, Big5("報告").c_str()));
    // 208 left with Escape, then 210 left with 1170 / 1010, then 1177's 0.
    struct Case {
        int dateAnswer, noticeAnswer;
        int notice;  // what 210 gave
        bool changed;
    } cases[] = {{answer::kCancel, 0, 0, false},
                 {answer::kNeverMind, 0, 0, false},
                 {answer::kOk, answer::kBack, 0, false},
                 {answer::kOk, answer::kCancel, 0, false},
                 {answer::kOk, answer::kOk, 0, true}};  // "不用通知": 0, as answer 1
    for (const Case &c : cases) {
        PimToDoInfo t = *Named(ToDos(), "報告");
        const PimToDoInfo before = t;
        AskResult date = Answer(c.dateAnswer);
        date.date = {2026, 12, 20};
        AskResult notice = Answer(c.noticeAnswer);
        notice.count = c.notice;
        fx.stage.queued[dialog::kDueDate] = {date};
        fx.stage.queued[dialog::kNoticeDays] = {notice};
        EXPECT_EQ(PostponeToDo(*fx.life, t), c.changed);
        const auto stored = Named(ToDos(), "報告");
        ASSERT_TRUE(stored);
        if (!c.changed) {
            EXPECT_EQ(stored->due_day, before.due_day);
            EXPECT_EQ(stored->spare, before.spare);
            EXPECT_EQ(t.due_day, before.due_day);
        } else {
            EXPECT_EQ(stored->due_day, 20);
            EXPECT_EQ(stored->notice, 0);
        }
    }
    // The balloons are preset from the to-do; a damaged notice is capped.
    EXPECT_EQ(fx.stage.requests[0].date->day, 14);
    EXPECT_EQ(*fx.stage.requests[3].count, 2);
    PimToDoInfo odd{};
    odd.notice = 5000;
    odd.spare = -3;
    fx.stage.queued[dialog::kDueDate] = {Answer(answer::kOk)};
    fx.stage.queued[dialog::kNoticeDays] = {Answer(answer::kCancel)};
    AskPostponement(*fx.life, odd);
    EXPECT_EQ(*fx.stage.requests.back().count, 100);
    EXPECT_EQ(Big5ToUtf8(fx.stage.requests[fx.stage.requests.size() - 2].code).substr(0, 5), "[08T]");
}

// Saves fail as on a full disk (files may grow to 64 bytes) while it lives.
class DiskFull {
public:
    DiskFull() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails instead of ending the process
        const rlimit tiny{64, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~DiskFull() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit saved_{};
};

TEST_F(Reminders, AnswersTheListDoesNotTakeAreNotAcknowledged) {
    // The disk fills up while she asks: done, given up or postponed, she
    // says the list would not take it instead of acknowledging ("[17T]",
    // "[18T]", "[03W]").
    for (int a : {answer::kDone, answer::kCancel, answer::kPostpone}) {
        ASSERT_TRUE(AppendPimToDo(2026, 12, 14, 0, Big5("存不了").c_str()));
        std::optional<DiskFull> full;
        fx.stage.duringAsk = [&full](int dialog) {
            if (dialog == dialog::kToDoReminder) full.emplace();
        };
        AskResult date = Answer(answer::kOk);
        date.date = {2026, 12, 20};
        fx.stage.queued[dialog::kToDoReminder] = {Answer(a)};
        fx.stage.queued[dialog::kDueDate] = {date};
        fx.stage.queued[dialog::kNoticeDays] = {Answer(answer::kOk)};
        fx.stage.said.clear();
        fx.life->Run(Command::ToDoReminders);
        full.reset();
        // (The library's own notice of the failed save may come first.)
        ASSERT_FALSE(fx.stage.said.empty());
        EXPECT_EQ(fx.stage.said.back(), "寫不進去了……") << "answer " << a;
        for (const std::string &line : fx.stage.said) EXPECT_NE(line[0], '[') << line;
    }
    fx.stage.duringAsk = nullptr;
    // With room again, the next change is taken and acknowledged.
    ASSERT_TRUE(AppendPimToDo(2026, 12, 14, 0, Big5("存得了").c_str()));
    fx.stage.queued[dialog::kToDoReminder] = {Answer(answer::kDone)};
    fx.stage.said.clear();
    fx.life->Run(Command::ToDoReminders);
    EXPECT_EQ(fx.stage.said, (Lines{"[17T]第一次啟動時的通知＞完成"}));
    EXPECT_FALSE(Named(ToDos(), "存得了"));
}

// ------------------------------------------------------- the day checks ----

TEST_F(Reminders, DayChecksRunOnceADayWhenSheIsThere) {
    ASSERT_TRUE(AppendPimMemori(12, 14, 0, 0, Big5("生日").c_str(), PIM_REPEAT_YEARLY, 0));
    ASSERT_TRUE(AppendPimToDo(2026, 12, 14, 0, Big5("今天").c_str()));
    CReminders &r = fx.controller.Reminders();
    fx.life->character.awayOnErrand = true;
    fx.life->character.ShowResting(false, true, false);  // out on an errand
    r.DayChecks();
    EXPECT_TRUE(fx.stage.asked.empty());
    fx.life->character.awayOnErrand = false;
    fx.life->character.ShowResting(true, true, false);  // home again
    fx.stage.queued[dialog::kToDoReminder] = {Answer(answer::kOk)};  // not yet
    r.DayChecks();
    EXPECT_EQ(fx.stage.asked, (Lines{"300 [56S]", "234 [15T]第一次啟動時的通知＞當天"}));
    EXPECT_EQ(fx.registry.Read(settings::kStartup, settings::kChecked), "2026/12/14");
    r.DayChecks();
    EXPECT_EQ(fx.stage.asked.size(), 2u);
    // Another run has checked the next day already; a damaged mark does not
    // stop the checks.
    At(8, 0, 15);
    fx.registry.WriteString(settings::kStartup, settings::kChecked, "2026/12/15");
    r.DayChecks();
    EXPECT_EQ(fx.stage.asked.size(), 2u);
    At(8, 0, 16);
    fx.registry.WriteString(settings::kStartup, settings::kChecked, "2026/13/xx");
    r.DayChecks();
    EXPECT_EQ(fx.stage.asked.size(), 3u);  // the overdue to-do
}

TEST_F(Reminders, ASecondStartOvernightChecksAtTheMorningGreeting) {
    ASSERT_TRUE(AppendPimToDo(2026, 12, 15, 0, Big5("明天").c_str()));
    fx.registry.WriteString(settings::kStartup, settings::kChecked, "2026/12/14");
    fx.life->start.lastBootDay = calendar::DaysCount(2026, 12, 14);  // a second start of the day
    fx.life->start.daysAbsent = 0;
    fx.controller.Greetings().DayGreeting(false);
    EXPECT_TRUE(fx.stage.asked.empty());
    At(6, 0, 15);
    fx.controller.Greetings().DayGreeting(true);
    EXPECT_EQ(fx.stage.asked, (Lines{"234 [15T]第一次啟動時的通知＞當天"}));
}

// ----------------------------------------------------- goodbye and exit ----

TEST(Goodbye, ALineByTheTimeOfTheUsersDayThenTheExit) {
    const std::pair<int, const char *> cases[] = {
        {7 * 60 + 30, "[09X]"}, {8 * 60, "[09X]"}, {8 * 60 + 1, "[10X]"},
        {12 * 60, "[10X]"},     {17 * 60, "[11X]"}, {2 * 60, "[11X]"}};
    for (const auto &[t, code] : cases) {
        test::LifeFixture fx;
        fx.clock.Set(2026, 12, 14, t / 60, t % 60);
        fx.AtHome(0, 0);
        fx.life->character.bedtime = 22 * 60;
        fx.registry.WriteString(settings::kLast, settings::kClose, "");
        fx.controller.Greetings().Goodbye();
        ASSERT_EQ(fx.stage.said.size(), 1u);
        EXPECT_EQ(fx.stage.said[0].substr(0, 5), code) << t;
        EXPECT_TRUE(fx.stage.closed);
        EXPECT_EQ(fx.registry.Read(settings::kLast, settings::kClose), "Exit");
    }
}

// The main loop for a while (not inside a wait: a wait holds the exit).
void RunMainLoop() {
    for (int i = 0; i < 200; ++i) PumpPending();
}

TEST(Goodbye, TheExitWaitsForTheRunningBalloon) {
    test::LifeFixture fx;
    fx.clock.Set(2026, 12, 14, 12, 0);
    fx.AtHome(0, 0);
    fx.registry.WriteString(settings::kLast, settings::kClose, "");
    fx.stage.balloonOpen = true;  // a line still speaks
    fx.life->Run(Command::OrderlyExit);
    RunMainLoop();
    EXPECT_FALSE(fx.stage.closed);
    EXPECT_EQ(fx.registry.Read(settings::kLast, settings::kClose), "");
    fx.stage.balloonOpen = false;
    RunMainLoop();
    EXPECT_TRUE(fx.stage.closed);
    EXPECT_EQ(fx.registry.Read(settings::kLast, settings::kClose), "Exit");
}

}  // namespace
}  // namespace pemi
