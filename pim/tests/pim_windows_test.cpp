// The four PIM windows and the library's dialogs used as a user uses them:
// clicks, double clicks and keys on the panes' controls, the dialogs filled
// in and confirmed, and what reaches the host and the data file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "PemiPim.h"
#include "pemi/clock.h"
#include "pemi/qt_bridge.h"
#include "pim_address.h"
#include "pim_bitmaps.h"
#include "pim_calendar.h"
#include "pim_file.h"
#include "pim_launcher.h"
#include "pim_library.h"
#include "pim_panel.h"
#include "pim_storage.h"
#include "pim_test_util.h"
#include "pim_todo.h"

namespace pemi::pim {
namespace {

using test::B;
using test::ClickAt;
using test::ClickLine;
using test::Control;
using test::Key;
using test::Notice;
using test::OnNextDialog;
using test::Texts;

// Fixture shared by every test: each starts from empty data, a fixed clock and an open PIM on the
// host's window. It undoes all of this afterwards, so no test sees another's cards, lists or
// launch opener.
class PimWindows : public ::testing::Test {
protected:
    // The data is wiped before the PIM opens, so it loads an empty file. The ASSERT stops a test
    // whose PIM failed to open before any step touches a null panel.
    void SetUp() override {
        test::ResetData();
        SetClock(2026, 12, 14, 10, 0);  // a Monday
        // The host's idea of today comes from the same date as the clock. Otherwise checks that
        // depend on "today", such as the to-do colours and default dates, would disagree.
        host_.today = PimDaysCount(2026, 12, 14);
        ASSERT_EQ(OpenPim(&host_.window, 19, 100, pemi::kWmPemiRequest), 1);
    }
    // ClosePim runs first so the panel is gone before the launch opener is cleared. Pending events
    // are pumped so deferred deletions finish before the clock and data are reset.
    void TearDown() override {
        ClosePim();
        PimLibrary::SetLaunchOpener({});
        pemi::PumpPending();
        ResetClock();
        test::ResetData();
    }
    PimPanel *Panel() { return PimLibrary::Current()->Panel(); }
    // The notices that reach the host from now on, 977 left out.
    void Clear() {
        // Pumping before clearing delivers anything queued by earlier steps now. Those notices are
        // dropped instead of showing up in the next Seen().
        pemi::PumpPending();
        host_.notices.clear();
        host_.said.clear();
    }
    std::vector<Notice> Seen() {
        // Notices may be posted rather than sent, so the queue is drained before the host's record
        // is read.
        pemi::PumpPending();
        return host_.Seen();
    }
    // True if any notice matches both code and arg. With the default arg of 0, Told(code) ignores
    // notices of that code that carry another argument.
    bool Told(int code, intptr_t arg = 0) {
        for (const Notice &n : Seen())
            if (n.code == code && n.arg == arg) return true;
        return false;
    }
    // Loads a fresh store from the data file, so a check sees only what was committed to disk, not
    // the library's in-memory store.
    PimStore OnDisk() {
        PimStore store;
        PimDataFile(pemi::DataHome()).Load(store);
        return store;
    }
    static QAbstractButton *Button(QWidget *w, int id) { return Control<QAbstractButton>(w, id); }
    // Line edits are cleared and then inserted into, then textEdited is emitted by hand so
    // handlers wired to that signal run as for typing. Plain text edits are simply set. An id
    // matching neither control type is ignored.
    static void Type(QWidget *dialog, int id, const QString &text) {
        if (auto *e = Control<QLineEdit>(dialog, id)) {
            e->setFocus();
            e->clear();
            e->insert(text);  // as typed: the guards and the edit's signals see it
            emit e->textEdited(e->text());
        } else if (auto *t = Control<QPlainTextEdit>(dialog, id)) {
            t->setFocus();
            t->setPlainText(text);
        }
    }
    // Expects a QLineEdit at this id; there is no null check.
    static QString Text(QWidget *dialog, int id) { return Control<QLineEdit>(dialog, id)->text(); }

    test::Host host_;
};

// ---- the calendar --------------------------------------------------------------------------

TEST_F(PimWindows, NewScheduleFromTheDialogChecksTheDateFirst) {
    // Mode 1 shows the day pane that the New button below belongs to.
    ShowPimCalendar(1, 2027, 2, 1);
    Clear();
    std::vector<std::string> focus_after_refusal;
    OnNextDialog([&](QDialog *d) {
        EXPECT_EQ(d->property("pemiDialog").toInt(), 133);
        EXPECT_EQ(Text(d, 1000), "2027");  // the calendar's date, the next full hour
        // With the clock at 10:00, the next full hour gives 11 here.
        EXPECT_EQ(Text(d, 1003), "11");
        EXPECT_EQ(Control<QComboBox>(d, 1065)->currentText(), ToQString(B("工作")));
        auto *confirm = Control<QPushButton>(d, 1);
        Type(d, 1005, QString());
        EXPECT_FALSE(confirm->isEnabled());  // no text yet
        Type(d, 1005, QString::fromUtf8("買東西"));
        // 2027 has no 30 February, so the first confirm must be refused and focus must land on the
        // day control.
        Type(d, 1002, "30");
        confirm->click();
        ASSERT_TRUE(d->isVisible());  // refused, the dialog stays
        EXPECT_EQ(ControlId(d->focusWidget()), 1002);
        // The day is now valid but hour 25 is not, so the second refusal moves focus to the hour
        // control instead.
        Type(d, 1002, "28");
        Type(d, 1003, "25");
        confirm->click();
        EXPECT_EQ(ControlId(d->focusWidget()), 1003);
        Type(d, 1003, "9");
        Type(d, 1004, "5");
        // 9:05 on 28 February is accepted, which closes the dialog and stores the schedule.
        confirm->click();
    });
    // The click opens the dialog, and the handler armed above runs inside it. Every assertion
    // after this line sees the state after the dialog closed.
    Button(Panel()->day, kNewButton)->click();
    // One message per refusal, in the order the refusals happened: the date first, then the time.
    EXPECT_EQ(host_.said, (std::vector<std::string>{B("請設定日期"), B("請設定時間")}));
    EXPECT_TRUE(Told(PIM_NOTICE_ASK_COMMAND));
    EXPECT_EQ(OnDisk().ScheduleSlotsUsed(), 1);
    // Reopening on the stored date shows the line as zero-padded hour:minute, a tab, then
    // category:text.
    ShowPimCalendar(1, 2027, 2, 28);
    EXPECT_EQ(Texts(Panel()->day->TimedList()), (std::vector<std::string>{B("09:05\t工作:買東西")}));
}

TEST_F(PimWindows, TheHostTakesOverCommandsWhenItSaysSo) {
    ASSERT_EQ(AppendPimSchedule(2027, 2, 5, 9, 5, "", "kept"), 1);
    ShowPimCalendar(1, 2027, 2, 5);
    // Picks the only line first, so Delete and the double click below have something to act on.
    ClickLine(Panel()->day->TimedList(), 0);
    host_.take_over = 1;
    Clear();
    Button(Panel()->day, kNewButton)->click();
    Key(Panel()->day->TimedList(), Qt::Key_Delete);
    ClickLine(Panel()->day->TimedList(), 0, true);
    // Each of the three commands is asked about, and because the host takes over, each is handed
    // to it as a run request with its action. All three asks arrive before the three runs.
    EXPECT_EQ(Seen(), (std::vector<Notice>{{PIM_NOTICE_ASK_COMMAND, 0},
                                           {PIM_NOTICE_ASK_COMMAND, 0},
                                           {PIM_NOTICE_ASK_COMMAND, 0},
                                           {PIM_NOTICE_RUN_COMMAND, PIM_ACTION_NEW_SCHEDULE},
                                           {PIM_NOTICE_RUN_COMMAND, PIM_ACTION_DELETE_SCHEDULE},
                                           {PIM_NOTICE_RUN_COMMAND, PIM_ACTION_EDIT_SCHEDULE}}));
    // The host took the delete, so the schedule must still be in the library's store.
    EXPECT_TRUE(PimLibrary::Current()->Store().Schedule(0));
    // Without the host, Delete removes the picked line at once.
    host_.take_over = 0;
    Clear();
    Key(Panel()->day->TimedList(), Qt::Key_Delete);
    // Only the ask goes out. The library then runs the delete itself, removing both the line and
    // the slot on disk.
    EXPECT_EQ(Seen(), (std::vector<Notice>{{PIM_NOTICE_ASK_COMMAND, 0}}));
    EXPECT_EQ(Panel()->day->TimedList()->Count(), 0);
    EXPECT_FALSE(OnDisk().Schedule(0));
    // Nothing picked: delete asks nobody and does nothing.
    Clear();
    // The delete above left nothing picked, so this click must return before asking the host.
    Button(Panel()->day, kDeleteButton)->click();
    EXPECT_TRUE(Seen().empty());
}

TEST_F(PimWindows, EditingATermLineFillsItsDates) {
    // The term runs from 3 to 9 February 2027, so the 5th falls inside it and the line appears in
    // the term list, not the timed list.
    ASSERT_EQ(AppendPimTermSchedule(2027, 2, 3, 2027, 2, 9, B("休閒").c_str(), "trip"), 1);
    ShowPimCalendar(1, 2027, 2, 5);
    PimOwnerList *terms = Panel()->day->TermList();
    ASSERT_EQ(terms->Count(), 1);
    OnNextDialog([&](QDialog *d) {
        // A term schedule opens with this box ticked and its start and end days filled. Control
        // 1003 is greyed out while the box is ticked.
        EXPECT_TRUE(Control<QCheckBox>(d, 1061)->isChecked());
        EXPECT_EQ(Text(d, 1002), "3");
        EXPECT_EQ(Text(d, 1064), "9");
        EXPECT_FALSE(Control<QLineEdit>(d, 1003)->isEnabled());
        Type(d, 1064, "2");  // before the start
        Control<QPushButton>(d, 1)->click();
        EXPECT_TRUE(d->isVisible());
        // 12 is after the start day of 3, so this confirm is accepted and stores the new end.
        Type(d, 1064, "12");
        Control<QPushButton>(d, 1)->click();
    });
    ClickLine(terms, 0, true);
    EXPECT_EQ(host_.said, (std::vector<std::string>{B("設定的期限日期比開始日期早")}));
    PimScheduleInfo found[2];
    // The 11th lies inside 3..12 only if the new end day was stored. One match proves the term was
    // extended rather than copied.
    ASSERT_EQ(SearchPimScheduleDate(2027, 2, 11, found, 2), 1);
    EXPECT_EQ(found[0].end_day, 12);
}

TEST_F(PimWindows, AnniversariesAreNotEditedAsOneOffs) {
    ASSERT_EQ(AppendPimMemori(12, 24, 0, 0, "xmas", PIM_REPEAT_YEARLY, 7), 1);
    bool opened = false;
    OnNextDialog([&](QDialog *d) {
        opened = true;
        d->reject();
    });
    // A yearly anniversary is not an ordinary schedule, so editing it returns 0 without opening
    // any dialog.
    EXPECT_EQ(EditPimSchadule(0), 0);
    // Pumping gives a dialog that might open later the chance to do so before opened is checked.
    pemi::PumpFor(30);
    EXPECT_FALSE(opened);
    PimScheduleInfo m{};
    ASSERT_EQ(GetPimMemori(&m, 0), 1);
    EXPECT_EQ(m.repeat, PIM_REPEAT_YEARLY);
    // The handler is still armed here, which shows the edit above never consumed it.
    EXPECT_EQ(NewPimScadule(), 0);  // a dialog for the waiting poll to cancel
    EXPECT_TRUE(opened);
}

TEST_F(PimWindows, MonthGridByMouseAndKeys) {
    ASSERT_EQ(AppendPimSchedule(2027, 1, 31, 9, 0, "", "end of month"), 1);
    ShowPimCalendar(0, 2027, 1, 31);
    MonthGrid *grid = Panel()->month->Grid();
    Clear();
    // Clicking the centre of day 15's cell picks it and tells the host.
    ClickAt(grid, grid->RevealItem(15).center());
    int y, m, d;
    GetPimCurSel(&y, &m, &d);
    EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{2027, 1, 15}));
    EXPECT_TRUE(Told(PIM_NOTICE_PICKED));
    struct Step {
        int key;
        CalendarDate want;
    } steps[] = {{Qt::Key_Right, {2027, 1, 16}},    {Qt::Key_Down, {2027, 1, 23}}, {Qt::Key_Down, {2027, 1, 30}},
                 {Qt::Key_Right, {2027, 1, 31}},    {Qt::Key_PageDown, {2027, 2, 28}},
                 {Qt::Key_Left, {2027, 2, 27}},     {Qt::Key_PageUp, {2027, 1, 27}}, {Qt::Key_Up, {2027, 1, 20}}};
    for (const Step &s : steps) {
        Clear();
        Key(grid, s.key);
        GetPimCurSel(&y, &m, &d);
        EXPECT_EQ((CalendarDate{y, m, d}), s.want) << s.key;
        EXPECT_TRUE(Told(PIM_NOTICE_PICKED)) << s.key;
        // The month edit follows every move, including the month changes made by PageDown and
        // PageUp.
        EXPECT_EQ(Control<QLineEdit>(Panel()->month, kMonthEdit)->text().toInt(), s.want.month);
    }
    // Return on the grid leaves the month view for the picked day's view.
    Key(grid, Qt::Key_Return);
    EXPECT_EQ(IsPimCalendarMonth(), 0);
    EXPECT_EQ(IsPimCalendar(), 1);
    // Double clicking a day opens its day view.
    ShowPimCalendar(0, 2027, 1, 1);
    // A double click on the 31st opens that day, which holds the schedule added at the start.
    ClickAt(grid, grid->RevealItem(31).center(), true);
    EXPECT_EQ(IsPimCalendarMonth(), 0);
    EXPECT_EQ(Texts(Panel()->day->TimedList()), (std::vector<std::string>{"09:00\tend of month"}));
    // Escape closes the panel like its close button.
    Clear();
    Key(Panel()->day->TimedList(), Qt::Key_Escape);
    EXPECT_TRUE(Panel()->isHidden());
    // The host first hears that no panel is shown, then that the shown state changed.
    EXPECT_EQ(Seen(), (std::vector<Notice>{{PIM_NOTICE_PANEL, PIM_PANEL_NONE}, {PIM_NOTICE_SHOWN, 0}}));
}

TEST_F(PimWindows, DateEditsAndSpinsCarryAndClamp) {
    ShowPimCalendar(1, 2027, 3, 1);
    DayViewPane *day = Panel()->day;
    auto *day_spin = Control<PimNumberSpin>(day, kDaySpin);
    // A click in the left half of the day spin steps down a day. From 1 March 2027 this crosses
    // into February and lands on its last day, the 28th.
    ClickAt(day_spin, {3, 5});  // the left half: down, into February
    int y, m, d;
    GetPimCurSel(&y, &m, &d);
    EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{2027, 2, 28}));
    ClickAt(day_spin, {20, 5});  // up again, into March
    GetPimCurSel(&y, &m, &d);
    EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{2027, 3, 1}));
    // Up and Down in an edit step like its spin.
    auto *month = Control<PimNumberEdit>(day, kMonthEdit);
    // Each Down on the month edit steps back a month, keeping the day: March to February, January,
    // then December 2026.
    Key(month, Qt::Key_Down);
    Key(month, Qt::Key_Down);
    Key(month, Qt::Key_Down);
    GetPimCurSel(&y, &m, &d);
    EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{2026, 12, 1}));
    // Typed numbers: non-digits refused, out of range clamped when left.
    auto *year = Control<PimNumberEdit>(day, kYearEdit);
    year->setFocus();
    year->selectAll();
    // With all the text selected, typing a letter is refused, so the year stays as it was.
    Key(year, 0, "x");
    EXPECT_EQ(year->text(), "2026");
    // 3000 is out of range, and once the edit is left the year is clamped to 2100 in both the
    // selection and the edit.
    year->setText("3000");
    emit year->textEdited(year->text());
    emit year->editingFinished();
    GetPimCurSel(&y, &m, &d);
    EXPECT_EQ(y, 2100);
    EXPECT_EQ(year->text(), "2100");
    auto *day_edit = Control<PimNumberEdit>(day, kDayEdit);
    ShowPimCalendar(1, 2027, 2, 1);
    // 31 is too large for February 2027 and is clamped to 28 straight away, without waiting for
    // the edit to be left.
    day_edit->setText("31");
    emit day_edit->textEdited(day_edit->text());
    GetPimCurSel(&y, &m, &d);
    EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{2027, 2, 28}));  // re-clamped
}

TEST_F(PimWindows, ScheduleSearchOpensTheResultsDay) {
    ASSERT_EQ(AppendPimSchedule(2027, 3, 8, 14, 0, "", B("看電影").c_str()), 1);
    ASSERT_EQ(AppendPimMemori(3, 8, 0, 0, B("電影之夜").c_str(), PIM_REPEAT_YEARLY, 0), 1);
    ShowPimCalendar(0, 2027, 1, 1);
    OnNextDialog([&](QDialog *d) {
        // The search button stays disabled until there is text to search for.
        EXPECT_FALSE(Control<QPushButton>(d, 1056)->isEnabled());
        Type(d, 1005, ToQString(B("電影")));
        Control<QPushButton>(d, 1056)->click();
        auto *results = Control<PimOwnerList>(d, 1054);
        // Only the dated schedule is listed, although the yearly anniversary also contains the
        // searched word. Results read year/month/day, the time, a tab, then the text.
        EXPECT_EQ(Texts(results), (std::vector<std::string>{B("2027/3/8 14:00\t看電影")}));
        // Double clicking a result is meant to close the search and open that day. The checks
        // below confirm the day view, the schedule in slot 0 and the calendar notice.
        ClickLine(results, 0, true);
    });
    Clear();
    Button(Panel()->month, kSearchButton)->click();
    EXPECT_EQ(IsPimCalendarMonth(), 0);
    PimScheduleInfo info{};
    ASSERT_EQ(GetPimCurSchadule(&info), 1);
    EXPECT_EQ(info.slot, 0);
    EXPECT_TRUE(Told(PIM_NOTICE_PANEL, PIM_PANEL_CALENDAR));
}

// ---- the address book -------------------------------------------------------------------

TEST_F(PimWindows, AddressBookPagesByKeysSliderAndNumber) {
    // Five cards. Each name shows as the first line of its card, as a space, a tab, the name and a
    // space.
    const char *names[] = {"A", "B", "C", "D", "E"};
    for (const char *n : names) {
        PimAddressCard c = test::Card(n, "", n, "");
        ASSERT_EQ(AppendPimAddress(&c), 1);
    }
    ShowPimAddress();
    AddressPane *pane = Panel()->address;
    PimOwnerList *view = pane->CardView();
    auto shown = [&] { return view->Lines()[0].text; };
    Key(view, Qt::Key_Home);
    EXPECT_EQ(shown(), " \tA ");
    Key(view, Qt::Key_Right);
    EXPECT_EQ(shown(), " \tB ");
    Key(view, Qt::Key_End);
    EXPECT_EQ(shown(), " \tE ");
    // The thumb's x at the last of five cards; the test of an empty book below checks the value at
    // zero cards.
    EXPECT_EQ(pane->Slider()->ThumbX(), 234);
    Key(view, Qt::Key_Right);  // nothing after the last
    EXPECT_EQ(shown(), " \tE ");
    auto *number = Control<PimNumberEdit>(pane, 1021);
    // Typed card numbers are clamped to the cards there are: 99 shows the last card, 0 the first,
    // and 3 the third.
    for (auto [typed, want] : {std::pair{"99", " \tE "}, std::pair{"0", " \tA "}, std::pair{"3", " \tC "}}) {
        number->setText(typed);
        emit number->textEdited(number->text());
        EXPECT_EQ(shown(), want) << typed;
    }
    // The count label has no space here, while the empty book below shows "/ 0" with one.
    EXPECT_EQ(Control<QLabel>(pane, 1079)->text(), "/5");
    Button(pane, 1085)->click();  // RIGHT
    EXPECT_EQ(shown(), " \tD ");
    // A press 3 pixels from the slider's right end maps to the last position, so E shows again.
    ClickAt(pane->Slider(), {pane->Slider()->width() - 3, 6});
    EXPECT_EQ(shown(), " \tE ");
    // Deleting the last card shows the new last one; down to none.
    for (int left = 4; left >= 0; --left) {
        Key(view, Qt::Key_Delete);
        EXPECT_EQ(GetPimAddressCount(), left);
    }
    EXPECT_EQ(view->Count(), 0);
    EXPECT_EQ(number->text(), "0");
    EXPECT_EQ(Control<QLabel>(pane, 1079)->text(), "/ 0");
    // With no cards, the slider, number and label all show the empty state.
    EXPECT_EQ(pane->Slider()->ThumbX(), 4);
    // Nothing shown: edit and delete ask nobody.
    Clear();
    // Nothing is shown, so both buttons return before asking the host, and Seen() stays empty.
    Button(pane, kEditButton)->click();
    Button(pane, kDeleteButton)->click();
    EXPECT_TRUE(Seen().empty());
}

TEST_F(PimWindows, CardDialogEditKeepsTheFieldsItDoesNotHold) {
    // The mobile number and the spare field are set on the card but not typed in the dialog. The
    // checks at the end prove they survive the edit.
    PimAddressCard c = test::Card(B("王"), B("小明"));
    CopyField(c.mobile, "0912-345678");
    CopyField(c.spare, "sp");
    ASSERT_EQ(AppendPimAddress(&c), 1);
    ShowPimAddress();
    OnNextDialog([&](QDialog *d) {
        EXPECT_EQ(d->property("pemiDialog").toInt(), 134);
        Type(d, 1008, "02-1234");
        Type(d, 1017, ToQString(B("ＡＢ１")));
        // A birthday of 1 January 2100 is after the clock's date, so confirm is refused.
        Type(d, 1000, "2100");
        Type(d, 1001, "1");
        Type(d, 1002, "1");
        Control<QPushButton>(d, 1)->click();  // after today
        EXPECT_TRUE(d->isVisible());
        Type(d, 1000, "1950");
        // 1950 is not a leap year, so 29 February is refused with the same message as before.
        Type(d, 1001, "2");
        Type(d, 1002, "29");
        Control<QPushButton>(d, 1)->click();  // no 29 February in 1950
        EXPECT_TRUE(d->isVisible());
        Type(d, 1002, "28");
        // The company dialog copies back only when confirmed.
        OnNextDialog([&](QDialog *company) {
            EXPECT_EQ(company->property("pemiDialog").toInt(), 144);
            Type(company, 1075, ToQString(B("天天公司")));
            Control<QPushButton>(company, 1)->click();
        });
        // The company dialog is confirmed inside the card dialog. Only then does its text reach
        // the card's company field.
        Control<QPushButton>(d, 1015)->click();
        Control<QPushButton>(d, 1)->click();
    });
    ClickAt(Panel()->address->CardView(), {20, 10}, true);
    EXPECT_EQ(host_.said, (std::vector<std::string>{B("請正確輸入日期"), B("請正確輸入日期")}));
    const PimStore disk = OnDisk();
    ASSERT_EQ(disk.CardCount(), 1);
    const PimAddressCard &got = disk.Card(0);
    EXPECT_EQ(FieldText(got.mobile), "0912-345678");
    EXPECT_EQ(FieldText(got.spare), "sp");
    EXPECT_EQ(FieldText(got.phone), "02-1234");
    // Full-width letters and digits typed in the dialog are stored as their ASCII forms.
    EXPECT_EQ(FieldText(got.surname_reading), "AB1");
    EXPECT_EQ(FieldText(got.birthday), "1950/2/28");
    EXPECT_EQ(FieldText(got.company), B("天天公司"));
}

TEST_F(PimWindows, NewCardNeedsANameAndRefusesTextBig5CannotHold) {
    ShowPimAddress();
    OnNextDialog([&](QDialog *d) {
        auto *ok = Control<QPushButton>(d, 1);
        // Confirm is disabled while no name has been entered.
        EXPECT_FALSE(ok->isEnabled());
        // Text containing a character that Big5 cannot hold is refused as a whole, leaving the
        // edit empty with one message.
        Type(d, 1006, QString::fromUtf8("王🙂"));  // the face cannot be Big5
        EXPECT_EQ(Text(d, 1006), "");
        Type(d, 1006, ToQString(B("王")));
        EXPECT_TRUE(ok->isEnabled());
        // 45 digits exceed the field, so the edit is emptied and a second message is given.
        Type(d, 1008, QString(45, QLatin1Char('1')));  // longer than the phone field
        EXPECT_EQ(Text(d, 1008), "");
        ok->click();
    });
    Button(Panel()->address, kNewButton)->click();
    pemi::PumpPending();
    EXPECT_EQ(host_.said, (std::vector<std::string>{B("這個字我寫不出來耶……換個說法好嗎？"),
                                                    B("太長了，寫不下啦……短一點好嗎？")}));
    EXPECT_EQ(GetPimAddressCount(), 1);
}

// ---- the to-do list ---------------------------------------------------------------------------

TEST_F(PimWindows, ToDoColoursAndTheEditOfTheVeryLinePicked) {
    ASSERT_EQ(AppendPimToDo(2026, 12, 13, 1, "yesterday"), 1);
    ASSERT_EQ(AppendPimToDo(2026, 12, 14, 1, "today"), 1);
    ASSERT_EQ(AppendPimToDo(2026, 12, 15, 1, "same"), 1);
    ASSERT_EQ(AppendPimToDo(2026, 12, 15, 1, "same"), 1);
    ASSERT_EQ(AppendPimToDo(2026, 12, 1, 1, "done"), 1);
    ASSERT_EQ(FinishPimToDo(4), 1);
    ShowPimToDo();
    PimOwnerList *list = Panel()->todo->List();
    std::vector<std::pair<std::string, QRgb>> shown;
    // Alpha is masked off so only the RGB colour is compared.
    for (const auto &l : list->Lines()) shown.push_back({l.text, l.colour.rgb() & 0xFFFFFF});
    // Expected colours: finished items grey, overdue red, due today (the clock's 14 December)
    // blue, and later items black. Both identical entries are listed.
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, QRgb>>{{"2026/12/1\tdone", 0x808080},
                                                                  {"2026/12/13\tyesterday", 0xFF0000},
                                                                  {"2026/12/14\ttoday", 0x0000FF},
                                                                  {"2026/12/15\tsame", 0x000000},
                                                                  {"2026/12/15\tsame", 0x000000}}));
    // The last line is the second of the identical pair and lives in slot 3. Editing it must touch
    // slot 3, not the first match in slot 2.
    ASSERT_EQ(list->Lines()[4].slot, 3);
    OnNextDialog([&](QDialog *d) {
        EXPECT_EQ(d->property("pemiDialog").toInt(), 139);
        // This box is enabled for an existing item, unlike in a new to-do.
        EXPECT_TRUE(Control<QCheckBox>(d, 1050)->isEnabled());
        Type(d, 1005, "second");
        Control<QPushButton>(d, 1)->click();
    });
    ClickLine(list, 4);
    // Return edits the line picked by the click above.
    Key(list, Qt::Key_Return);
    const PimStore disk = OnDisk();
    EXPECT_EQ(FieldText(disk.ToDo(2)->text), "same");
    EXPECT_EQ(FieldText(disk.ToDo(3)->text), "second");
}

TEST_F(PimWindows, ToDoGoneWhileItsDialogIsOpenIsNotStored) {
    ASSERT_EQ(AppendPimToDo(2026, 12, 15, 1, "going"), 1);
    ShowPimToDo();
    OnNextDialog([&](QDialog *d) {
        // The item disappears while its dialog is still open.
        ASSERT_EQ(DeletePimToDo(0), 1);  // the host's reminder, say
        Type(d, 1005, "changed");
        Control<QPushButton>(d, 1)->click();
    });
    ClickLine(Panel()->todo->List(), 0, true);
    // Confirming gives one message and stores nothing. The item must not come back in either the
    // file or the library's store.
    EXPECT_EQ(host_.said.size(), 1u);
    EXPECT_EQ(OnDisk().ToDoSlotsUsed(), 0);
    EXPECT_FALSE(PimLibrary::Current()->Store().ToDo(0));
}

TEST_F(PimWindows, NewToDoIsCheckedAndStartsUnfinished) {
    ShowPimToDo();
    OnNextDialog([&](QDialog *d) {
        // A new to-do starts unfinished, so the box is disabled and the day defaults to today's
        // 14.
        EXPECT_FALSE(Control<QCheckBox>(d, 1050)->isEnabled());
        EXPECT_EQ(Text(d, 1002), "14");  // today
        Type(d, 1005, "new");
        // Month 13 is refused and focus goes to the month control. After that, 30 February is
        // refused and focus goes to the day control.
        Type(d, 1001, "13");
        Control<QPushButton>(d, 1)->click();
        EXPECT_EQ(ControlId(d->focusWidget()), 1001);
        Type(d, 1001, "2");
        Type(d, 1002, "30");
        Control<QPushButton>(d, 1)->click();
        EXPECT_EQ(ControlId(d->focusWidget()), 1002);
        Type(d, 1002, "3");
        Type(d, 1021, "7");
        Control<QPushButton>(d, 1)->click();
    });
    // Insert on the list opens the new to-do dialog.
    Key(Panel()->todo->List(), Qt::Key_Insert);
    EXPECT_EQ(host_.said, (std::vector<std::string>{B("請設定日期"), B("請設定日期")}));
    PimToDoInfo list[2];
    ASSERT_EQ(GetPimToDoList(0, 0, 0, list, 2), 1);
    // The stored item is due 3 February with the number 7 typed into control 1021, and is not
    // finished.
    EXPECT_EQ((std::tuple{list[0].due_month, list[0].due_day, list[0].notice, list[0].finished}),
              (std::tuple{2, 3, 7, 0}));
}

// ---- the launcher -----------------------------------------------------------------------------

TEST_F(PimWindows, LauncherIconsAndAPathThatIsGone) {
    const std::string folder = pemi::DataHome();
    const std::string file = folder + "/note.txt";
    // A real empty file is created, so the first entry points to something that exists.
    FILE *f = std::fopen(file.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    for (const PimLaunchItem &item : {test::LaunchItem("file", file), test::LaunchItem("folder", folder, 1),
                                      test::LaunchItem("gone", folder + "/gone.txt")})
        ASSERT_EQ(AppendPimLaunchar(&item), 1);
    ShowPimLaunchar();
    PimOwnerList *list = Panel()->launcher->List();
    std::vector<std::string> kinds;
    for (const auto &l : list->Lines()) {
        kinds.push_back(l.icon_kind);
        // Every line gets an icon, including the entry whose path is gone.
        EXPECT_FALSE(l.icon.isNull());
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"file", "folder", "missing"}));
    std::vector<std::string> opened;
    // This opener records each path and reports failure for the missing one. Nothing is really
    // launched.
    PimLibrary::SetLaunchOpener([&](const std::string &path) {
        opened.push_back(path);
        return path.find("gone") == std::string::npos;
    });
    ClickLine(list, 2);
    Key(list, Qt::Key_Return);
    // The message names only the file's name, not its folder.
    EXPECT_EQ(host_.said, (std::vector<std::string>{B("找不到這個檔案：gone.txt")}));
    // Running the missing entry directly also returns 0 and gives a second message.
    EXPECT_EQ(ExecPimLaunchar(2), 0);  // not opened: 0, and she said so
    EXPECT_EQ(host_.said.size(), 2u);
    ClickLine(list, 0, true);
    EXPECT_EQ(opened.back(), file);
    // The delete key asks the host, then removes the picked entry.
    Clear();
    Key(list, Qt::Key_Delete);
    // The host is only asked; with no take-over, the entry is removed and two remain.
    EXPECT_EQ(Seen(), (std::vector<Notice>{{PIM_NOTICE_ASK_COMMAND, 0}}));
    EXPECT_EQ(GetPimLauncharCount(), 2);
}

// ---- every window ------------------------------------------------------------------------------

TEST_F(PimWindows, InputTellsTheHostAndRepaintsDoNot) {
    // The window is shown so that painting actually happens.
    host_.window.show();
    ShowPimToDo();
    pemi::PumpFor(100);
    host_.notices.clear();
    // A repaint with no input must not produce a painted notice.
    Panel()->todo->update();
    pemi::PumpFor(100);
    for (const Notice &n : host_.notices) EXPECT_NE(n.code, PIM_NOTICE_PAINTED);
    // Key input on the list does produce one, once pending events are delivered.
    Key(Panel()->todo->List(), Qt::Key_Down);
    pemi::PumpPending();
    bool told = false;
    for (const Notice &n : host_.notices) told = told || n.code == PIM_NOTICE_PAINTED;
    EXPECT_TRUE(told);
}

TEST_F(PimWindows, TabCyclesInsideThePane) {
    host_.window.show();
    ShowPimToDo();
    ToDoPane *pane = Panel()->todo;
    std::vector<int> order;
    QWidget *at = pane->List();
    at->setFocus();
    for (int i = 0; i < 5; ++i) {
        // Keys go to whatever holds focus in the pane, falling back to the list if nothing does.
        Key(pane->focusWidget() ? pane->focusWidget() : at, Qt::Key_Tab);
        order.push_back(ControlId(pane->focusWidget()));
    }
    // Five tabs go through the three buttons and control 15, then wrap back to New without leaving
    // the pane.
    EXPECT_EQ(order, (std::vector<int>{kNewButton, kDeleteButton, kCloseButton, 15, kNewButton}));
}

TEST_F(PimWindows, ClosingWithADialogOpenStoresNothing) {
    ASSERT_EQ(AppendPimSchedule(2027, 2, 5, 9, 5, "", "before"), 1);
    ShowPimCalendar(1, 2027, 2, 5);
    OnNextDialog([&](QDialog *d) {
        Type(d, 1005, "half typed");
        // The PIM is closed while its own dialog is still running.
        ClosePim();  // the program closing under the dialog
    });
    // The dialog returns 0, and the half-typed schedule is never stored.
    EXPECT_EQ(NewPimScadule(), 0);
    pemi::PumpFor(20);  // the panel goes once the dialog's loop is over
    EXPECT_EQ(PimLibrary::Current(), nullptr);
    const PimStore disk = OnDisk();
    EXPECT_EQ(disk.ScheduleSlotsUsed(), 1);
    EXPECT_EQ(FieldText(disk.Schedule(0)->text), "before");
}

TEST_F(PimWindows, BitmapsComeFromTheLibrarysOwnModule) {
    // A missing one is a stand-in of its size.
    EXPECT_EQ(PimBitmap("NO_SUCH_BITMAP", QSize(20, 24)).size(), QSize(20, 24));
    if (!HasPimBitmap("144")) GTEST_SKIP() << "built without content";
    for (const char *name : {"139", "142", "144", "146", "148", "151", "152", "153", "154", "155", "157", "166",
                             "167", "190", "197", "198", "199", "206", "211", "212", "237", "238", "239", "240",
                             "241", "242", "243"})
        EXPECT_TRUE(HasPimBitmap(name)) << name;
    for (const char *button : {"SC_NEW", "SC_MON", "SC_DEL", "SC_CLOS", "TODAY", "SEARCH", "AD_NEW", "AD_EDIT",
                               "AD_DEL", "AD_CLOS", "TD_NEW", "TD_DEL", "TD_CLOS", "LA_DEL", "LA_CLOS", "LEFT",
                               "RIGHT"})
        for (const char *state : {"U", "D"}) EXPECT_TRUE(HasPimBitmap(std::string(button) + state)) << button;
    // A bitmap that exists keeps its own size (38 by 29), whatever size is requested.
    EXPECT_EQ(PimBitmap(151, QSize(1, 1)).size(), QSize(38, 29));
    EXPECT_EQ(PimBitmap(151, QSize(1, 1)).pixelColor(14, 16), QColor(0xCE, 0xEF, 0xD6));
}

}  // namespace
}  // namespace pemi::pim
