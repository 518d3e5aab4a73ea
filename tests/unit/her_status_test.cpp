/*
 * Tests how her status is worked out from monitor reports and from the schedule book. StateWord
 * maps each monitor report to a display word. EarliestFrom picks the soonest timed schedule, from
 * the current minute on, out of a plain array. NextReminder reads schedules stored through the PIM
 * library for a life fixture whose clock the test sets. That last test opens the PIM on a host
 * widget before appending and closes it at the end.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

#include "PemiPim.h"
#include "life/her_status.h"
#include "pemi/big5.h"
#include "pemi/messages.h"
#include "support/life_support.h"

namespace pemi {
namespace {

TEST(HerStatus, EveryMonitorReportHasItsWord) {
    const struct {
        const char *status, *word;
    } cases[] = {{"平常", "平常"},   {"外出中", "外出中"},     {"外出", "外出中"}, {"外出後回來", "平常"},
                 {"就寢開始", "睡覺中"}, {"睡覺中", "睡覺中"}, {"起床", "平常"},   {"", "平常"}};
    // Reports map by meaning: 外出 and 外出中 both read 外出中, 就寢開始 and 睡覺中 read 睡覺中, and returning,
    // waking and an empty report read 平常.
    for (const auto &c : cases) EXPECT_STREQ(StateWord(c.status), c.word) << c.status;
}

// Builds one schedule entry. The struct starts zeroed and strncpy copies at most size − 1 bytes,
// so the text stays terminated even when it is cut.
PimScheduleInfo Schedule(int y, int mo, int d, int h, int mi, const char *text, int repeat = 0) {
    PimScheduleInfo s{};
    s.start_year = y, s.start_month = mo, s.start_day = d, s.hour = h, s.minute = mi, s.repeat = repeat;
    std::strncpy(s.text, text, sizeof s.text - 1);
    return s;
}

// A schedule one minute past is skipped, while one at the current minute counts. Hour 0 with
// minute −1 marks a schedule with no time, which is skipped. The repeating 11:00 entry loses to
// the one-off at noon, so repeat entries are not taken. The earliest wins whatever the array
// order.
TEST(HerStatus, TheEarliestTimedScheduleFromThisMinuteOn) {
    LocalTime now;
    now.year = 2026, now.month = 12, now.day = 14, now.hour = 10, now.minute = 30;
    const struct {
        std::vector<PimScheduleInfo> schedules;
        const char *expected;  // nullptr: none
    } cases[] = {
        {{}, nullptr},
        {{Schedule(2026, 12, 14, 10, 29, "past")}, nullptr},
        {{Schedule(2026, 12, 14, 10, 30, "now")}, "now"},
        {{Schedule(2026, 12, 14, 0, -1, "no time"), Schedule(2026, 12, 15, 9, 0, "tomorrow")}, "tomorrow"},
        {{Schedule(2026, 12, 14, 11, 0, "anniversary", 1), Schedule(2026, 12, 14, 12, 0, "noon")}, "noon"},
        {{Schedule(2027, 1, 1, 8, 0, "new year"), Schedule(2026, 12, 31, 23, 59, "eve"),
          Schedule(2026, 12, 14, 22, 0, "tonight")},
         "tonight"},
    };
    for (const auto &c : cases) {
        const auto r = EarliestFrom(c.schedules.data(), static_cast<int>(c.schedules.size()), now);
        if (!c.expected) {
            // The streamed text is evaluated only when the expectation fails, and then r holds a
            // value.
            EXPECT_FALSE(r) << r->text;
            continue;
        }
        ASSERT_TRUE(r) << c.expected;
        EXPECT_EQ(r->text, c.expected);
    }
}

TEST(HerStatus, TheNextReminderComesFromHerLibraryUpToAMonthAhead) {
    test::LifeFixture f;
    QWidget host;
    // The PIM must open (return 1) on a host before schedules can be appended; ClosePim at the end
    // releases it.
    ASSERT_EQ(OpenPim(&host, 0, 0, kWmPemiRequest), 1);
    f.clock.Set(2026, 12, 14, 10, 0);
    EXPECT_FALSE(NextReminder(*f.life)) << "an empty book";
    ASSERT_TRUE(AppendPimSchedule(2027, 1, 20, 9, 0, Big5("工作").c_str(), Big5("太遠").c_str()));
    // 1/20 of the next year is 37 days after 12/14, beyond the month the search reaches.
    EXPECT_FALSE(NextReminder(*f.life)) << "more than a month ahead";
    ASSERT_TRUE(AppendPimSchedule(2026, 12, 14, 8, 0, Big5("工作").c_str(), Big5("早會").c_str()));
    ASSERT_TRUE(AppendPimSchedule(2026, 12, 15, 7, 30, Big5("約會").c_str(), Big5("早餐").c_str()));
    ASSERT_TRUE(AppendPimSchedule(2026, 12, 14, 23, 0, Big5("工作").c_str(), Big5("報告").c_str()));
    // At 10:00 the 8:00 entry has passed, so today's 23:00 entry comes before tomorrow's 7:30,
    // though it was appended later.
    auto next = NextReminder(*f.life);
    ASSERT_TRUE(next);
    EXPECT_EQ(Big5ToUtf8(next->text), "報告");
    EXPECT_EQ(next->hour, 23);
    // One minute after 23:00 the report is past, and tomorrow's breakfast is next.
    f.clock.Set(2026, 12, 14, 23, 1);
    next = NextReminder(*f.life);
    ASSERT_TRUE(next);
    EXPECT_EQ(Big5ToUtf8(next->text), "早餐");
    EXPECT_EQ(next->day, 15);
    ClosePim();
}

}  // namespace
}  // namespace pemi
