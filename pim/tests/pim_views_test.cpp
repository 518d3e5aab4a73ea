// What the PIM windows show, without widgets: the calendar date and its
// moves, the month grid's cells, marks and term bars, spin steps, the day
// view's lines, the card view, the slider and the dialogs' searches.
#include <gtest/gtest.h>

#include "pim_date.h"
#include "pim_test_util.h"
#include "pim_views.h"

namespace pemi::pim {
namespace {

using test::B;
using test::Schedule;

// ClampDate holds the year to 1900..2100 and the month to 1..12, then the day to 1..the month's
// length: {3000, 13, 0} becomes 2100, then month 12, then day 1, while 2100/2/29 drops to 28
// because a year divisible by 100 but not 400 is no leap year.
TEST(PimCalendarDate, ClampedOnEveryChange) {
    struct Case {
        CalendarDate given, want;
    } cases[] = {
        {{2027, 1, 31}, {2027, 1, 31}},
        {{2027, 2, 31}, {2027, 2, 28}},  // 31 January shown as February
        {{2028, 2, 31}, {2028, 2, 29}},
        {{2100, 2, 29}, {2100, 2, 28}},  // 2100 is no leap year
        {{3000, 13, 0}, {2100, 12, 1}},
        {{1800, 0, 5}, {1900, 1, 5}},
    };
    for (const Case &c : cases) {
        CalendarDate d = c.given;
        ClampDate(d);
        EXPECT_EQ(d, c.want) << c.given.year << "/" << c.given.month << "/" << c.given.day;
    }
}

// Day moves stop at the calendar's ends, 1900/1/1 and 2100/12/31, instead of going past them;
// month moves keep the day but cut it to the new month's length, so 31 January plus one month is
// 28 February 2027, and December 2100 cannot move forward.
TEST(PimCalendarDate, MovesByDaysAndMonths) {
    struct Case {
        CalendarDate from;
        int days, months;
        CalendarDate want;
    } cases[] = {
        {{2026, 12, 31}, 1, 0, {2027, 1, 1}},
        {{2027, 3, 1}, -1, 0, {2027, 2, 28}},
        {{2027, 1, 28}, 7, 0, {2027, 2, 4}},
        {{1900, 1, 3}, -7, 0, {1900, 1, 1}},     // the calendar's first day
        {{2100, 12, 30}, 7, 0, {2100, 12, 31}},  // and its last
        {{2027, 1, 31}, 0, 1, {2027, 2, 28}},
        {{2027, 1, 15}, 0, -1, {2026, 12, 15}},
        {{2100, 12, 15}, 0, 1, {2100, 12, 15}},
    };
    for (const Case &c : cases) {
        CalendarDate d = c.from;
        // Each case sets only days or only months, so the order of the two moves never matters
        // here.
        if (c.days) MoveDays(d, c.days);
        if (c.months) MoveMonths(d, c.months);
        EXPECT_EQ(d, c.want) << c.from.year << "/" << c.from.month << "/" << c.from.day << " " << c.days << " "
                             << c.months;
    }
}

// DayOfWeek counts Sunday as 0, so the Saturday of 1 January 2000 is 6; day d sits at index
// first_weekday + d - 1, split into row index / 7 and column index % 7: day 31 gives 36, row 5 and
// column 1.
TEST(PimMonthGrid, CellsOfAMonthStartingOnSaturday) {
    ASSERT_EQ(DayOfWeek(2000, 1, 1), 6);
    struct Case {
        int day;
        GridCell cell;
    } cases[] = {{1, {0, 6}}, {2, {1, 0}}, {8, {1, 6}}, {30, {5, 0}}, {31, {5, 1}}};
    for (const Case &c : cases) EXPECT_EQ(CellOfDay(2000, 1, c.day), c.cell) << c.day;
    // Clicks count inside (40c + 2, 31r + 3)-(40c + 38, 31r + 29) only.
    EXPECT_EQ(DayAtPoint(2000, 1, 6 * 40 + 2, 3), 1);
    // Column 6's inner box runs from x 242 to 278 and row 0's from y 3 to 29, so (277, 28) is
    // still day 1.
    EXPECT_EQ(DayAtPoint(2000, 1, 6 * 40 + 37, 28), 1);
    // x 241 is one pixel inside the left margin, and y 30 in the next line is one below the box,
    // so neither hits a day.
    EXPECT_EQ(DayAtPoint(2000, 1, 6 * 40 + 1, 10), 0);
    EXPECT_EQ(DayAtPoint(2000, 1, 6 * 40 + 20, 30), 0);
    // x 20 is column 0 and y 41 is row 1, index 7, which is day 2.
    EXPECT_EQ(DayAtPoint(2000, 1, 20, 31 + 10), 2);
    EXPECT_EQ(DayAtPoint(2000, 1, 20, 10), 0);           // before the first
    // Column 2 of row 5 is index 37, day 38, past the month's 31 days.
    EXPECT_EQ(DayAtPoint(2000, 1, 2 * 40 + 20, 5 * 31 + 10), 0);  // after the last
}

// Only single-date records of the month mark their day, whatever their time, even -1 on the 9th; a
// term and a yearly anniversary mark nothing, and 1 February 2027 is a Monday, weekday 1.
TEST(PimMonthGrid, MarksTimedSchedulesOnly) {
    PimStore store;
    store.AppendSchedule(Schedule(20270205, 0, 905, "", "timed"));
    store.AppendSchedule(Schedule(20270209, 0, -1, "", "date only"));
    store.AppendSchedule(Schedule(20270110, 0, 900, "", "other month"));
    store.AppendSchedule(Schedule(20270212, 20270214, -1, "", "term"));
    store.AppendSchedule(Schedule(214, 0, 0, B("紀念日"), "anniversary", PIM_REPEAT_YEARLY, 3));
    const MonthMarks m = BuildMonthMarks(store, 2027, 2);
    EXPECT_EQ(m.days, 28);
    EXPECT_EQ(m.first_weekday, 1);
    for (int d = 1; d <= 28; ++d) EXPECT_EQ(m.timed[d], d == 5 || d == 9) << d;
}

// A term's piece on a day depends on whether the day before and after are covered, even outside
// the month, so 31 December is a middle piece running into January and 1 January a middle piece
// coming in.
TEST(PimMonthGrid, TermBarsRunAcrossTheMonthsEdges) {
    PimStore store;
    store.AppendSchedule(Schedule(20261228, 20270103, -1, "", "trip"));
    const MonthMarks december = BuildMonthMarks(store, 2026, 12);
    EXPECT_EQ(december.Piece(27, 0), BarPiece::kNone);
    EXPECT_EQ(december.Piece(28, 0), BarPiece::kStart);
    EXPECT_EQ(december.Piece(30, 0), BarPiece::kMiddle);
    EXPECT_EQ(december.Piece(31, 0), BarPiece::kMiddle);  // runs into the right edge
    EXPECT_EQ(december.Piece(31, 1), BarPiece::kNone);
    const MonthMarks january = BuildMonthMarks(store, 2027, 1);
    EXPECT_EQ(january.Piece(1, 0), BarPiece::kMiddle);  // comes in from the left edge
    EXPECT_EQ(january.Piece(3, 0), BarPiece::kEnd);
    EXPECT_EQ(january.Piece(4, 0), BarPiece::kNone);
}

// Five records cover 11 March, yet its count is 3 and every bar row shows the same 10 to 12 run of
// start, middle and end.
TEST(PimMonthGrid, FourTermsDrawThreeBars) {
    PimStore store;
    for (int i = 0; i < 4; ++i) store.AppendSchedule(Schedule(20270310, 20270312, -1, "", "term"));
    store.AppendSchedule(Schedule(20270311, 20270311, -1, "", "one day"));
    const MonthMarks m = BuildMonthMarks(store, 2027, 3);
    EXPECT_EQ(m.terms[11], 3);
    for (int row = 0; row < kBarRows; ++row) {
        EXPECT_EQ(m.Piece(10, row), BarPiece::kStart);
        EXPECT_EQ(m.Piece(11, row), BarPiece::kMiddle);
        EXPECT_EQ(m.Piece(12, row), BarPiece::kEnd);
    }
}

// Without the current day there is no piece; a covered day alone, as a one-day term, is a middle
// piece; a start needs only the next day covered and an end only the previous one.
TEST(PimMonthGrid, BarPieceTable) {
    struct Case {
        bool previous, current, next;
        BarPiece want;
    } cases[] = {
        {false, false, false, BarPiece::kNone},  {true, false, true, BarPiece::kNone},
        {false, true, false, BarPiece::kMiddle}, {true, true, true, BarPiece::kMiddle},
        {false, true, true, BarPiece::kStart},   {true, true, false, BarPiece::kEnd},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BarPieceFor(c.previous, c.current, c.next), c.want) << c.previous << c.current << c.next;
}

// With carry a step past either end wraps and reports +1 or -1 for the larger unit; without it the
// value stops at the end; a value already outside the range is only brought into it and not
// stepped, so 0 up gives 1 and 500 down gives 100.
TEST(PimSpin, StepsCarriesAndWraps) {
    const SpinRange month{1, 12};
    const SpinRange day = DaySpinRange(2027, 3);  // 1..31, down from 1 wraps to February's 28
    const SpinRange notice{1, 100};
    struct Case {
        int value, delta;
        SpinRange range;
        bool carry;
        SpinStep want;
    } cases[] = {
        {5, 1, month, true, {6, 0}},      {12, 1, month, true, {1, 1}},   {1, -1, month, true, {12, -1}},
        {12, 1, month, false, {12, 0}},   {1, -1, day, true, {28, -1}},   {31, 1, day, true, {1, 1}},
        {100, 1, notice, false, {100, 0}}, {0, 1, notice, false, {1, 0}}, {500, -1, notice, false, {100, 0}},
    };
    for (const Case &c : cases) {
        const SpinStep s = StepSpin(c.value, c.delta, c.range, c.carry);
        EXPECT_EQ(s.value, c.want.value) << c.value << " " << c.delta;
        EXPECT_EQ(s.carry, c.want.carry) << c.value << " " << c.delta;
    }
    // Wrap is the length of the month before, so stepping down from 1 January lands on 31.
    EXPECT_EQ(DaySpinRange(2027, 1).Wrap(), 31);  // from 1 January back to 31 December
    EXPECT_EQ(ClampToRange(30, DaySpinRange(2027, 2)), 28);
}

// Records of the day are ordered by time with -1 first as --:--; 905 shows as 09:05, a category
// comes before the text with a colon, and slot is the record's place in the store, 0 for the first
// appended.
TEST(PimDayView, TimelessRecordsShowDashesAndComeFirst) {
    PimStore store;
    store.AppendSchedule(Schedule(20270205, 0, 905, B("工作"), "meeting"));
    store.AppendSchedule(Schedule(20270205, 0, -1, "", "no time"));
    store.AppendSchedule(Schedule(20270205, 0, 0, "", "midnight"));
    DayLists day;
    day.Rebuild(store, {2027, 2, 5});
    ASSERT_EQ(day.Timed().size(), 3u);
    EXPECT_EQ(day.Timed()[0].text, "--:--\tno time");
    EXPECT_EQ(day.Timed()[1].text, "00:00\tmidnight");
    EXPECT_EQ(day.Timed()[2].text, B("09:05\t工作:meeting"));
    EXPECT_EQ(day.Timed()[2].slot, 0);
}

// The name line joins surname and given name with a space, a reading line follows in parentheses,
// then the filled fields with their labels in a fixed order; the spare field is never shown.
TEST(PimAddressView, CardLinesInTheirOrder) {
    PimAddressCard c = test::Card(B("王"), B("小明"), "AB", "");
    CopyField(c.phone, "02-1234");
    CopyField(c.sex, B("男"));
    CopyField(c.company, B("天天"));
    CopyField(c.spare, "hidden");
    EXPECT_EQ(CardViewLines(c), (std::vector<std::string>{B(" \t王 小明"), " \t(AB )", B("性別\t男"),
                                                           B("電話\t02-1234"), B("公司\t天天")}));
    // Without readings only the name line and the filled fields.
    EXPECT_EQ(CardViewLines(test::Card(B("陳"), "")), (std::vector<std::string>{B(" \t陳 ")}));
}

// Positions 0 to 4 spread the thumb from x 4 to 234, 230 pixels: position 2 gives 4 + 230 * 2 / 4
// = 119.
TEST(PimAddressView, SliderAndCardNumber) {
    EXPECT_EQ(SliderThumbX(0, 0, 0), 4);  // one card: no division by zero
    EXPECT_EQ(SliderThumbX(0, 0, 4), 4);
    EXPECT_EQ(SliderThumbX(2, 0, 4), 119);
    EXPECT_EQ(SliderThumbX(4, 0, 4), 234);
    // Card numbers count from 1 and are held to 1..count before becoming a 0-based position, so 99
    // of 5 is 4 and 0 is 0; with no cards the answer is -1.
    EXPECT_EQ(CardPositionForNumber(99, 5), 4);
    EXPECT_EQ(CardPositionForNumber(0, 5), 0);
    EXPECT_EQ(CardPositionForNumber(3, 5), 2);
    EXPECT_EQ(CardPositionForNumber(1, 0), -1);
}

// Terms and yearly anniversaries are left out even when their text matches; a hit reads as date,
// time and text, with slot its store index.
TEST(PimSearchDialogs, ScheduleSearchSkipsTermsAnniversariesAndTrailBytes) {
    PimStore store;
    store.AppendSchedule(Schedule(20270205, 0, 905, "", B("看電影")));
    store.AppendSchedule(Schedule(20270206, 20270208, -1, "", B("電影節")));
    store.AppendSchedule(Schedule(1224, 0, 0, B("紀念日"), B("電影之夜"), PIM_REPEAT_YEARLY, 7));
    store.AppendSchedule(Schedule(20270207, 0, -1, "", "@home"));
    const auto found = ScheduleSearchLines(store, B("電影"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, B("2027/2/5 09:05\t看電影"));
    EXPECT_EQ(found[0].slot, 0);
    // A one-byte keyword never matches the second byte of a character: 人 is
    // 0xA4 0x48, and 0x48 is "H".
    store.AppendSchedule(Schedule(20270209, 0, 800, "", B("人")));
    // An empty keyword finds nothing at all rather than everything.
    EXPECT_TRUE(ScheduleSearchLines(store, "H").empty());
    EXPECT_EQ(ScheduleSearchLines(store, "@").size(), 1u);
    EXPECT_EQ(ScheduleSearchLines(store, "@")[0].text, "2027/2/7 --:--\t@home");
    EXPECT_TRUE(ScheduleSearchLines(store, "").empty());
}

// The keyword is normalised before matching, so the full-width ＡＢ finds the card read AB1 just as
// AB does, but matching keeps case and ab finds nothing; a hit's line starts with the 1-based card
// number.
TEST(PimSearchDialogs, AddressSearchNormalisesAndKeepsCase) {
    PimStore store;
    PimAddressCard a = test::Card(B("王"), B("小明"), "AB1", "");
    CopyField(a.phone, "02-1234");
    PimAddressCard b = test::Card(B("陳"), B("美麗"), "XY", "");
    store.InsertCard(&a);
    store.InsertCard(&b);
    const auto hits = AddressSearchLines(store, B("ＡＢ"));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].text, B("1:王 小明\t02-1234"));
    EXPECT_EQ(hits[0].slot, 0);
    EXPECT_EQ(AddressSearchLines(store, "AB").size(), 1u);
    EXPECT_TRUE(AddressSearchLines(store, "ab").empty());
    EXPECT_EQ(AddressSearchLines(store, "XY")[0].text, B("2:陳 美麗\t"));
}

}  // namespace
}  // namespace pemi::pim
