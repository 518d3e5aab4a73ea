/*
 * These tests exercise PimStore's in-memory lists with no file involved. They cover schedule
 * search by keyword and by date range, and reminder calls for yearly, monthly, weekly and daily
 * repeating schedules, numbered by their order among the repeating ones. They also cover the
 * category list and its renaming of filed schedules, address cards kept sorted with ids that are
 * never reused, fixed slots for schedules and to-dos, and the launcher list. Results are reduced
 * by Texts and AsPairs to plain vectors, so a whole answer compares in one expectation.
 */
#include <gtest/gtest.h>

#include <set>

#include "pim_date.h"
#include "pim_test_util.h"

namespace pemi::pim {
namespace {

using test::B;
using test::Card;
using test::LaunchItem;
using test::Schedule;

// Keeps result order, so each expectation also checks the sort by date and time.
std::vector<std::string> Texts(const std::vector<PimScheduleInfo> &found) {
    std::vector<std::string> out;
    for (const auto &i : found) out.emplace_back(FieldText(i.text));
    return out;
}

using Calls = std::vector<std::pair<int, int>>;  // (ordinal, value)
// The ordinal counts only repeating schedules that are still present, as the Ordinals test shows.
// The value is the days left, 0 on the day itself. For yearly schedules, 31 marks the
// one-month-before day rather than a real count.
Calls AsPairs(const std::vector<MemoriCall> &calls) {
    Calls out;
    for (const auto &c : calls) out.emplace_back(c.ordinal, c.value);
    return out;
}

TEST(PimSearch, TextAndCategoryKeywords) {
    PimStore store;
    store.AppendSchedule(Schedule(PackDate(2000, 5, 9), 0, 1000, B("工作"), "Meeting with BOB"));
    store.AppendSchedule(Schedule(PackDate(2000, 5, 3), 0, 1500, B("約會"), "bob's party"));
    store.AppendSchedule(Schedule(PackDate(2000, 5, 3), 0, 900, B("工作"), B("ＢＯＢ報告")));
    // Start 1224 holds no year (month and day only), and its repeat kind is yearly with notice 7.
    store.AppendSchedule(Schedule(1224, 0, 0, B("紀念日"), "Bob birthday", PIM_REPEAT_YEARLY, 7));
    store.AppendSchedule(Schedule(PackDate(2000, 5, 4), 0, 900, B("工作"), "lunch"));

    // Both empty: nothing.
    EXPECT_TRUE(store.SearchText("", "", 10).empty());
    // Lower case finds upper case (ASCII and full-width), sorted by date and
    // time; the anniversary (year 0) comes first.
    EXPECT_EQ(Texts(store.SearchText("bob", "", 10)),
              (std::vector<std::string>{"Bob birthday", "bob's party", "Meeting with BOB"}));
    // Case folds only within one width. Full-width "ｂｏｂ" finds only the full-width "ＢＯＢ報告", and
    // ASCII "bob" above did not find it.
    EXPECT_EQ(Texts(store.SearchText(B("ｂｏｂ"), "", 10)), (std::vector<std::string>{B("ＢＯＢ報告")}));
    EXPECT_EQ(Texts(store.SearchText(B("ＢＯＢ"), "", 10)), (std::vector<std::string>{B("ＢＯＢ報告")}));
    // Category alone, and both together.
    EXPECT_EQ(store.SearchText("", B("工作"), 10).size(), 3u);
    // With both keywords given, a schedule must match both, so "bob" in another category and 工作
    // schedules without bob drop out.
    EXPECT_EQ(Texts(store.SearchText("bob", B("工作"), 10)), (std::vector<std::string>{"Meeting with BOB"}));
    // Repeat kind and notice come along.
    const auto memori = store.SearchText("birthday", "", 10);
    ASSERT_EQ(memori.size(), 1u);
    EXPECT_EQ(memori[0].repeat, PIM_REPEAT_YEARLY);
    EXPECT_EQ(memori[0].notice, 7);
    // The capacity takes the first matches in slot order, then they are sorted.
    EXPECT_EQ(Texts(store.SearchText("bob", "", 2)), (std::vector<std::string>{"bob's party", "Meeting with BOB"}));
}

TEST(PimSearch, TermAndDate) {
    PimStore store;
    store.AppendSchedule(Schedule(PackDate(2000, 5, 2), PackDate(2000, 5, 4), -1, "", "inside the week"));
    store.AppendSchedule(Schedule(PackDate(2000, 4, 28), PackDate(2000, 5, 2), -1, "", "starts before"));
    store.AppendSchedule(Schedule(PackDate(2000, 5, 5), 0, 900, "", "timed in the week"));
    store.AppendSchedule(Schedule(PackDate(2000, 5, 8), 0, 900, "", "timed after"));
    store.AppendSchedule(Schedule(503, 0, 900, "", "anniversary", PIM_REPEAT_YEARLY, 7));
    const int32_t mon = PackDate(2000, 5, 1), sun = PackDate(2000, 5, 7);
    // The term 4/28–5/2 is left out of the week 5/1–5/7. The range finds schedules starting inside
    // it, and 5/8 and the start 503 fall outside it.
    EXPECT_EQ(Texts(store.SearchTerm(mon, sun, 10)),
              (std::vector<std::string>{"inside the week", "timed in the week"}));
    // A single day inside a term finds it, both terms here.
    EXPECT_EQ(Texts(store.SearchTerm(PackDate(2000, 5, 2), PackDate(2000, 5, 2), 10)),
              (std::vector<std::string>{"inside the week", "starts before"}));
    // An end before the start is raised to the start: a single day.
    EXPECT_EQ(store.SearchTerm(PackDate(2000, 5, 3), PackDate(1999, 1, 1), 10).size(), 1u);
    // Results carry no repeat kind or notice.
    const auto packed_like_anniversary = store.SearchTerm(503, 503, 10);
    ASSERT_EQ(packed_like_anniversary.size(), 1u);
    EXPECT_EQ(packed_like_anniversary[0].repeat, 0);
    EXPECT_EQ(packed_like_anniversary[0].notice, 0);
    // A whole year would match four schedules, and capacity 1 cuts that to one.
    EXPECT_EQ(store.SearchTerm(PackDate(2000, 1, 1), PackDate(2000, 12, 31), 1).size(), 1u);
}

// With notice 7 for 5/3, the first report is 4/26 (7 days). 4/25 is 8 days out and silent, and the
// day after is silent too.
TEST(PimAnniversary, Yearly) {
    PimStore store;
    store.AppendSchedule(Schedule(503, 0, 0, B("紀念日"), "birthday", PIM_REPEAT_YEARLY, 7));
    struct Case {
        int y, m, d;
        Calls expected;
    } cases[] = {
        {2000, 5, 3, {{0, 0}}},
        {2000, 4, 26, {{0, 7}}},
        {2000, 4, 27, {{0, 6}}},
        {2000, 4, 25, {}},
        {2000, 5, 4, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AsPairs(store.MemoriCalls(c.y, c.m, c.d, 10)), c.expected) << c.m << "/" << c.d;

    // Across the new year; a day that is today is reported whatever the notice.
    PimStore ny;
    ny.AppendSchedule(Schedule(102, 0, 0, "", "new year", PIM_REPEAT_YEARLY, 7));
    ny.AppendSchedule(Schedule(1228, 0, 0, "", "no notice", PIM_REPEAT_YEARLY, 0));
    // 12/28 to 1/2 is 3+2 = 5 days across the year end. The notice-0 schedule is still reported on
    // its own day.
    EXPECT_EQ(AsPairs(ny.MemoriCalls(1999, 12, 28, 10)), (Calls{{0, 5}, {1, 0}}));
}

// Notice 40 puts a month out within reach. 4/3 to 5/3 is really 30 days but is reported as 31, the
// one-month mark. The real counts on 4/1 (32) and 4/4 (29) are reported as they are. "Short
// notice" (20) never speaks here.
TEST(PimAnniversary, YearlyOneMonthBeforeReports31) {
    PimStore store;
    store.AppendSchedule(Schedule(503, 0, 0, "", "may", PIM_REPEAT_YEARLY, 40));
    store.AppendSchedule(Schedule(331, 0, 0, "", "march 31", PIM_REPEAT_YEARLY, 40));
    store.AppendSchedule(Schedule(108, 0, 0, "", "january", PIM_REPEAT_YEARLY, 40));
    store.AppendSchedule(Schedule(503, 0, 0, "", "short notice", PIM_REPEAT_YEARLY, 20));
    EXPECT_EQ(AsPairs(store.MemoriCalls(2000, 4, 3, 10)), (Calls{{0, 31}}));
    EXPECT_EQ(AsPairs(store.MemoriCalls(2000, 4, 1, 10)), (Calls{{0, 32}}));
    EXPECT_EQ(AsPairs(store.MemoriCalls(2000, 4, 4, 10)), (Calls{{0, 29}}));
    // One month before 31 March is the last day of February.
    EXPECT_EQ(AsPairs(store.MemoriCalls(2001, 2, 28, 10)), (Calls{{1, 31}}));
    EXPECT_EQ(AsPairs(store.MemoriCalls(2000, 2, 29, 10)), (Calls{{1, 31}}));
    // Across the year: 8 December is one month before 8 January.
    EXPECT_EQ(AsPairs(store.MemoriCalls(1999, 12, 8, 10)), (Calls{{2, 31}}));
}

// "One month before" is reported on one day only, for every day of the year
// as an anniversary, in leap and common years; a day whose count happens to
// be 31 without being that day says nothing.
TEST(PimAnniversary, YearlyOneMonthBeforeIsReportedOnce) {
    // In 2001, 1/29 is truly 31 days before 1 March, yet it says nothing. 1/30 (30 days) reports
    // 30. 2/1, the one-month mark, reports 31 although it is really 28 days out.
    PimStore march;
    march.AppendSchedule(Schedule(301, 0, 0, "", "1 March", PIM_REPEAT_YEARLY, 40));
    EXPECT_EQ(AsPairs(march.MemoriCalls(2001, 1, 29, 10)), Calls{});  // 31 days before, not a month
    EXPECT_EQ(AsPairs(march.MemoriCalls(2001, 1, 30, 10)), (Calls{{0, 30}}));
    EXPECT_EQ(AsPairs(march.MemoriCalls(2001, 2, 1, 10)), (Calls{{0, 31}}));
    EXPECT_EQ(AsPairs(march.MemoriCalls(2001, 2, 2, 10)), (Calls{{0, 27}}));

    // Every day of a leap and a common year in turn is used as a yearly anniversary with notice
    // 60. The loop then walks back 1..60 days from it.
    for (int year : {2000, 2001}) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= DaysInMonth(year, m); ++d) {
                PimStore store;
                store.AppendSchedule(Schedule(m * 100 + d, 0, 0, "", "day", PIM_REPEAT_YEARLY, 60));
                int said = 0, days = 0;
                for (int before = 1; before <= 60; ++before) {
                    // The date `before` days ahead of the anniversary in `year`.
                    int y = year, mm = m, dd = d - before;
                    // Steps back across month and year boundaries, adding the length of the month
                    // just entered.
                    while (dd < 1) {
                        if (--mm < 1) mm = 12, --y;
                        dd += DaysInMonth(y, mm);
                    }
                    const auto calls = store.MemoriCalls(y, mm, dd, 10);
                    days += static_cast<int>(calls.size());
                    for (const MemoriCall &c : calls) said += c.value == 31;
                }
                ASSERT_EQ(said, 1) << year << "/" << m << "/" << d;
                // With one schedule, each date gives at most one call. 59 allows for the real
                // day-31 that stays silent.
                ASSERT_GE(days, 59) << year << "/" << m << "/" << d;  // at most the one day of count 31 is silent
            }
        }
    }
}

// A monthly start holds just the day of the month, with 31 and 2 here.
TEST(PimAnniversary, Monthly) {
    PimStore store;
    store.AppendSchedule(Schedule(31, 0, 0, "", "31st", PIM_REPEAT_MONTHLY, 40));
    store.AppendSchedule(Schedule(2, 0, 0, "", "2nd", PIM_REPEAT_MONTHLY, 3));
    // Never during a 30-day month, whatever the notice.
    for (int d = 1; d <= 30; ++d) {
        for (const MemoriCall &c : store.MemoriCalls(2000, 4, d, 10)) EXPECT_NE(c.ordinal, 0) << "April " << d;
    }
    // On 5/31 the 31st is due today (0) and the 2nd is 2 days off (6/2). On 5/30 they are 1 and 3
    // days off. On 5/2 the 31st is 29 days off, within notice 40.
    EXPECT_EQ(AsPairs(store.MemoriCalls(2000, 5, 31, 10)), (Calls{{0, 0}, {1, 2}}));
    EXPECT_EQ(AsPairs(store.MemoriCalls(2000, 5, 30, 10)), (Calls{{0, 1}, {1, 3}}));
    EXPECT_EQ(AsPairs(store.MemoriCalls(2000, 5, 2, 10)), (Calls{{0, 29}, {1, 0}}));
    // December steps to January.
    EXPECT_EQ(AsPairs(store.MemoriCalls(1999, 12, 31, 10)), (Calls{{0, 0}, {1, 2}}));
}

TEST(PimAnniversary, Weekly) {
    // 3 May 2000 is a Wednesday (3).
    PimStore store;
    // A weekly start is a weekday number, 0–6 by its use.
    store.AppendSchedule(Schedule(4, 0, 0, "", "thursday", PIM_REPEAT_WEEKLY, 0));
    store.AppendSchedule(Schedule(3, 0, 0, "", "wednesday", PIM_REPEAT_WEEKLY, 0));
    store.AppendSchedule(Schedule(6, 0, 0, "", "saturday, notice 3", PIM_REPEAT_WEEKLY, 3));
    store.AppendSchedule(Schedule(6, 0, 0, "", "saturday, notice 4", PIM_REPEAT_WEEKLY, 4));
    store.AppendSchedule(Schedule(1, 0, 0, "", "monday, notice 6", PIM_REPEAT_WEEKLY, 6));
    // Saturday is 3 days off and is reported with notice 4 but not with notice 3. Monday is 5 days
    // off with notice 6. Thursday, 1 day off, is reported despite notice 0.
    EXPECT_EQ(AsPairs(store.MemoriCalls(2000, 5, 3, 10)), (Calls{{0, 1}, {1, 0}, {3, 3}, {4, 5}}));
}

TEST(PimAnniversary, DailyByTheMinute) {
    PimStore store;
    store.AppendSchedule(Schedule(503, 0, 0, "", "yearly first", PIM_REPEAT_YEARLY, 7));
    store.AppendSchedule(Schedule(0, 0, 800, "", "walk", PIM_REPEAT_DAILY, 15));
    store.AppendSchedule(Schedule(0, 0, 10, "", "after midnight", PIM_REPEAT_DAILY, 15));
    // 465 is minute 7:45, exactly 15 before the 8:00 walk, which is stored as 800. The yearly
    // schedule takes ordinal 0, so the walk is 1.
    EXPECT_EQ(AsPairs(store.MemoriCallsAtMinute(465, 10)), (Calls{{1, 15}}));
    // 470 falls between the notice minute and the start, and only those exact two minutes report.
    EXPECT_TRUE(store.MemoriCallsAtMinute(470, 10).empty());
    EXPECT_EQ(AsPairs(store.MemoriCallsAtMinute(480, 10)), (Calls{{1, 0}}));
    // 1435 (23:55) is 15 minutes before 0:10 of the next day.
    EXPECT_EQ(AsPairs(store.MemoriCallsAtMinute(1435, 10)), (Calls{{2, 15}}));
    EXPECT_EQ(AsPairs(store.MemoriCallsAtMinute(10, 10)), (Calls{{2, 0}}));
    // Daily ones are not announced by date.
    EXPECT_EQ(AsPairs(store.MemoriCalls(2000, 5, 3, 10)), (Calls{{0, 0}}));
}

// Slot 0 is a plain schedule and slot 1 is deleted. Ordinals 0 and 1 therefore map to slots 2 and
// 3, and any ordinal out of range gives -1.
TEST(PimAnniversary, OrdinalsSkipEmptySlotsAndPlainSchedulesAndCapacityHolds) {
    PimStore store;
    store.AppendSchedule(Schedule(PackDate(2000, 5, 3), 0, 900, "", "plain"));
    const int gone = store.AppendSchedule(Schedule(503, 0, 0, "", "deleted", PIM_REPEAT_YEARLY, 0));
    store.AppendSchedule(Schedule(503, 0, 0, "", "a", PIM_REPEAT_YEARLY, 0));
    store.AppendSchedule(Schedule(503, 0, 0, "", "b", PIM_REPEAT_YEARLY, 0));
    store.DeleteSchedule(gone);
    EXPECT_EQ(store.MemoriCount(), 2);
    EXPECT_EQ(store.MemoriSlot(0), 2);
    EXPECT_EQ(store.MemoriSlot(1), 3);
    EXPECT_EQ(store.MemoriSlot(2), -1);
    EXPECT_EQ(store.MemoriSlot(-1), -1);
    // Both anniversaries are due, and capacity 1 keeps the first while capacity 0 keeps none.
    EXPECT_EQ(AsPairs(store.MemoriCalls(2000, 5, 3, 1)), (Calls{{0, 0}}));
    EXPECT_TRUE(store.MemoriCalls(2000, 5, 3, 0).empty());
}

// A duplicate is accepted (true) without growing the list. Once twelve names are held, a new name
// is refused, and so is an empty one.
TEST(PimCategories, AddReplacesDuplicatesAndStopsAtTwelve) {
    PimStore store;
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(store.AddCategory("c" + std::to_string(i)));
    EXPECT_TRUE(store.AddCategory("c3"));
    EXPECT_FALSE(store.AddCategory("c12"));
    EXPECT_FALSE(store.AddCategory(""));
    EXPECT_EQ(store.Categories().size(), 12u);
}

TEST(PimCategories, RenamingOneCategoryMovesItsSchedules) {
    PimStore store;
    for (const char *c : {"A", "B", "C"}) store.AddCategory(c);
    store.AppendSchedule(Schedule(PackDate(2000, 1, 1), 0, 0, "C", "one"));
    store.AppendSchedule(Schedule(PackDate(2000, 1, 1), 0, 0, "B", "two"));
    // Same length with exactly one position changed (C to D) counts as a rename. Schedules filed
    // under C move to D, and B's stay.
    EXPECT_TRUE(store.SetCategories({"A", "D", "B"}));
    EXPECT_EQ(FieldText(store.Schedule(0)->category), "D");
    EXPECT_EQ(FieldText(store.Schedule(1)->category), "B");
    EXPECT_EQ(store.Categories(), (std::vector<std::string>{"A", "D", "B"}));
    // Two names changed at once: no renaming, just the new list.
    EXPECT_FALSE(store.SetCategories({"A", "E", "F"}));
    EXPECT_EQ(FieldText(store.Schedule(0)->category), "D");
    // A list of another length: no renaming either; at most 12 names, no
    // duplicates and no empty names are kept.
    std::vector<std::string> many = {"A", "A", ""};
    for (int i = 0; i < 14; ++i) many.push_back("n" + std::to_string(i));
    EXPECT_FALSE(store.SetCategories(many));
    EXPECT_EQ(store.Categories().size(), 12u);
    EXPECT_EQ(store.Categories()[0], "A");
    EXPECT_EQ(store.Categories()[1], "n0");
}

// An empty list compares against DefaultCategories. Changing entry 2 moves schedules filed under
// that default's old name.
TEST(PimCategories, RenamingAgainstTheDefaults) {
    PimStore store;  // empty list: the defaults stand in for it
    store.AppendSchedule(Schedule(PackDate(2000, 1, 1), 0, 0, B("遊戲"), "game night"));
    std::vector<std::string> names = DefaultCategories();
    names[2] = B("遊玩");
    EXPECT_TRUE(store.SetCategories(names));
    EXPECT_EQ(FieldText(store.Schedule(0)->category), B("遊玩"));
}

// InsertCard returns the sorted position and writes the new id into the card. Ids 0, 1, 2 are
// given in insertion order. Cards sort by reading first, so "chen er" comes before "chen yi", and
// both come before "zhang".
TEST(PimCards, OrderIdsAndCapacity) {
    PimStore store;
    PimAddressCard c = Card("Zhang", "San", "zhang", "san");
    EXPECT_EQ(store.InsertCard(&c), 0);
    EXPECT_EQ(c.id, 0);
    c = Card("Chen", "Yi", "chen", "yi");
    EXPECT_EQ(store.InsertCard(&c), 0);  // sorted before zhang
    EXPECT_EQ(c.id, 1);
    c = Card("Chen", "Er", "chen", "er");
    EXPECT_EQ(store.InsertCard(&c), 0);
    EXPECT_EQ(c.id, 2);
    // Same readings: the surname and given name decide.
    c = Card("Chen", "A", "chen", "er");
    EXPECT_EQ(store.InsertCard(&c), 0);

    // After a deletion the count equals an id still in use; the new id is
    // fresh and the deleted one is not given again.
    EXPECT_TRUE(store.DeleteCard(1));
    EXPECT_FALSE(store.DeleteCard(1));
    c = Card("Lin", "", "lin");
    store.InsertCard(&c);
    std::set<int> ids;
    for (int i = 0; i < store.CardCount(); ++i) ids.insert(store.Card(i).id);
    EXPECT_EQ(ids.size(), static_cast<size_t>(store.CardCount()));
    EXPECT_EQ(ids.count(1), 0u);

    // An empty card is refused; so is the 1001st.
    PimAddressCard empty{};
    EXPECT_EQ(store.InsertCard(&empty), -1);
    // Fills to kCardCapacity, so the next insert shows the limit rather than a failure on a
    // duplicate name.
    while (store.CardCount() < kCardCapacity) {
        c = Card("n", std::to_string(store.CardCount()));
        ASSERT_GE(store.InsertCard(&c), 0);
    }
    c = Card("one", "too many");
    EXPECT_EQ(store.InsertCard(&c), -1);
}

// WomanCount counts cards whose sex field holds 女.
TEST(PimCards, ReplaceResortsAndWomanCount) {
    PimStore store;
    PimAddressCard a = Card("A", "", "a"), b = Card("B", "", "b");
    CopyField(a.sex, B("女"));
    store.InsertCard(&a);
    store.InsertCard(&b);
    EXPECT_EQ(store.WomanCount(), 1);
    PimAddressCard moved = a;
    CopyField(moved.surname_reading, "c");
    // ReplaceCard finds the card by id and re-sorts it. Its reading "c" now sorts after "b", so it
    // lands at position 1, and an unknown id gives -1.
    EXPECT_EQ(store.ReplaceCard(moved), 1);
    EXPECT_EQ(store.Card(1).id, a.id);
    moved.id = 99;
    EXPECT_EQ(store.ReplaceCard(moved), -1);
}

TEST(PimCards, Search) {
    PimStore store;
    // The card is stored with a full-width reading. Yet both ASCII "AB" and full-width "ＡＢ" find
    // it, while lower-case "ab" does not.
    PimAddressCard c = Card(B("王"), B("小明"), B("ＡＢ１"), "");  // stored as read from a file: not normalised
    CopyField(c.phone, "02-2345");
    CopyField(c.company, B("乙公司"));
    store.InsertCard(&c);
    c = Card("Lee", "Amy", "lee", "amy");
    CopyField(c.email, "amy@example.org");
    store.InsertCard(&c);
    auto names = [](const std::vector<PimAddressCard> &found) {
        std::vector<std::string> out;
        for (const auto &f : found) out.emplace_back(FieldText(f.surname));
        return out;
    };
    EXPECT_EQ(names(store.SearchCards("AB", 10)), (std::vector<std::string>{B("王")}));
    EXPECT_TRUE(store.SearchCards("ab", 10).empty());  // case counts
    EXPECT_EQ(names(store.SearchCards(B("ＡＢ"), 10)), (std::vector<std::string>{B("王")}));
    // Matches run across surname and given name joined: 王小 spans both. Likewise "leeamy" spans the
    // two readings.
    EXPECT_EQ(names(store.SearchCards(B("王小"), 10)), (std::vector<std::string>{B("王")}));
    EXPECT_EQ(names(store.SearchCards("2345", 10)), (std::vector<std::string>{B("王")}));
    EXPECT_EQ(names(store.SearchCards("example", 10)), (std::vector<std::string>{"Lee"}));
    EXPECT_EQ(names(store.SearchCards("leeamy", 10)), (std::vector<std::string>{"Lee"}));
    // "A" (0x41) is the trail byte of 乙; it must not match inside it.
    PimStore only_company;
    c = Card("X", "");
    CopyField(c.company, B("乙"));
    only_company.InsertCard(&c);
    // Matching goes by whole characters, not raw bytes.
    EXPECT_TRUE(only_company.SearchCards("A", 10).empty());
    // An empty query matches every card, and capacity 1 keeps one.
    EXPECT_EQ(store.SearchCards("", 1).size(), 1u);
}

TEST(PimSlots, SchedulesAndToDosNeverReuseSlots) {
    PimStore store;
    // Each append returns its slot, 0 up to kScheduleSlots-1 in order.
    for (int i = 0; i < kScheduleSlots; ++i) ASSERT_EQ(store.AppendSchedule(Schedule(20000101, 0, 0, "", "x")), i);
    EXPECT_TRUE(store.DeleteSchedule(5));
    EXPECT_FALSE(store.DeleteSchedule(5));
    // The freed slot 5 is not handed out again, so a full store stays full after a deletion.
    EXPECT_EQ(store.AppendSchedule(Schedule(20000101, 0, 0, "", "x")), -1);
    EXPECT_EQ(store.Schedule(5), nullptr);
    // Replace needs an occupied slot inside 0..kScheduleSlots-1.
    EXPECT_FALSE(store.ReplaceSchedule(5, Schedule(20000101, 0, 0, "", "y")));
    EXPECT_FALSE(store.ReplaceSchedule(kScheduleSlots, Schedule(20000101, 0, 0, "", "y")));
    EXPECT_FALSE(store.ReplaceSchedule(-1, Schedule(20000101, 0, 0, "", "y")));

    PimToDoRecord t{};
    for (int i = 0; i < kToDoSlots; ++i) ASSERT_EQ(store.AppendToDo(t), i);
    EXPECT_EQ(store.AppendToDo(t), -1);
    EXPECT_TRUE(store.DeleteToDo(0));
    // Slot 0 was deleted, so finishing it fails, while slot 1 gets finished set to 1.
    EXPECT_FALSE(store.FinishToDo(0));
    EXPECT_TRUE(store.FinishToDo(1));
    EXPECT_EQ(store.ToDo(1)->finished, 1);
}

TEST(PimLauncher, LimitsNamesAndMoves) {
    PimStore store;
    for (int i = 0; i < kLaunchCapacity; ++i)
        ASSERT_TRUE(store.AppendLaunch(LaunchItem("e" + std::to_string(i), "/bin/e")));
    EXPECT_FALSE(store.AppendLaunch(LaunchItem("16th", "/bin/e")));
    EXPECT_EQ(store.LaunchCount(), kLaunchCapacity);
    // Entries 0 and 2 trade places: e2 goes to 0 and e0 to 2, and e1 stays where it was.
    EXPECT_TRUE(store.MoveLaunch(0, 2));
    EXPECT_EQ(FieldText(store.Launch(0).name), "e2");
    EXPECT_EQ(FieldText(store.Launch(2).name), "e0");
    EXPECT_FALSE(store.MoveLaunch(0, kLaunchCapacity));
    EXPECT_FALSE(store.MoveLaunch(-1, 0));
    EXPECT_TRUE(store.DeleteLaunch(0));
    EXPECT_FALSE(store.DeleteLaunch(store.LaunchCount()));

    PimStore named;
    // A path is required, and an empty name is taken from it.
    EXPECT_FALSE(named.AppendLaunch(LaunchItem("no path", "")));
    EXPECT_TRUE(named.AppendLaunch(LaunchItem("", "/home/me/Report.final.odt")));
    // The name is the last path part with only its final extension removed, so "Report.final.odt"
    // gives "Report.final". Backslash paths split the same way.
    EXPECT_EQ(FieldText(named.Launch(0).name), "Report.final");
    EXPECT_TRUE(named.ReplaceLaunch(0, LaunchItem("", "C:\\WINDOWS\\NOTEPAD.EXE", 1)));
    EXPECT_EQ(FieldText(named.Launch(0).name), "NOTEPAD");
    EXPECT_FALSE(named.ReplaceLaunch(0, LaunchItem("x", "")));
    // A leading dot is not taken as an extension. A path ending in '/' has no last part, so the
    // whole path stands as the name.
    EXPECT_EQ(LaunchNameFromPath("/home/me/.bashrc"), ".bashrc");
    EXPECT_EQ(LaunchNameFromPath("/home/me/"), "/home/me/");
}

}  // namespace
}  // namespace pemi::pim
