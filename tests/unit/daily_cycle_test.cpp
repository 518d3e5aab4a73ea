/*
 * Checks the day's timekeeping in minutes of the day. NightWindows splits the hours around a
 * bedtime into sleep, early night and the half hour before waking, and gives an absolute wake-up
 * minute. Hours choose a room picture and a tune, and hand-edited bedtime strings are either read
 * or replaced by 22:00. The Errands fixture wires CErrands to an in-memory registry, story flags,
 * a condition and a scripted random source. Its cases check when an errand may start, what
 * committing one stores, and how the next date is scheduled and reloaded.
 */
#include <gtest/gtest.h>

#include "character/condition.h"
#include "character/daily_cycle.h"
#include "character/rooms.h"
#include "character/settings.h"
#include "pemi/calendar.h"
#include "pemi/random.h"
#include "pemi/registry.h"
#include "support/test_support.h"
#include "text/story_flags.h"

namespace pemi {
namespace {

// Minute of the day: M(22, 0) is 1320 and M(5, 30) is 330.
int M(int h, int m) { return h * 60 + m; }

// With bedtime at 22:00 the night runs across midnight to 06:00, the early night ends at 01:00,
// and 05:30 to 05:59 is the time before waking; each boundary is tested on both sides.
TEST(NightWindows, BedtimeAtTen) {
    NightWindows n(M(22, 0));
    struct Case {
        int t;
        bool sleeping, early, before;
    } cases[] = {
        {M(21, 59), false, false, false}, {M(22, 0), true, true, false},  {M(0, 59), true, true, false},
        {M(1, 0), true, false, false},    {M(5, 29), true, false, false}, {M(5, 30), true, false, true},
        {M(5, 59), true, false, true},    {M(6, 0), false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(n.Sleeping(c.t), c.sleeping) << c.t;
        EXPECT_EQ(n.EarlyNight(c.t), c.early) << c.t;
        EXPECT_EQ(n.BeforeWaking(c.t), c.before) << c.t;
    }
    EXPECT_FALSE(n.Sleeping(M(23, 0), true));  // the sleep lock keeps her up
    // Wake-up: tomorrow 06:00 before midnight, today 06:00 after it.
    EXPECT_EQ(n.WakeUpMinute(100, M(23, 0)), 100L * 1440 + 1440 + M(6, 0));
    // After midnight the wake-up falls on the same day, 100 × 1440 + 360 = 144360; at noon she is
    // not asleep, so 0 comes back.
    EXPECT_EQ(n.WakeUpMinute(100, M(2, 0)), 100L * 1440 + M(6, 0));
    EXPECT_EQ(n.WakeUpMinute(100, M(12, 0)), 0);
}

// At bedtime 16:00 the night ends at minute 1440, so 00:00 counts as awake and 23:30 is already
// before waking; from 17:00 on day 7 the wake-up is 7 × 1440 + 1440.
TEST(NightWindows, BedtimeAtFourInTheAfternoon) {
    NightWindows n(M(16, 0));
    EXPECT_EQ(n.wake, 1440);
    EXPECT_FALSE(n.Sleeping(M(15, 59)));
    EXPECT_TRUE(n.Sleeping(M(16, 0)));
    EXPECT_TRUE(n.Sleeping(M(23, 59)));
    EXPECT_FALSE(n.Sleeping(M(0, 0)));
    EXPECT_TRUE(n.BeforeWaking(M(23, 30)));
    EXPECT_EQ(n.WakeUpMinute(7, M(17, 0)), 7L * 1440 + 1440);
}

// The hour bands start at 06:00, 11:00, 16:00 and 18:00, and hour 5 gets hour 18's pair; with the
// second argument true, hour 12 gets a pair of its own instead of its band's.
TEST(TimeBands, RoomsAndTunes) {
    struct Case {
        int hour;
        const char *room, *tune;
    } cases[] = {{5, "BMPS\\ROOM_4_YORU.bmp", "04yoru.mid"},  {6, "BMPS\\ROOM_0_ASA.bmp", "01asa.mid"},
                 {10, "BMPS\\ROOM_0_ASA.bmp", "01asa.mid"},   {11, "BMPS\\ROOM_11.BMP", "02hiru.mid"},
                 {15, "BMPS\\ROOM_11.BMP", "02hiru.mid"},     {16, "BMPS\\ROOM_3_YUU.bmp", "03yugata.mid"},
                 {17, "BMPS\\ROOM_3_YUU.bmp", "03yugata.mid"}, {18, "BMPS\\ROOM_4_YORU.bmp", "04yoru.mid"}};
    for (const Case &c : cases) {
        EXPECT_EQ(RoomForHour(c.hour, false), c.room) << c.hour;
        EXPECT_EQ(TuneForHour(c.hour, false), c.tune) << c.hour;
    }
    EXPECT_EQ(RoomForHour(12, true), "BMPS\\ROOM_9_IEDE.bmp");
    EXPECT_EQ(TuneForHour(12, true), "07iede.mid");
}

// Only bare digits are taken, an hour of 0 to 23 and a minute of 0 to 59; anything else, including
// a leading space or trailing letters, gives 1320, that is 22:00.
TEST(Bedtime, HandEditedValuesFallBackToTen) {
    struct Case {
        const char *hour, *minute;
        int bedtime;
    } cases[] = {{"22", "0", M(22, 0)}, {"23", "30", M(23, 30)}, {"0", "59", M(0, 59)},  {"16", "5", M(16, 5)},
                 {"99", "0", M(22, 0)}, {"24", "0", M(22, 0)},   {"-1", "0", M(22, 0)},  {"23", "60", M(22, 0)},
                 {"abc", "0", M(22, 0)}, {"", "", M(22, 0)},     {"21x", "0", M(22, 0)}, {"21", " 5", M(22, 0)}};
    for (const Case &c : cases) EXPECT_EQ(BedtimeFromSettings(c.hour, c.minute), c.bedtime) << c.hour << ":" << c.minute;
}

// Members are built in declaration order, so everything CErrands takes by reference exists before
// it is constructed.
class Errands : public ::testing::Test {
protected:
    // Unloaded flags drop every change, so without this step committing an errand could not set
    // _job.
    void SetUp() override { flags.Load(); }
    // now is the absolute minute: 12:00 on day number D is D × 1440 + 720.
    static ErrandDay Day(int y, int m, int d, int h, int mi) {
        ErrandDay e;
        e.year = y;
        e.month = m;
        e.day = d;
        e.hour = h;
        e.minute = mi;
        e.weekday = calendar::DayOfWeek(y, m, d);
        e.dayNumber = calendar::DaysCount(y, m, d);
        e.now = static_cast<long>(e.dayNumber) * 1440 + h * 60 + mi;
        return e;
    }
    CRegistryStore reg;
    CStoryFlags flags{&reg};
    CCondition condition;
    test::ScriptedSource random;
    CErrands errands{reg, flags, condition, random};
    NightWindows night{M(22, 0)};
};

// The first errand needs a day other than Sunday, a time from 11:00 on, the day's first start and
// noticeShown still false; each failing case breaks exactly one of these.
TEST_F(Errands, TheFirstErrandFallsOnAWorkingDayAfterEleven) {
    ASSERT_EQ(calendar::DayOfWeek(2026, 12, 13), 0);  // a Sunday
    EXPECT_FALSE(errands.Check(Day(2026, 12, 13, 12, 0), true, night, false, false));
    EXPECT_FALSE(errands.Check(Day(2026, 12, 14, 10, 59), true, night, false, false));
    EXPECT_FALSE(errands.Check(Day(2026, 12, 14, 12, 0), false, night, false, false));  // not the day's first start
    EXPECT_TRUE(errands.Check(Day(2026, 12, 14, 12, 0), true, night, false, false));
    errands.noticeShown = true;
    EXPECT_FALSE(errands.Check(Day(2026, 12, 14, 12, 0), true, night, false, false));
}

// With bedtime at 00:10, a 30-minute errand from 23:50 would end at 00:20, inside the night, and
// is refused; from 23:30 it ends at 00:00 and may start.
TEST_F(Errands, AnErrandIntoTheNightDoesNotStart) {
    condition.SetFriendship(-1);  // 30 minutes
    NightWindows midnight(M(0, 10));
    EXPECT_FALSE(errands.Check(Day(2026, 12, 14, 23, 50), true, midnight, false, false));
    EXPECT_TRUE(errands.Check(Day(2026, 12, 14, 23, 30), true, midnight, false, false));
}

// A true last argument commits the errand; the stored weekday 1 matches this Monday, the day it
// was committed.
TEST_F(Errands, CommittingWritesTheErrandAndSchedulesTheNext) {
    const ErrandDay mon = Day(2026, 12, 14, 12, 0);
    ASSERT_TRUE(errands.Check(mon, true, night, false, true));
    EXPECT_EQ(reg.Read(settings::kJob, settings::kJobStart), std::to_string(mon.now));
    EXPECT_EQ(reg.Read(settings::kJob, settings::kJobEnd), std::to_string(mon.now + 20));  // friendship 0: 20 + 0
    EXPECT_EQ(reg.Read(settings::kJob, settings::kJobDate), "2026/12/20");  // the coming Sunday
    EXPECT_EQ(reg.Read(settings::kJob, settings::kJobWeek), "1");
    EXPECT_TRUE(flags.TestFlags("_job"));
    // While it lasts she stays out, whatever the hour.
    ErrandDay later = mon;
    later.now += 10;
    EXPECT_TRUE(errands.Check(later, false, night, false, false));
    later.now += 10;
    // The end minute is exclusive: at start + 20 the errand is already over.
    EXPECT_FALSE(errands.InProgress(later.now));
    // After the first errand only the scheduled weekday, on or after the date.
    EXPECT_FALSE(errands.Check(Day(2026, 12, 15, 12, 0), true, night, false, false));
    EXPECT_TRUE(errands.Check(Day(2026, 12, 21, 12, 0), true, night, false, false));  // Monday 21st
}

// The next date is the Sunday after the given day, written without zero padding; from a Sunday it
// moves a full week on, and month ends, year ends and leap Februaries are all crossed.
TEST_F(Errands, SchedulingRollsOverMonthsAndYears) {
    struct Case {
        int y, m, d;
        const char *next;
    } cases[] = {{2026, 12, 29, "2027/1/3"}, {2028, 2, 27, "2028/3/5"}, {2024, 2, 25, "2024/3/3"}, {2024, 2, 26, "2024/3/3"}};
    for (const Case &c : cases) {
        errands.ScheduleNext(Day(c.y, c.m, c.d, 9, 0));
        EXPECT_EQ(reg.Read(settings::kJob, settings::kJobDate), c.next) << c.y << "-" << c.m << "-" << c.d;
    }
    reg.WriteString(settings::kJob, settings::kJobDate, "");
    EXPECT_TRUE(errands.LoadSchedule(Day(2026, 12, 14, 9, 0)));  // an empty date is scheduled at once
    reg.WriteString(settings::kJob, settings::kJobDate, "nonsense");
    EXPECT_TRUE(errands.LoadSchedule(Day(2026, 12, 14, 9, 0)));
    // The earlier load found nonsense, yet this one returns false, so that load left a readable
    // schedule behind.
    EXPECT_FALSE(errands.LoadSchedule(Day(2026, 12, 14, 9, 0)));
}

// A schedule is kept only with a real three-part date and a weekday digit from 1 to 5; otherwise
// it is made afresh from the coming Sunday, which is read back as a yyyymmdd number.
TEST_F(Errands, ADamagedScheduleIsMadeAfreshNotKeptForever) {
    struct Case {
        const char *date, *week;
        bool fresh;
    } cases[] = {{"2026/12/20", "3", false}, {"2026/2/31", "3", true}, {"2026/13/1", "3", true},
                 {"2026/12/20", "0", true},  {"2026/12/20", "6", true}, {"2026/12/20", "x", true},
                 {"2026/12/20/1", "3", true}};
    for (const Case &c : cases) {
        reg.WriteString(settings::kJob, settings::kJobDate, c.date);
        reg.WriteString(settings::kJob, settings::kJobWeek, c.week);
        EXPECT_EQ(errands.LoadSchedule(Day(2026, 12, 14, 9, 0)), c.fresh) << c.date << " " << c.week;
        EXPECT_GE(errands.NextWeekday(), 1) << c.date << " " << c.week;
        EXPECT_LE(errands.NextWeekday(), 5) << c.date << " " << c.week;
        if (c.fresh) {
            EXPECT_EQ(errands.NextDate(), 20261220) << c.date << " " << c.week;  // the coming Sunday
        }
    }
}

}  // namespace
}  // namespace pemi
