// The library's dialogs without widgets: what they are filled with, what
// they check on confirmation, in which order, and the records they make.
#include <gtest/gtest.h>

#include "pim_date.h"
#include "pim_forms.h"
#include "pim_test_util.h"

namespace pemi::pim {
namespace {

using test::B;

// Builds a schedule form with a date, an optional typed hour and minute, a fixed category and the
// text "t", leaving the term box untouched. Each table case can then differ only in the fields it
// names.
ScheduleForm Timed(int y, int m, int d, TypedNumber h, TypedNumber mi) {
    ScheduleForm f;
    f.year = y;
    f.month = m;
    f.day = d;
    f.hour = h;
    f.minute = mi;
    f.category = B("工作");
    f.text = "t";
    return f;
}

// Starts from a 0:00 timed form, checks the term box and adds a typed end date. The hour is set to
// 99, which would fail the time check. The term cases that are accepted therefore show that hour
// and minute are skipped once the box is checked.
ScheduleForm Term(int y, int m, int d, TypedNumber ey, TypedNumber em, TypedNumber ed) {
    ScheduleForm f = Timed(y, m, d, 0, 0);
    f.term = true;
    f.end_year = ey;
    f.end_month = em;
    f.end_day = ed;
    f.hour = 99;  // not looked at with the term box checked
    return f;
}

// Only plain digit strings parse, and leading zeros drop ("007" gives 7). Empty text, a letter, a
// minus sign and the ten-digit "1234567890" all give nullopt, even though that last value fits in
// 32 bits.
TEST(PimForms, TypedNumbers) {
    EXPECT_EQ(ParseTypedNumber("2027"), 2027);
    EXPECT_EQ(ParseTypedNumber("007"), 7);
    EXPECT_EQ(ParseTypedNumber(""), std::nullopt);
    EXPECT_EQ(ParseTypedNumber("2a"), std::nullopt);
    EXPECT_EQ(ParseTypedNumber("-1"), std::nullopt);
    EXPECT_EQ(ParseTypedNumber("1234567890"), std::nullopt);
}

// The table pins both the message and the box to focus. The start date is checked before the time
// ("date before time" has hour 25 yet reports the date) and before the end date ("start checked
// first"). Within a bad date, the first bad part is named: year 0 gives kYear, month 13 gives
// kMonth, and 30 February gives kDay, even in the leap year 2000.
TEST(PimForms, ScheduleChecksInOrderWithTheFieldToFocus) {
    struct Case {
        const char *what;
        ScheduleForm form;
        const char *message;  // nullptr: accepted
        // kNone also appears for a refusal, "end before start", where no single box holds the
        // wrong value.
        FormField field;
    } cases[] = {
        {"a plain schedule", Timed(2027, 2, 28, 9, 5), nullptr, FormField::kNone},
        {"no time of day", Timed(2027, 2, 28, std::nullopt, std::nullopt), nullptr, FormField::kNone},
        {"30 February", Timed(2027, 2, 30, 9, 5), "請設定日期", FormField::kDay},
        {"2000/2/30", Timed(2000, 2, 30, 9, 5), "請設定日期", FormField::kDay},
        {"month 13", Timed(2027, 13, 1, 9, 5), "請設定日期", FormField::kMonth},
        {"year 0", Timed(0, 1, 1, 9, 5), "請設定日期", FormField::kYear},
        {"date before time", Timed(2027, 2, 30, 25, 5), "請設定日期", FormField::kDay},
        {"hour 24", Timed(2027, 2, 1, 24, 0), "請設定時間", FormField::kHour},
        {"minute 60", Timed(2027, 2, 1, 23, 60), "請設定時間", FormField::kMinute},
        {"only a minute", Timed(2027, 2, 1, std::nullopt, 30), "請設定時間", FormField::kHour},
        {"a term", Term(2027, 2, 1, 2027, 2, 3), nullptr, FormField::kNone},
        {"a term of one day", Term(2027, 2, 1, 2027, 2, 1), nullptr, FormField::kNone},
        {"end 31 April", Term(2027, 4, 1, 2027, 4, 31), "請設定期限", FormField::kEndDay},
        {"no end year", Term(2027, 4, 1, std::nullopt, 4, 3), "請設定期限", FormField::kEndYear},
        {"end before start", Term(2027, 4, 10, 2027, 4, 9), "設定的期限日期比開始日期早", FormField::kNone},
        {"start checked first", Term(2027, 2, 29, 2027, 13, 1), "請設定日期", FormField::kDay},
    };
    for (const Case &c : cases) {
        const std::optional<FormError> e = CheckScheduleForm(c.form);
        if (!c.message) {
            EXPECT_FALSE(e) << c.what;
            continue;
        }
        // ASSERT rather than EXPECT, because the next two lines dereference e.
        ASSERT_TRUE(e) << c.what;
        EXPECT_EQ(e->message, B(c.message)) << c.what;
        EXPECT_EQ(e->field, c.field) << c.what;
    }
}

// Dates pack as yyyymmdd (2027/2/5 gives 20270205), and time packs as hour*100+minute (9:05 gives
// 905). A single-day schedule has end 0 and repeat 0, a blank time gives -1, and a term gives time
// -1 whatever its hour box holds.
TEST(PimForms, ScheduleRecordsAndFilling) {
    PimScheduleRecord r = ScheduleFromForm(Timed(2027, 2, 5, 9, 5));
    EXPECT_EQ((std::tuple{r.start, r.end, r.time, r.repeat}), (std::tuple{20270205, 0, 905, 0}));
    r = ScheduleFromForm(Timed(2027, 2, 5, std::nullopt, std::nullopt));
    EXPECT_EQ(r.time, -1);
    r = ScheduleFromForm(Term(2027, 2, 5, 2027, 2, 9));
    EXPECT_EQ((std::tuple{r.start, r.end, r.time}), (std::tuple{20270205, 20270209, -1}));

    // A new schedule: the calendar's date, start and end, the next full hour.
    ScheduleForm f = NewScheduleForm({2027, 2, 5}, 10);
    // The calendar hour 10 yields hour 11 and minute 0. The end day is copied from the start day
    // (5) even though the term box is left unchecked.
    EXPECT_EQ((std::tuple{*f.year, *f.month, *f.day, *f.end_day, *f.hour, *f.minute}),
              (std::tuple{2027, 2, 5, 5, 11, 0}));
    EXPECT_FALSE(f.term);
    // An edited timed schedule keeps its time; one without a time shows none.
    f = ScheduleFormFor(test::Schedule(20270205, 0, 905, B("工作"), "x"));
    // The stored time 905 splits back into hour 9 and minute 5.
    EXPECT_EQ((std::tuple{*f.hour, *f.minute, f.term, f.category}), (std::tuple{9, 5, false, B("工作")}));
    f = ScheduleFormFor(test::Schedule(20270205, 0, -1, "", "x"));
    EXPECT_FALSE(f.hour);
    EXPECT_FALSE(f.minute);
    // Round trip: time -1 becomes two blank boxes, and those make -1 again.
    EXPECT_EQ(ScheduleFromForm(f).time, -1);
    // A term fills both dates, hour and minute 0, the box checked.
    f = ScheduleFormFor(test::Schedule(20270205, 20270210, -1, "", "x"));
    // The term 20270205–20270210 fills end day 10. Its time -1 shows as 0 and 0 here, unlike the
    // blank boxes of the untimed single day above.
    EXPECT_EQ((std::tuple{f.term, *f.end_day, *f.hour, *f.minute}), (std::tuple{true, 10, 0, 0}));
}

// With no base record (nullptr), the made to-do gets the calendar's date as due (20270205), spare
// 0 and notice 1. Its finished stays 0 even though the form's box is checked.
TEST(PimForms, ToDoChecksAndRecords) {
    ToDoForm f = NewToDoForm({2027, 2, 5});
    f.text = "x";
    f.finished = true;
    EXPECT_FALSE(CheckToDoForm(f));
    PimToDoRecord made = ToDoFromForm(f, nullptr);
    EXPECT_EQ((std::tuple{made.due, made.finished, made.spare, made.notice}), (std::tuple{20270205, 0, 0, 1}));
    // The to-do date check uses the same message and the same field order as the schedule's start
    // date.
    for (auto [y, m, d, field] : {std::tuple{2027, 2, 30, FormField::kDay}, std::tuple{2027, 13, 1, FormField::kMonth},
                                  std::tuple{0, 1, 1, FormField::kYear}}) {
        f.year = y;
        f.month = m;
        f.day = d;
        const auto e = CheckToDoForm(f);
        ASSERT_TRUE(e) << y << "/" << m << "/" << d;
        EXPECT_EQ(e->message, B("請設定日期"));
        EXPECT_EQ(e->field, field);
    }
    // Editing keeps the slot and the spare value; the notice stays in 1..100.
    PimToDoRecord base{};
    base.slot = 7;
    base.spare = 42;
    base.notice = 0;
    // A stored notice of 0 is raised to 1 when the form is filled.
    f = ToDoFormFor(base);
    EXPECT_EQ(f.notice, 1);
    f.year = 2027;
    f.month = 3;
    f.day = 1;
    // 500 is brought down to the upper end of the range, 100.
    f.notice = 500;
    f.finished = true;
    // With a base record the result starts from it, so slot 7 and spare 42 survive. Here the
    // checked finished box does come through as 1.
    made = ToDoFromForm(f, &base);
    EXPECT_EQ((std::tuple{made.slot, made.spare, made.notice, made.finished}), (std::tuple{7, 42, 100, 1}));
}

// today is packed yyyymmdd. A birthday must be all blank, stored as "", or a whole valid date from
// 1900/1/1 through today inclusive. It is stored as y/m/d without leading zeros. One blank part,
// as in 1990/?/3, is refused.
TEST(PimForms, BirthdayChecks) {
    const int32_t today = 20261214;
    struct Case {
        TypedNumber y, m, d;
        bool ok;
        const char *stored;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, true, ""},
        {1990, 5, 3, true, "1990/5/3"},
        {1900, 1, 1, true, "1900/1/1"},  // kept, not dropped
        {2026, 12, 14, true, "2026/12/14"},
        {2100, 1, 1, false, nullptr},     // after today
        {2026, 12, 15, false, nullptr},
        {1950, 2, 29, false, nullptr},    // February 1950 has 28 days
        {1899, 12, 31, false, nullptr},
        {1990, std::nullopt, 3, false, nullptr},
    };
    for (const Case &c : cases) {
        CardForm f;
        f.surname = "x";
        f.birth_year = c.y;
        f.birth_month = c.m;
        f.birth_day = c.d;
        const auto e = CheckCardForm(f, today);
        // value_or(-1) prints -1 for a blank box, so the failing case can be read from the output.
        EXPECT_EQ(!e, c.ok) << c.y.value_or(-1) << "/" << c.m.value_or(-1) << "/" << c.d.value_or(-1);
        if (e) {
            EXPECT_EQ(e->message, B("請正確輸入日期"));
        } else {
            // An empty card is the base, so only the birthday the form wrote is compared.
            EXPECT_EQ(FieldText(CardFromForm(f, PimAddressCard{}).birthday), c.stored);
        }
    }
}

// CardFromForm starts from the card it is given. Fields the form does not show (id, mobile, spare)
// come through unchanged, and a blank sex keeps the card's own value. The stored birthday text
// "1990/5/3" is split into three numbers for the form. The full-width reading "ＡＢ１" is stored as
// ASCII "AB1".
TEST(PimForms, CardFromTheDialogKeepsWhatTheDialogDoesNotHold) {
    PimAddressCard card = test::Card(B("王"), B("小明"));
    card.id = 9;
    CopyField(card.mobile, "0912-345678");
    CopyField(card.spare, "kept");
    CopyField(card.sex, B("男"));
    CopyField(card.birthday, "1990/5/3");
    CardForm f = CardFormFor(card);
    EXPECT_EQ((std::tuple{*f.birth_year, *f.birth_month, *f.birth_day}), (std::tuple{1990, 5, 3}));
    f.phone = "02-1234";
    f.sex.clear();  // neither button chosen: the card keeps its sex
    f.surname_reading = B("ＡＢ１");
    const PimAddressCard made = CardFromForm(f, card);
    EXPECT_EQ(made.id, 9);
    EXPECT_EQ(FieldText(made.mobile), "0912-345678");
    EXPECT_EQ(FieldText(made.spare), "kept");
    EXPECT_EQ(FieldText(made.sex), B("男"));
    EXPECT_EQ(FieldText(made.phone), "02-1234");
    EXPECT_EQ(FieldText(made.surname_reading), "AB1");
    // The filled form counts as named, and a default-constructed one does not.
    EXPECT_TRUE(CardFormNamed(f));
    EXPECT_FALSE(CardFormNamed(CardForm{}));
}

// Only the last path part is kept, after either a '/' or a '\\' separator, so both POSIX and
// Windows paths work.
TEST(PimForms, HerWords) {
    EXPECT_EQ(MissingFileWords("/home/u/doc/note.txt"), B("找不到這個檔案：note.txt"));
    EXPECT_EQ(MissingFileWords("C:\\WINDOWS\\NOTEPAD.EXE"), B("找不到這個檔案：NOTEPAD.EXE"));
    // A backslash as a trail byte (許 is 0xB3 0x5C) does not end a folder.
    EXPECT_EQ(MissingFileWords(B("/tmp/許.txt")), B("找不到這個檔案：許.txt"));
}

}  // namespace
}  // namespace pemi::pim
