/*
 * Drives the exported PIM functions end to end against a fake host, checking return codes, the
 * notices the host receives and the data file as a fresh start would read it. The fixture clears
 * stored data around each test and pins the host's day count to 3 May 2000. Most tests call Open
 * first, since while closed every export answers 0 (or -1 for the launch selection). Notices come
 * in two phases: those sent during a call and those posted, which arrive only after pending events
 * are pumped. SentThenPosted keeps the two phases apart.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "PemiPim.h"
#include "pemi/qt_bridge.h"
#include "pim_date.h"
#include "pim_file.h"
#include "pim_library.h"
#include "pim_calendar.h"
#include "pim_launcher.h"
#include "pim_panel.h"
#include "pim_todo.h"
#include "pim_storage.h"
#include "pim_test_util.h"
#include "support/test_support.h"

namespace pemi::pim {
namespace {

using test::B;
using test::ClickLine;
using test::Texts;
using test::Host;
using test::LaunchItem;
using test::Notice;

class PimExports : public ::testing::Test {
protected:
    void SetUp() override {
        // Starting from empty data means slot numbers and ids in each test count from 0.
        test::ResetData();
        // PimTodayCount answers this value, so any date logic that asks the host sees 3 May 2000
        // unless a test changes it.
        host_.today = PimDaysCount(2000, 5, 3);
    }
    void TearDown() override {
        // Close first, then clear the opener: Launcher installs a lambda that captures a local
        // vector by reference, and it must not outlive that test.
        ClosePim();
        PimLibrary::SetLaunchOpener({});
        test::ResetData();
    }
    // The panel is placed at (19, 100) in the host window, as PanelSitsInTheHostWindow checks.
    // ASSERT inside this void helper only leaves the helper, not the calling test.
    void Open() { ASSERT_EQ(OpenPim(&host_.window, 19, 100, pemi::kWmPemiRequest), 1); }
    // The notices of the call just made: those sent during it, then those
    // posted, which arrive only once the call has returned.
    std::pair<std::vector<Notice>, std::vector<Notice>> SentThenPosted(const std::function<void()> &call) {
        // Clearing first keeps notices from earlier calls out of the sent list.
        host_.notices.clear();
        call();
        std::vector<Notice> sent = host_.Seen();
        host_.notices.clear();
        // Delivers the queued notices, which Seen then reports as the posted list.
        pemi::PumpPending();
        return {sent, host_.Seen()};
    }
    PimPanel *Panel() { return PimLibrary::Current()->Panel(); }
    // The data file as a fresh start would read it.
    PimStore OnDisk() {
        // A separate store loaded from the file, so checks see what was written rather than the
        // open library's memory.
        PimStore store;
        PimDataFile(pemi::DataHome()).Load(store);
        return store;
    }

    // Records notices and messages, and supplies today, the minute of the day and take_over to the
    // library.
    Host host_;
};

TEST_F(PimExports, EverythingAnswersZeroWhileClosed) {
    // Without a host window opening fails, so everything below runs closed.
    EXPECT_EQ(OpenPim(nullptr, 0, 0, pemi::kWmPemiRequest), 0);
    PimScheduleInfo info{};
    PimAddressCard card{};
    PimToDoInfo todo{};
    PimLaunchItem item = LaunchItem("n", "/p");
    PimCategoryName names[2];
    int ords[2], vals[2], y = -7;
    EXPECT_EQ(PimTodayCount(), 0);
    EXPECT_EQ(HidePim(), 0);
    EXPECT_EQ(ShowPimCalendar(0, 2000, 1, 1), 0);
    EXPECT_EQ(IsPimCalendar(), 0);
    EXPECT_EQ(AppendPimSchedule(2000, 1, 1, 1, 1, "c", "t"), 0);
    EXPECT_EQ(AppendPimTermSchedule(2000, 1, 1, 2000, 1, 2, "c", "t"), 0);
    EXPECT_EQ(AppendPimMemori(1, 1, 0, 0, "t", 1, 0), 0);
    // The out-parameters must stay untouched: y is still -7 afterwards.
    EXPECT_EQ(GetPimCurSel(&y, &y, &y), 0);
    EXPECT_EQ(y, -7);
    EXPECT_EQ(GetPimCategoryList(names, 2), 0);
    EXPECT_EQ(SearchPimSchadule("t", "", &info, 1), 0);
    EXPECT_EQ(GetPimMemoriCount(), 0);
    EXPECT_EQ(GetPimMemoriCall(ords, vals, 2, 2000, 1, 1), 0);
    EXPECT_EQ(ShowPimAddress(), 0);
    EXPECT_EQ(AppendPimAddress(&card), 0);
    EXPECT_EQ(GetPimSellectAddress(&card), 0);
    EXPECT_EQ(ShowPimToDo(), 0);
    EXPECT_EQ(AppendPimToDo(2000, 1, 1, 0, "t"), 0);
    EXPECT_EQ(GetPimSelectToDo(&todo), 0);
    EXPECT_EQ(DeletePimToDo(0), 0);
    EXPECT_EQ(ReplacePimToDo(&todo), 0);
    EXPECT_EQ(AppendPimLaunchar(&item), 0);
    // Index 0 is a valid launcher selection, so "nothing" here is -1 rather than 0.
    EXPECT_EQ(GetPimSelectLaunch(&item), -1);
    EXPECT_EQ(MovePimLaunchar(0, 1), 0);
    EXPECT_EQ(GetPimLauncharCount(), 0);
    RedrawPim();
    ClosePim();
    // Closed calls neither notify the host nor create the data file.
    EXPECT_TRUE(host_.notices.empty());
    EXPECT_FALSE(std::filesystem::exists(test::DataPath()));
}

TEST_F(PimExports, TodayAndMinuteComeFromTheHost) {
    Open();
    host_.today = 12345;
    EXPECT_EQ(PimTodayCount(), 12345);
    // Asking for today is announced to the host with a TODAY notice.
    EXPECT_EQ(host_.notices.back(), (Notice{PIM_NOTICE_TODAY, 0}));
    // Daily anniversary at 8:00 with 15 minutes of notice.
    ASSERT_EQ(AppendPimMemori(0, 0, 8, 0, "walk", PIM_REPEAT_DAILY, 15), 1);
    int ords[4] = {-1, -1, -1, -1}, mins[4] = {-1, -1, -1, -1};
    struct Case {
        int minute, count, value;
    } cases[] = {{465, 1, 15}, {470, 0, -1}, {480, 1, 0}};
    for (const Case &c : cases) {
        host_.minute = c.minute;
        // Reset each round so the count-0 case also proves the buffer is not written.
        mins[0] = -1;
        EXPECT_EQ(GetPimMemoriCallDay(ords, mins, 4, 7, 45), c.count) << c.minute;
        EXPECT_EQ(mins[0], c.value) << c.minute;
        // Each query asks the host for the minute, and the host is told with a MINUTE notice.
        EXPECT_EQ(host_.notices.back(), (Notice{PIM_NOTICE_MINUTE, 0}));
    }
}

TEST_F(PimExports, EachShowHidesTheOthersAndTellsTheHost) {
    Open();
    EXPECT_TRUE(Panel()->isHidden());
    struct Case {
        const char *name;
        std::function<int()> show;
        int result, content;
        std::function<int()> is_shown;
    } cases[] = {
        {"calendar", [] { return ShowPimCalendar(0, 0, 0, 0); }, 1, PIM_PANEL_CALENDAR, [] { return IsPimCalendar(); }},
        {"address", [] { return ShowPimAddress(); }, 1, PIM_PANEL_ADDRESS, [] { return IsPimAddress(); }},
        {"to-do", [] { return ShowPimToDo(); }, 1, PIM_PANEL_TODO, [] { return IsPimToDo(); }},
        {"launcher", [] { return ShowPimLaunchar(); }, 1, PIM_PANEL_LAUNCHER, [] { return IsPimLaunchar(); }},
        // No card has that id: 0, yet the address book shows all the same.
        {"address by id", [] { return ShowPimIDAddress(77); }, 0, PIM_PANEL_ADDRESS, [] { return IsPimAddress(); }},
    };
    // For each show export: a PANEL notice naming the content during the call, then SHOWN 1
    // posted. Exactly one Is* export answers 1 afterwards.
    for (const Case &c : cases) {
        int result = -1;
        auto [sent, posted] = SentThenPosted([&] { result = c.show(); });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(sent, (std::vector<Notice>{{PIM_NOTICE_PANEL, c.content}})) << c.name;
        EXPECT_EQ(posted, (std::vector<Notice>{{PIM_NOTICE_SHOWN, 1}})) << c.name;
        EXPECT_FALSE(Panel()->isHidden());
        const int shown = IsPimCalendar() + IsPimAddress() + IsPimToDo() + IsPimLaunchar();
        EXPECT_EQ(shown, 1) << c.name;
        EXPECT_EQ(c.is_shown(), 1) << c.name;
    }
    int result = -1;
    // HidePim reports PANEL_NONE during the call and SHOWN 0 once pumped.
    auto [sent, posted] = SentThenPosted([&] { result = HidePim(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(sent, (std::vector<Notice>{{PIM_NOTICE_PANEL, PIM_PANEL_NONE}}));
    EXPECT_EQ(posted, (std::vector<Notice>{{PIM_NOTICE_SHOWN, 0}}));
    EXPECT_TRUE(Panel()->isHidden());
    EXPECT_EQ(IsPimCalendar() + IsPimAddress() + IsPimToDo() + IsPimLaunchar(), 0);
}

TEST_F(PimExports, HideExportsHideOneWindowWithoutNotices) {
    Open();
    ShowPimToDo();
    // Drains the posted SHOWN notice from ShowPimToDo so it does not count against the hide below.
    pemi::PumpPending();
    // The per-window hide exports only hide their pane and stay silent to the host.
    auto [sent, posted] = SentThenPosted([] { EXPECT_EQ(HidePimToDo(), 1); });
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(IsPimToDo(), 0);
    ShowPimCalendar(1, 0, 0, 0);
    EXPECT_EQ(HidePimCalendar(), 1);
    EXPECT_EQ(IsPimCalendar(), 0);
    ShowPimAddress();
    EXPECT_EQ(HidePimAddress(), 1);
    EXPECT_EQ(IsPimAddress(), 0);
}

TEST_F(PimExports, CloseButtonActsLikeHidePim) {
    Open();
    ShowPimLaunchar();
    pemi::PumpPending();
    // The launcher's close button is found by its object name and clicked as a user would.
    auto [sent, posted] = SentThenPosted([&] { Panel()->launcher->findChild<QAbstractButton *>("LA_CLOS")->click(); });
    EXPECT_EQ(sent, (std::vector<Notice>{{PIM_NOTICE_PANEL, PIM_PANEL_NONE}}));
    EXPECT_EQ(posted, (std::vector<Notice>{{PIM_NOTICE_SHOWN, 0}}));
    EXPECT_EQ(IsPimLaunchar(), 0);
    EXPECT_TRUE(Panel()->isHidden());
}

TEST_F(PimExports, PanelSitsInTheHostWindow) {
    Open();
    EXPECT_EQ(Panel()->parentWidget(), &host_.window);
    // The offset comes from Open's arguments; the 299 by 234 size comes from the library, not the
    // caller.
    EXPECT_EQ(Panel()->geometry(), QRect(19, 100, 299, 234));
    EXPECT_EQ(Panel()->property("controlId").toInt(), 21);
}

TEST_F(PimExports, CalendarViewsAndCurrentDate) {
    Open();
    int y, m, d;
    // The first argument picks the view: 1 is the day view. 2000 is a leap year, so day 31 of
    // February becomes 29.
    ShowPimCalendar(1, 2000, 2, 31);  // the day view clamps the day
    EXPECT_EQ(IsPimCalendarMonth(), 0);
    GetPimCurSel(&y, &m, &d);
    EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{2000, 2, 29}));
    // With 0, the month view is shown, and zero year, month and day keep the current date.
    ShowPimCalendar(0, 0, 0, 0);  // all zero: the date stays
    EXPECT_EQ(IsPimCalendarMonth(), 1);
    GetPimCurSel(&y, &m, &d);
    EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{2000, 2, 29}));
    // With 2, the view flips between day and month on each call.
    ShowPimCalendar(2, 0, 0, 0);  // toggles to the day view
    EXPECT_EQ(IsPimCalendarMonth(), 0);
    EXPECT_EQ(IsPimCalendar(), 1);
    ShowPimCalendar(2, 0, 0, 0);  // and back
    EXPECT_EQ(IsPimCalendarMonth(), 1);
    // Year 3000 is clamped to 2100. The month is kept, and since 2100 is not a leap year, 29
    // February becomes 28.
    ShowPimCalendar(0, 3000, 0, 0);  // only positive values replace; clamped, the day too
    GetPimCurSel(&y, &m, &d);
    EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{2100, 2, 28}));
    // The month view clamps the day as well: 31 January shown as February.
    ShowPimCalendar(0, 2027, 1, 31);
    // The month becomes February while the day stays 31, which the month view clamps to 28.
    ShowPimCalendar(0, 0, 2, 0);
    GetPimCurSel(&y, &m, &d);
    EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{2027, 2, 28}));
}

TEST_F(PimExports, DayViewListsAndSelection) {
    Open();
    // Slot 0; appended before "early" yet listed after it, because the timed list is ordered by
    // time.
    ASSERT_EQ(AppendPimSchedule(2000, 5, 3, 9, 5, B("工作").c_str(), "morning"), 1);
    ASSERT_EQ(AppendPimSchedule(2000, 5, 3, 7, 30, "", "early"), 1);
    ASSERT_EQ(AppendPimTermSchedule(2000, 5, 1, 2000, 5, 10, "", "trip"), 1);
    ASSERT_EQ(AppendPimSchedule(2000, 5, 4, 7, 30, "", "next day"), 1);
    ShowPimCalendar(1, 2000, 5, 3);
    pemi::PumpPending();
    PimOwnerList *timed = Panel()->day->TimedList(), *terms = Panel()->day->TermList();
    // A non-empty category is written before the text with a colon; "early" has none. The 4 May
    // record is not listed.
    EXPECT_EQ(Texts(timed), (std::vector<std::string>{"07:30\tearly", B("09:05\t工作:morning")}));
    EXPECT_EQ(Texts(terms), (std::vector<std::string>{"2000/5/1-2000/5/10\ttrip"}));
    // Each line keeps the slot of its record, here 0 for the first append.
    EXPECT_EQ(timed->Lines()[1].slot, 0);

    PimScheduleInfo info{};
    EXPECT_EQ(GetPimCurSchadule(&info), 0);  // nothing selected yet
    // Picking a line in the list selects it and tells the host (102).
    auto [sent, posted] = SentThenPosted([&] { ClickLine(terms, 0); });
    // Picking posts PICKED and sends nothing else the test asserts on.
    EXPECT_EQ(posted, (std::vector<Notice>{{PIM_NOTICE_PICKED, 0}}));
    ASSERT_EQ(GetPimCurSchadule(&info), 1);
    EXPECT_EQ(FieldText(info.text), "trip");
    EXPECT_EQ((std::tuple{info.end_year, info.end_month, info.end_day}), (std::tuple{2000, 5, 10}));
    ClickLine(timed, 1);
    // Both lists share one selection: picking a timed line clears the term list's row.
    EXPECT_EQ(terms->SelectedRow(), -1);
    ASSERT_EQ(GetPimCurSchadule(&info), 1);
    EXPECT_EQ(FieldText(info.text), "morning");
    EXPECT_EQ(info.slot, 0);
    EXPECT_EQ((std::tuple{info.hour, info.minute}), (std::tuple{9, 5}));

    // ShowPimIDSchedule moves to the record's day and selects it.
    ASSERT_EQ(ShowPimIDSchedule(3), 1);
    ASSERT_EQ(GetPimCurSchadule(&info), 1);
    EXPECT_EQ(FieldText(info.text), "next day");
    int y, m, d;
    GetPimCurSel(&y, &m, &d);
    EXPECT_EQ(d, 4);
    EXPECT_EQ(ShowPimIDSchedule(99), 0);
    // Deleting the selected record leaves nothing selected.
    ASSERT_EQ(DeletePimSchadule(3), 1);
    // The slot is already free, so a second delete answers 0.
    EXPECT_EQ(DeletePimSchadule(3), 0);
    EXPECT_EQ(ShowPimIDSchedule(3), 0);
    EXPECT_EQ(GetPimCurSchadule(&info), 0);
}

TEST_F(PimExports, SchedulesAndAnniversaries) {
    Open();
    // An empty or null text is refused; a null category is accepted.
    EXPECT_EQ(AppendPimSchedule(2000, 5, 3, 9, 5, "c", ""), 0);
    EXPECT_EQ(AppendPimSchedule(2000, 5, 3, 9, 5, "c", nullptr), 0);
    EXPECT_EQ(AppendPimSchedule(2000, 5, 3, 9, 5, nullptr, "no category"), 1);
    EXPECT_EQ(AppendPimMemori(12, 24, 0, 0, "xmas", PIM_REPEAT_YEARLY, 7), 1);
    EXPECT_EQ(AppendPimMemori(12, 24, 0, 0, "", PIM_REPEAT_YEARLY, 7), 0);
    EXPECT_EQ(GetPimMemoriCount(), 1);
    PimScheduleInfo info{};
    ASSERT_EQ(GetPimMemori(&info, 0), 1);
    // Anniversaries share the slot space: slot 0 holds the schedule, so this takes slot 1.
    // GetPimMemori's index counts anniversaries only.
    EXPECT_EQ(info.slot, 1);
    EXPECT_EQ((std::tuple{info.start_year, info.start_month, info.start_day}), (std::tuple{0, 12, 24}));
    // With no category given, the anniversary gets the library's own category name.
    EXPECT_EQ(FieldText(info.category), B("紀念日"));
    EXPECT_EQ(GetPimMemori(&info, 1), 0);

    int ords[4], days[4];
    // 17 December is 7 days before 24 December, within the notice of 7. The 16th, 8 days before,
    // is outside it.
    EXPECT_EQ(GetPimMemoriCall(ords, days, 4, 2000, 12, 17), 1);
    EXPECT_EQ((std::pair{ords[0], days[0]}), (std::pair{0, 7}));
    EXPECT_EQ(GetPimMemoriCall(ords, days, 4, 2000, 12, 16), 0);

    EXPECT_EQ(ReplacePimMemori(1, 1, 1, 0, 0, "new year", PIM_REPEAT_YEARLY, 3), 1);
    // Slot 50 holds no anniversary, so nothing is replaced and the answer is 0.
    EXPECT_EQ(ReplacePimMemori(0 + 50, 1, 1, 0, 0, "x", PIM_REPEAT_YEARLY, 3), 0);
    ASSERT_EQ(GetPimMemori(&info, 0), 1);
    EXPECT_EQ(FieldText(info.text), "new year");

    // ReplacePimSchadule takes every field; a missing slot changes nothing.
    info.slot = 0;
    info.start_year = 2001;
    info.start_month = 2;
    info.start_day = 3;
    info.hour = 4;
    info.minute = 5;
    info.repeat = 0;
    info.notice = 0;
    CopyField(info.text, "replaced");
    EXPECT_EQ(ReplacePimSchadule(&info), 1);
    // ReplacePimSchadule answers 1 for an empty slot and changes nothing.
    info.slot = 500;
    EXPECT_EQ(ReplacePimSchadule(&info), 1);
    PimScheduleInfo found[4];
    ASSERT_EQ(SearchPimScheduleDate(2001, 2, 3, found, 4), 1);
    EXPECT_EQ(FieldText(found[0].text), "replaced");
    // 4:05 is checked as 4 * 100 + 5.
    EXPECT_EQ(found[0].hour * 100 + found[0].minute, 405);

    EXPECT_EQ(DeletePimMemori(1), 1);
    EXPECT_EQ(GetPimMemoriCount(), 0);
    // "REPL" finds "replaced": this schedule search ignores ASCII case, unlike SearchPimAddress
    // below.
    EXPECT_EQ(SearchPimSchadule("REPL", nullptr, found, 4), 1);
    EXPECT_EQ(SearchPimSchadule("", "", found, 4), 0);
    // Without a buffer the search dialog runs.
    int dialog = 0;
    // The hook rejects the dialog, so the search answers 0; the dialog's pemiDialog property is
    // what identifies it.
    test::OnNextDialog([&](QDialog *d) {
        dialog = d->property("pemiDialog").toInt();
        d->reject();
    });
    EXPECT_EQ(SearchPimSchadule("x", "", nullptr, 4), 0);
    EXPECT_EQ(dialog, 140);
}

TEST_F(PimExports, CategoryList) {
    Open();
    PimCategoryName names[12];
    // Five defaults, ordered by raw byte comparison, as std::sort on strings gives.
    ASSERT_EQ(GetPimCategoryList(names, 12), 5);  // the defaults, sorted by bytes
    std::vector<std::string> got(names, names + 5);
    std::vector<std::string> sorted = DefaultCategories();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(got, sorted);
    // The count is capped at the buffer size given.
    EXPECT_EQ(GetPimCategoryList(names, 2), 2);

    ASSERT_EQ(AppendPimSchedule(2000, 5, 3, 9, 0, B("遊戲").c_str(), "game"), 1);
    std::vector<std::string> renamed = DefaultCategories();
    renamed[2] = B("電玩");
    PimCategoryName given[5];
    for (int i = 0; i < 5; ++i) CopyField(given[i], renamed[i]);
    // The list is replaced by position. The schedule filed under the third default reads the new
    // third name afterwards. The file keeps the given order, not a sorted one.
    EXPECT_EQ(SetPimCategoryList(given, 5), 1);
    PimScheduleInfo found[2];
    ASSERT_EQ(SearchPimSchadule("game", "", found, 2), 1);
    EXPECT_EQ(FieldText(found[0].category), B("電玩"));
    EXPECT_EQ(OnDisk().Categories(), renamed);
}

TEST_F(PimExports, EveryChangeIsOnDiskAtOnce) {
    Open();
    ASSERT_EQ(AppendPimSchedule(2000, 5, 3, 9, 5, "c", "saved"), 1);
    // No close is needed: each export writes the file before it returns.
    EXPECT_EQ(OnDisk().ScheduleSlotsUsed(), 1);
    ASSERT_EQ(DeletePimSchadule(0), 1);
    EXPECT_EQ(OnDisk().ScheduleSlotsUsed(), 0);
    ASSERT_EQ(AppendPimToDo(2000, 5, 3, 2, "todo"), 1);
    ASSERT_EQ(FinishPimToDo(0), 1);
    EXPECT_EQ(OnDisk().ToDo(0)->finished, 1);
    PimLaunchItem item = LaunchItem("a", "/a");
    ASSERT_EQ(AppendPimLaunchar(&item), 1);
    item = LaunchItem("b", "/b");
    ASSERT_EQ(AppendPimLaunchar(&item), 1);
    // Moving exchanges the two entries, so "b" is now first on disk.
    ASSERT_EQ(MovePimLaunchar(0, 1), 1);
    EXPECT_EQ(FieldText(OnDisk().Launch(0).name), "b");
    PimAddressCard card = test::Card("Lin", "", "lin");
    ASSERT_EQ(AppendPimAddress(&card), 1);
    EXPECT_EQ(OnDisk().CardCount(), 1);

    // Close and open again: everything is there.
    ClosePim();
    Open();
    EXPECT_EQ(GetPimAddressCount(), 1);
    EXPECT_EQ(GetPimLauncharCount(), 2);
    PimToDoInfo todos[2];
    // The only to-do was finished, and finished ones are left out of the list.
    EXPECT_EQ(GetPimToDoList(0, 0, 0, todos, 2), 0);  // the only one is finished
}

TEST_F(PimExports, UnwritableDataFolderKeepsWorkingInMemory) {
    const std::string saved = pemi::DataHome();
    const std::string blocker = pemi::test::TempFolder() + "/blocker";
    pemi::test::WriteFile(blocker, "x");
    // The data home is pointed at a plain file, so the data folder cannot be created below it.
    setenv("XDG_DATA_HOME", blocker.c_str(), 1);
    Open();
    // Not durable: answered 0, kept in memory, and she says why, once.
    EXPECT_EQ(AppendPimSchedule(2000, 5, 3, 9, 5, "c", "kept in memory"), 0);
    EXPECT_EQ(AppendPimSchedule(2000, 5, 3, 9, 6, "c", "also kept"), 0);
    PimScheduleInfo found[2];
    // Both records are refused as not saved, yet both are still there to search.
    EXPECT_EQ(SearchPimScheduleDate(2000, 5, 3, found, 2), 2);
    // Two failed writes, one message: the host is told only once.
    ASSERT_EQ(host_.said.size(), 1u);
    EXPECT_NE(host_.said[0].find(B("放資料的資料夾建立不起來")), std::string::npos);
    ClosePim();
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

// What an export accepts comes back after a restart exactly as it was
// stored; what the data file could not bring back is refused.
TEST_F(PimExports, ValuesAcceptedSurviveARestart) {
    Open();
    struct Case {
        int year, hour, minute, answer;
    } cases[] = {
        {2000, 9, 5, 1},   {2000, 23, 59, 1}, {2000, 0, -1, 1},  // minute -1: no time of day
        {0, 0, -1, 1},                                          // a bare date, even in year 0
        {0, 9, 5, 0},                                           // a timed schedule needs a year
        {2000, -1, 30, 0}, {2000, 0, -30, 0},                   // times the file cannot write
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(AppendPimSchedule(c.year, 5, 3, c.hour, c.minute, "c", ("case " + std::to_string(i)).c_str()),
                  c.answer)
            << i;
    }
    EXPECT_EQ(AppendPimMemori(5, 3, 9, 0, "no kind", 0, 7), 0);
    EXPECT_EQ(AppendPimMemori(5, 3, 9, 0, "unknown kind", 9, 7), 0);
    ASSERT_EQ(AppendPimMemori(5, 3, 9, 0, "birthday", PIM_REPEAT_YEARLY, 7), 1);
    // An anniversary given a year is stored without it, as the file keeps it.
    PimScheduleInfo info{};
    ASSERT_EQ(GetPimMemori(&info, 0), 1);
    info.start_year = 2000;
    EXPECT_EQ(ReplacePimSchadule(&info), 1);
    // Line breaks of every kind become CR LF when stored, and the cut to the
    // field keeps whole characters and whole line breaks: 127 lone LFs in
    // 255 bytes are read back as they will be after a restart.
    std::string lines;
    // 127 two-byte pairs with lone CR or LF. Each grows to three bytes as CR LF, and 85 of them
    // fill 255 bytes exactly, so the rest, "z" included, is cut.
    for (int i = 0; i < 127; ++i) lines += i % 2 ? "a\n" : "b\r";
    lines += "z";
    ASSERT_EQ(AppendPimToDo(2000, 5, 3, 0, lines.c_str()), 1);
    // 254 bytes of w leave one byte, too few for the multi-byte character, which is dropped whole.
    const std::string wide = std::string(254, 'w') + B("中");  // the last character does not fit
    ASSERT_EQ(AppendPimToDo(2000, 5, 4, 0, wide.c_str()), 1);

    auto snapshot = [] {
        std::vector<std::string> rows;
        PimScheduleInfo found[20];
        // Year 0 to 9999 covers every schedule, including the bare year-0 date and the year-0
        // anniversary.
        const int n = SearchPimScheduleTerm(0, 0, 0, 9999, 12, 31, found, 20);
        for (int i = 0; i < n; ++i)
            rows.push_back(std::string(FieldText(found[i].text)) + "|" + std::to_string(found[i].start_year) + "/" +
                           std::to_string(found[i].start_month) + "/" + std::to_string(found[i].start_day) + " " +
                           std::to_string(found[i].hour) + ":" + std::to_string(found[i].minute));
        PimScheduleInfo memori{};
        for (int i = 0; GetPimMemori(&memori, i); ++i)
            rows.push_back(std::string(FieldText(memori.text)) + "|" + std::to_string(memori.start_month) + "/" +
                           std::to_string(memori.start_day) + " " + std::to_string(memori.notice));
        PimToDoInfo todos[4];
        for (int i = 0, n2 = GetPimToDoList(0, 0, 0, todos, 4); i < n2; ++i) rows.emplace_back(FieldText(todos[i].text));
        return rows;
    };
    const std::vector<std::string> before = snapshot();
    // The four accepted schedules and the anniversary (its year 0 falls in
    // the range searched), the anniversary again, the two to-dos.
    ASSERT_EQ(before.size(), 5u + 1u + 2u);
    std::string expected_lines;
    for (int i = 0; i < 85; ++i) expected_lines += i % 2 ? "a\r\n" : "b\r\n";
    EXPECT_EQ(before[6], expected_lines);  // 255 bytes, never half a line break
    EXPECT_EQ(before[7], std::string(254, 'w'));
    // Close and reopen, so the second snapshot comes from the file alone.
    ClosePim();
    Open();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(PimExports, AddressBook) {
    Open();
    // The readings are given in full-width forms.
    PimAddressCard card = test::Card(B("王"), B("小明"), B("ＡＢ１"), B("ｚ"));
    CopyField(card.sex, B("女"));
    card.id = 999;
    ASSERT_EQ(AppendPimAddress(&card), 1);
    // Append normalises full-width readings to ASCII and writes them back into the caller's card.
    // The id given, 999, is ignored and replaced.
    EXPECT_EQ(FieldText(card.surname_reading), "AB1");  // written back, normalised
    EXPECT_EQ(FieldText(card.given_name_reading), "z");
    EXPECT_EQ(card.id, 0);
    PimAddressCard second = test::Card("Chen", "", "00");
    // Its reading "00" sorts before "AB1".
    ASSERT_EQ(AppendPimAddress(&second), 1);  // sorts first
    PimAddressCard third = test::Card("Zhou", "", "zz");
    ASSERT_EQ(AppendPimAddress(&third), 1);
    PimAddressCard got{};
    // After an append the selection is the card just added.
    ASSERT_EQ(GetPimSellectAddress(&got), 1);
    EXPECT_EQ(got.id, third.id);
    EXPECT_EQ(GetPimAddressCount(), 3);
    // Only one card has its sex field set, and that card is counted as a woman.
    EXPECT_EQ(GetPimAddressWomanCount(), 1);

    PimAddressCard results[3];
    EXPECT_EQ(SearchPimAddress("AB", results, 3), 1);
    // Address search is case-sensitive: "ab" misses "AB1".
    EXPECT_EQ(SearchPimAddress("ab", results, 3), 0);
    int dialog = 0;
    test::OnNextDialog([&](QDialog *d) {
        dialog = d->property("pemiDialog").toInt();
        d->reject();
    });
    // A null query opens the search dialog instead.
    EXPECT_EQ(SearchPimAddress(nullptr, results, 3), 0);
    EXPECT_EQ(dialog, 141);

    // Replacing keeps the readings as given and re-sorts.
    got = card;
    // Replace keeps full-width readings as given; these bytes sort after "zz", so this card moves
    // to the end.
    CopyField(got.surname_reading, B("ＺＺＺ"));
    ASSERT_EQ(ReplacePimAddress(&got), 1);
    ASSERT_EQ(GetPimSellectAddress(&got), 1);
    EXPECT_EQ(FieldText(got.surname_reading), B("ＺＺＺ"));
    got.id = 12345;
    // No card has id 12345, so 0.
    EXPECT_EQ(ReplacePimAddress(&got), 0);

    // Deleting the last card moves the selection to the new last card.
    EXPECT_EQ(ShowPimIDAddress(card.id), 1);  // the 王 card, now last
    ASSERT_EQ(DeletePimAddress(card.id), 1);
    EXPECT_EQ(DeletePimAddress(card.id), 0);
    // With the last card gone, the selection falls back to the new last, the "zz" card.
    ASSERT_EQ(GetPimSellectAddress(&got), 1);
    EXPECT_EQ(got.id, third.id);
    // Ids stay unique after the deletion.
    PimAddressCard fourth = test::Card("New", "");
    ASSERT_EQ(AppendPimAddress(&fourth), 1);
    EXPECT_NE(fourth.id, second.id);
    EXPECT_NE(fourth.id, third.id);
    EXPECT_NE(fourth.id, card.id);
}

TEST_F(PimExports, ToDos) {
    Open();
    // An empty text is refused.
    EXPECT_EQ(AppendPimToDo(2000, 5, 3, 0, ""), 0);
    ASSERT_EQ(AppendPimToDo(2000, 5, 4, 1, "tomorrow"), 1);
    ASSERT_EQ(AppendPimToDo(1999, 5, 3, 0, "last year"), 1);
    ASSERT_EQ(AppendPimToDo(2000, 5, 3, 0, "finished"), 1);
    // Slot 2 is "finished" (slots run 0 tomorrow, 1 last year, 2 finished).
    ASSERT_EQ(FinishPimToDo(2), 1);
    EXPECT_EQ(FinishPimToDo(7), 0);
    PimToDoInfo list[5];
    // Both unfinished to-dos come back, including the one due the next day, in slot order.
    ASSERT_EQ(GetPimToDoList(2000, 5, 3, list, 5), 2);  // slot order, unfinished only
    EXPECT_EQ(FieldText(list[0].text), "tomorrow");
    EXPECT_EQ(FieldText(list[1].text), "last year");
    EXPECT_EQ(GetPimToDoList(2000, 5, 3, list, 1), 1);

    // The to-do window lists them by due date; picking one selects it.
    ShowPimToDo();
    PimOwnerList *lines = Panel()->todo->List();
    // The window lists all three, finished included, earliest due first, so "tomorrow" is row 2.
    ASSERT_EQ(lines->Count(), 3);
    EXPECT_EQ(lines->Lines()[0].text, "1999/5/3\tlast year");
    PimToDoInfo sel{};
    EXPECT_EQ(GetPimSelectToDo(&sel), 0);
    ClickLine(lines, 2);
    ASSERT_EQ(GetPimSelectToDo(&sel), 1);
    EXPECT_EQ(FieldText(sel.text), "tomorrow");

    // Replace keeps the slot; an empty slot is left alone but answers 1.
    sel.spare = 9;
    sel.finished = 1;
    CopyField(sel.text, "done tomorrow");
    EXPECT_EQ(ReplacePimToDo(&sel), 1);
    ASSERT_EQ(GetPimSelectToDo(&sel), 1);
    EXPECT_EQ(FieldText(sel.text), "done tomorrow");
    EXPECT_EQ(sel.spare, 9);
    // No to-do has slot 40: replace and delete both answer 1 without changing anything.
    sel.slot = 40;
    EXPECT_EQ(ReplacePimToDo(&sel), 1);
    EXPECT_EQ(DeletePimToDo(40), 1);
    // Deleting the selected to-do clears the selection and removes its line.
    EXPECT_EQ(DeletePimToDo(0), 1);
    EXPECT_EQ(GetPimSelectToDo(&sel), 0);
    EXPECT_EQ(lines->Count(), 2);
}

TEST_F(PimExports, Launcher) {
    Open();
    PimLaunchItem item{};
    for (int i = 0; i < 15; ++i) {
        // The first item gets true as its third argument; the rest get false.
        item = LaunchItem("e" + std::to_string(i), "/bin/e" + std::to_string(i), i == 0);
        ASSERT_EQ(AppendPimLaunchar(&item), 1);
    }
    // The launcher holds at most 15, so the sixteenth append is refused.
    EXPECT_EQ(AppendPimLaunchar(&item), 0);
    EXPECT_EQ(GetPimLauncharCount(), 15);
    item = LaunchItem("", "");
    // An empty item cannot replace one.
    EXPECT_EQ(ReplacePimLaunchar(0, &item), 0);

    // Nothing selected: -1 and the buffer untouched.
    PimLaunchItem out = LaunchItem("untouched", "/x");
    EXPECT_EQ(GetPimSelectLaunch(&out), -1);
    EXPECT_EQ(FieldText(out.name), "untouched");

    ShowPimLaunchar();
    PimOwnerList *lines = Panel()->launcher->List();
    EXPECT_EQ(lines->Lines()[0].text, "e0 (e0)");
    ClickLine(lines, 14);
    EXPECT_EQ(GetPimSelectLaunch(&out), 14);
    EXPECT_EQ(FieldText(out.name), "e14");
    // Deleting the selected last entry selects the new last one.
    ASSERT_EQ(DeletePimLaunchar(14), 1);
    EXPECT_EQ(DeletePimLaunchar(14), 0);
    EXPECT_EQ(GetPimSelectLaunch(&out), 13);
    // Showing another window hides the launcher and clears its selection.
    ShowPimToDo();
    EXPECT_EQ(GetPimSelectLaunch(&out), -1);

    // Entries 0 and 2 are exchanged, so e2 is first and e0 sits at index 2.
    ASSERT_EQ(MovePimLaunchar(0, 2), 1);
    PimLaunchItem first{};
    ShowPimLaunchar();
    ClickLine(lines, 0);
    GetPimSelectLaunch(&first);
    EXPECT_EQ(FieldText(first.name), "e2");
    // Index 50 is out of range; nothing moves, yet the answer is 1.
    EXPECT_EQ(MovePimLaunchar(0, 50), 1);  // nothing to exchange, still 1

    std::vector<std::string> opened;
    PimLibrary::SetLaunchOpener([&](const std::string &path) {
        opened.push_back(path);
        return true;
    });
    // Index 2 now holds e0, so its path is opened. After the deletion only 0 to 13 exist, so 14
    // and -1 fail.
    EXPECT_EQ(ExecPimLaunchar(2), 1);
    EXPECT_EQ(ExecPimLaunchar(14), 0);
    EXPECT_EQ(ExecPimLaunchar(-1), 0);
    EXPECT_EQ(opened, std::vector<std::string>{"/bin/e0"});
    // A double click opens as well, without asking the host.
    host_.notices.clear();
    // Row 1 is e1, which the swap left in place; a double click opens it without sending any
    // notice.
    ClickLine(lines, 1, true);
    EXPECT_EQ(opened.back(), "/bin/e1");
    EXPECT_TRUE(host_.Seen().empty());
}

TEST_F(PimExports, HostRunsItsOwnCommandWhenItSaysSo) {
    Open();
    host_.take_over = 1;
    host_.notices.clear();
    // The host is asked with ASK_COMMAND; with take_over set it answers yes, and a RUN_COMMAND
    // notice is posted.
    EXPECT_TRUE(PimLibrary::Current()->HostRunsCommand(PIM_ACTION_NEW_TODO));
    pemi::PumpPending();
    EXPECT_EQ(host_.Seen(), (std::vector<Notice>{{PIM_NOTICE_ASK_COMMAND, 0}, {PIM_NOTICE_RUN_COMMAND, 20}}));
    host_.take_over = 0;
    host_.notices.clear();
    // With take_over 0 the library keeps the command, and only the ask is seen.
    EXPECT_FALSE(PimLibrary::Current()->HostRunsCommand(PIM_ACTION_NEW_TODO));
    pemi::PumpPending();
    EXPECT_EQ(host_.Seen(), (std::vector<Notice>{{PIM_NOTICE_ASK_COMMAND, 0}}));
}

// RedrawPim repaints each pane a quarter second later; a repaint is not the
// user's doing, so it tells the host nothing (977 is for input only).
TEST_F(PimExports, RedrawRepaintsAfterAQuarterSecondWithoutTellingTheHost) {
    // The window is shown so that panes receive real paint events.
    host_.window.show();
    Open();
    ShowPimToDo();
    // The first paints of the new window are over once 100 ms pass without
    // a notice (slow builds, the sanitizer one among them, paint late).
    for (int i = 0; i < 50; ++i) {
        host_.notices.clear();
        pemi::PumpFor(100);
        if (host_.notices.empty()) break;
    }
    int paints = 0;
    // Counts paint events on the to-do pane and lets each one through.
    struct Counter : QObject {
        int *n;
        explicit Counter(int *count) : n(count) {}
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::Paint) ++*n;
            return false;
        }
    } counter(&paints);
    Panel()->todo->installEventFilter(&counter);
    host_.notices.clear();
    RedrawPim();
    // 150 ms is under the quarter-second delay, so no paint may have arrived yet.
    pemi::PumpFor(150);
    EXPECT_EQ(paints, 0);
    QElapsedTimer waited;
    waited.start();
    // Waits up to 3 s for the delayed repaint to show up.
    pemi::WaitUntil([&] { return paints > 0 || waited.elapsed() > 3000; });
    EXPECT_GT(paints, 0);
    pemi::PumpFor(100);
    for (const Notice &n : host_.notices) EXPECT_NE(n.code, PIM_NOTICE_PAINTED);
}

TEST_F(PimExports, HostWindowGoneBeforeClose) {
    auto host = std::make_unique<Host>();
    ASSERT_EQ(OpenPim(&host->window, 0, 0, pemi::kWmPemiRequest), 1);
    ASSERT_EQ(AppendPimSchedule(2000, 5, 3, 9, 5, "c", "kept"), 1);
    // The panel is a child of the host window and dies with it, while the library stays open.
    host.reset();  // destroys the panel with the window
    // Exports still answer with no panel: show returns 1, but nothing counts as shown, and today
    // is 0.
    EXPECT_EQ(ShowPimCalendar(0, 0, 0, 0), 1);
    EXPECT_EQ(IsPimCalendar(), 0);
    EXPECT_EQ(PimTodayCount(), 0);
    ClosePim();
    // The record added before the window went away is still in the file.
    EXPECT_EQ(OnDisk().ScheduleSlotsUsed(), 1);
}

TEST_F(PimExports, OpeningAgainReplacesTheOpenLibrary) {
    Open();
    ASSERT_EQ(AppendPimSchedule(2000, 5, 3, 9, 5, "c", "first run"), 1);
    QPointer<PimPanel> old_panel = Panel();
    // A second open while open closes the first: its panel is deleted, and the data added in the
    // first run stays readable.
    Open();
    EXPECT_TRUE(old_panel.isNull());
    PimScheduleInfo found[1];
    EXPECT_EQ(SearchPimScheduleDate(2000, 5, 3, found, 1), 1);
}

}  // namespace
}  // namespace pemi::pim
