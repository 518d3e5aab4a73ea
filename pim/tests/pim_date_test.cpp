/*
 * Tests the library's day arithmetic: counts of days from 1 January 1900, month lengths, weekdays,
 * the packed year-month-day and hour-minute integers, and the turn from a day count back to a
 * date. A slow year-by-year sum serves as the reference for DaysCount, including months and days
 * outside their usual ranges. DateOfDay is checked as its inverse for every day from 1900 to 2100,
 * and the exported Pim* wrappers are checked to answer even while the library is closed.
 */
#include <gtest/gtest.h>

#include <climits>

#include "PemiPim.h"
#include "pim_date.h"

namespace pemi::pim {
namespace {

// The day count exactly as it is defined: year by year from 1900, month by
// month from January (months beyond 12 count 30 days), plus the day.
int ReferenceDaysCount(int year, int month, int day) {
    // Years before 1900 add nothing here, so 1899 is counted like 1900: 1899/12/31 gives 0 + 334
    // (January to November) + 30 = 364, which is the same as 1900/12/31.
    int n = 0;
    for (int y = 1900; y < year; ++y) n += IsLeapYear(y) ? 366 : 365;
    // Months up to month - 1 are summed, so months of 1 or less add nothing, month 13 adds all
    // twelve months, and month 14 also adds a thirtieth-day month 13.
    for (int m = 1; m < month; ++m) {
        if (m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10 || m == 12) n += 31;
        else if (m == 2) n += IsLeapYear(year) ? 29 : 28;
        else n += 30;
    }
    // The minus one makes 1900/1/1 count 0; the day is added unclamped, so day 0 or a negative day
    // reaches back into the previous month.
    return n + day - 1;
}

TEST(PimDate, DaysInMonth) {
    struct Case {
        int year, month, days;
    } cases[] = {{2000, 2, 29}, {1900, 2, 28}, {2004, 2, 29}, {2100, 2, 28}, {2001, 2, 28}, {2001, 4, 30},
                 {2001, 12, 31}, {2001, 13, 31}, {2001, 0, 31}, {2001, -5, 31}};
    // Months outside 1 to 12, here 13, 0 and -5, all get 31 days.
    for (const Case &c : cases) EXPECT_EQ(PimGetDayCount(c.year, c.month), c.days) << c.year << "/" << c.month;
}

TEST(PimDate, DaysCountKnownValues) {
    EXPECT_EQ(PimDaysCount(1900, 1, 1), 0);
    // 36524 is 100 years of 365 days plus 24 leap days (1904 to 1996); 1900 is not a leap year.
    EXPECT_EQ(PimDaysCount(2000, 1, 1), 36524);
    EXPECT_EQ(PimDaysCount(2000, 3, 1) - PimDaysCount(2000, 2, 28), 2);
    EXPECT_EQ(PimDaysCount(2001, 3, 1) - PimDaysCount(2001, 2, 28), 1);
    EXPECT_EQ(PimDaysCount(1899, 12, 31), 364);
    EXPECT_EQ(PimDaysCount(1899, 12, 31), PimDaysCount(1900, 12, 31));
    // The day is not clamped: 32 January is 1 February.
    EXPECT_EQ(PimDaysCount(2000, 1, 32), PimDaysCount(2000, 2, 1));
    // Month 13 counts the whole year, month 14 thirty days more.
    EXPECT_EQ(PimDaysCount(2000, 13, 1), PimDaysCount(2001, 1, 1));
    EXPECT_EQ(PimDaysCount(2000, 14, 1), PimDaysCount(2001, 1, 1) + 30);
}

TEST(PimDate, DaysCountMatchesTheYearByYearDefinition) {
    // The start year 1880 and the step of 3 reach years before 1900, and the months and days
    // include values below 1 and past the month's end, where the reference's own rules decide.
    for (int year = 1880; year <= 2120; year += 3)
        for (int month = -1; month <= 15; ++month)
            for (int day : {-3, 0, 1, 15, 28, 29, 31, 40})
                ASSERT_EQ(DaysCount(year, month, day), ReferenceDaysCount(year, month, day))
                    << year << "/" << month << "/" << day;
}

TEST(PimDate, DateOfDayTurnsTheCountBackIntoTheDate) {
    for (int year = 1900; year <= 2100; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                // Each real date must survive DaysCount followed by DateOfDay unchanged.
                const calendar::Date d = calendar::DateOfDay(DaysCount(year, month, day));
                ASSERT_TRUE(d.year == year && d.month == month && d.day == day)
                    << year << "/" << month << "/" << day << " came back as " << d.year << "/" << d.month << "/"
                    << d.day;
            }
    // A count before day 0 comes back as the first day, 1900/1/1.
    const calendar::Date before = calendar::DateOfDay(-5);
    EXPECT_TRUE(before.year == 1900 && before.month == 1 && before.day == 1);
}

TEST(PimDate, DaysCountStaysExactForFarYears) {
    for (int year : {100000, 1000000, 5000000}) {
        // The difference of two New Year counts must be the length of the earlier year, even where
        // the counts run into the billions.
        EXPECT_EQ(DaysCount(year + 1, 1, 1) - DaysCount(year, 1, 1), IsLeapYear(year) ? 366 : 365) << year;
    }
    // Arguments far outside any calendar still give an answer (wrapping, no
    // undefined arithmetic; the sanitizer build checks that).
    (void)DaysCount(INT_MAX, INT_MAX, INT_MAX);
    (void)DaysCount(INT_MIN, INT_MIN, INT_MIN);
    (void)DayOfWeek(INT_MAX, INT_MAX, INT_MAX);
}

TEST(PimDate, DayOfWeek) {
    // 0 is Sunday: 1900/1/1 (day 0) is a Monday (1), so the loop below expects (count + 1) % 7.
    EXPECT_EQ(PimDayofWeek(2000, 1, 1), 6);
    EXPECT_EQ(PimDayofWeek(2000, 3, 1), 3);
    EXPECT_EQ(PimDayofWeek(1900, 1, 1), 1);
    EXPECT_EQ(PimDayofWeek(2024, 2, 29), 4);
    // Every day from 1900 to 2100: one step of the day number is one weekday.
    for (int year = 1900; year <= 2100; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= DaysInMonth(year, month); ++day)
                ASSERT_EQ(DayOfWeek(year, month, day), (DaysCount(year, month, day) + 1) % 7)
                    << year << "/" << month << "/" << day;
}

TEST(PimDate, Packing) {
    // PackDate is year * 10000 + month * 100 + day, so a year of 0 leaves just month and day
    // (1224). PackTime is hour * 100 + minute. The time -1 splits into hour 0 and minute -1, as
    // integer division and remainder truncate towards zero.
    EXPECT_EQ(PackDate(2000, 5, 3), 20000503);
    EXPECT_EQ(PackDate(0, 12, 24), 1224);
    EXPECT_EQ(PackTime(9, 5), 905);
    EXPECT_EQ(TimeHour(-1), 0);
    EXPECT_EQ(TimeMinute(-1), -1);
    EXPECT_EQ(DateYear(20000503), 2000);
    EXPECT_EQ(DateMonth(20000503), 5);
    EXPECT_EQ(DateDay(20000503), 3);
}

TEST(PimDate, DateFunctionsWorkWhileClosed) {
    // Closing first leaves no host: the date functions still answer, and PimTodayCount gives 0
    // with nothing open.
    ClosePim();
    EXPECT_EQ(PimDaysCount(2000, 1, 1), 36524);
    EXPECT_EQ(PimGetDayCount(2000, 2), 29);
    EXPECT_EQ(PimDayofWeek(2000, 1, 1), 6);
    EXPECT_EQ(PimTodayCount(), 0);
}

}  // namespace
}  // namespace pemi::pim
