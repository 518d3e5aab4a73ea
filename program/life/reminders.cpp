/*
 * Drives her schedule, anniversary and to-do reminders through three commands registered with the
 * dispatcher. The schedule check keeps mark_, the last absolute minute it covered. Each run turns
 * the minutes since then into a span with CheckedMinutes and gathers the library's reports for
 * that span in Collect. PlanScheduleAnnouncements orders the reports, and Announce asks each one
 * in a reminder balloon after looking its item up again. DayChecks runs once a day, as recorded in
 * the registry, and posts the anniversary and to-do commands only when the library has something
 * for today.
 */
#include "life/reminders.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "PemiPim.h"
#include "character/settings.h"
#include "life/dialog_ids.h"
#include "life/life.h"
#include "life/pim_rules.h"
#include "pemi/big5.h"
#include "pemi/calendar.h"
#include "pemi/registry.h"

namespace pemi {
namespace {

using namespace settings;

constexpr int kScheduleKind = 1;  // ScheduleReport::kind of a one-off schedule
constexpr int kDailyKind = 0;     // ... of a daily anniversary
constexpr int kToDoRoom = 1000;   // the whole to-do list

// Reads a fixed char field up to its first NUL, never past size bytes: a 64-byte field holding
// "abc" and a NUL gives "abc".
std::string Field(const char *text, size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

// The lambdas capture this, so the reminders must outlive any dispatch of these commands.
CReminders::CReminders(CLife &life) : life_(life) {
    Dispatcher &d = life.dispatcher;
    d.On(Command::ScheduleReminders, [this] { ScheduleReminders(); });
    d.On(Command::AnniversaryReminders, [this] { AnniversaryReminders(); });
    d.On(Command::ToDoReminders, [this] { ToDoReminders(); });
}

// One minute before now, so the first check covers the current minute: mark 999 and now 1000 give
// the span 1000..1000.
void CReminders::StartMark() { mark_ = life_.NowAbsolute() - 1; }

const std::vector<PimScheduleInfo> &CReminders::TimedSchedules(int day_number) {
    const calendar::Date d = calendar::DateOfDay(day_number);
    // The buffer keeps its size from one check to the next: one search.
    if (found_.size() < 64) found_.resize(64);
    // A result that fills the room may have been cut short, so the search repeats with twice the
    // capacity: 64 filled retries with 128.
    for (;;) {
        found_.resize(found_.capacity());
        const int n = SearchPimScheduleDate(d.year, d.month, d.day, found_.data(), static_cast<int>(found_.size()));
        if (n < static_cast<int>(found_.size())) {
            // A negative result counts as none found.
            found_.resize(std::max(n, 0));
            break;
        }
        found_.reserve(found_.size() * 2);
    }
    // Drops repeating schedules, ones without a time of day (negative hour or minute) and ones
    // starting on another date.
    std::erase_if(found_, [&](const PimScheduleInfo &s) {
        return s.repeat != 0 || s.minute < 0 || s.hour < 0 || s.start_year != d.year || s.start_month != d.month ||
               s.start_day != d.day;
    });
    return found_;
}

// ------------------------------------------------------------ schedules ----

std::vector<ScheduleReport> CReminders::Collect(const MinuteSpan &span) {
    CLife &l = life_;
    std::vector<ScheduleReport> reports;
    if (span.Empty()) return reports;
    // Minutes in her sleeping window are skipped; minute % 1440 is the time of day, so absolute
    // 2890 is 00:10.
    auto awake = [&l](long minute) { return !l.Asleep(static_cast<int>(minute % 1440)); };
    // Daily anniversaries: the library's report of each minute (it asks the
    // minute with request 997, which answers the minute checked).
    if (const int count = GetPimMemoriCount(); count > 0) {
        // Sized by the anniversary count, so one minute's report has room for every anniversary.
        std::vector<int> ids(count), before(count);
        for (long m = span.first; m <= span.last; ++m) {
            if (!awake(m)) continue;
            const int t = static_cast<int>(m % 1440);
            // run.checkMinute holds the minute while the library is asked, and is set back to -1
            // once the loop ends.
            l.run.checkMinute = t;
            // t / 60 and t % 60 give hour and minute: t = 615 asks 10:15.
            const int n = GetPimMemoriCallDay(ids.data(), before.data(), count, t / 60, t % 60);
            for (int i = 0; i < n; ++i) reports.push_back({kDailyKind, ids[i], m, before[i]});
        }
        l.run.checkMinute = -1;
    }
    // Timed one-off schedules, 30, 5 and 0 minutes ahead: those of the days
    // covered, and of the next day for reminders before midnight.
    const int firstDay = static_cast<int>(span.first / 1440), lastDay = static_cast<int>(span.last / 1440) + 1;
    // The day after the span is searched too: a schedule at 00:10 has its 30-minute reminder at
    // 23:40 the day before.
    for (int day = firstDay; day <= lastDay; ++day) {
        for (const PimScheduleInfo &s : TimedSchedules(day)) {
            // Absolute start: day 2 at 09:30 gives 2*1440+570 = 3450, so its reminder minutes are
            // 3420, 3445 and 3450, each kept only inside the span and while she is awake.
            const long start = static_cast<long>(day) * 1440 + s.hour * 60 + s.minute;
            for (int before : {30, 5, 0}) {
                const long m = start - before;
                if (m >= span.first && m <= span.last && awake(m))
                    reports.push_back({kScheduleKind, s.slot, m, before});
            }
        }
    }
    return reports;
}

void CReminders::ScheduleReminders() {
    CLife &l = life_;
    const long now = l.NowAbsolute();
    // With no mark yet, the check starts from now, as at start.
    if (mark_ < 0) StartMark();
    const MinuteSpan span = CheckedMinutes(mark_, now);
    if (span.Empty()) return;  // the clock went back: nothing until it passes the mark again
    // The mark moves to now before any balloon is asked, so the next check starts after these
    // minutes.
    mark_ = now;
    for (const ScheduleAnnouncement &a : PlanScheduleAnnouncements(Collect(span), now)) Announce(a);
}

void CReminders::Announce(const ScheduleAnnouncement &a) {
    // The item as it is now: one deleted meanwhile is skipped.
    PimScheduleInfo item{};
    bool found = false;
    // Anniversaries are read by id; schedules are found again among the timed schedules of their
    // start day.
    if (a.report.kind == kDailyKind) {
        found = GetPimMemori(&item, a.report.id) != 0;
    } else {
        // minute + before is the start, so a reminder at 1430 with before 30 gives start 1460, day
        // 1, not day 0.
        const long start = a.report.minute + a.report.before;
        for (const PimScheduleInfo &s : TimedSchedules(static_cast<int>(start / 1440))) {
            if (s.slot == a.report.id) {
                item = s;
                found = true;
                break;
            }
        }
    }
    if (!found) return;
    const std::string text = Field(item.text, sizeof item.text);
    AskRequest request;
    request.notify = true;
    // A late item gets the fixed late line and its start time before its text; a timely one gets
    // the line for its minutes before.
    if (a.late) {
        request.code = Big5(kLateReminderCode);
        request.texts = {{control::kItemText, LateItemText(item.hour, item.minute, text)}};
    } else {
        request.code = ScheduleReminderCode(a.report.before);
        request.texts = {{control::kItemText, text}};
    }
    life_.stage.Ask(dialog::kReminder, request);
}

// -------------------------------------------------------- anniversaries ----

void CReminders::AnniversaryReminders() {
    CLife &l = life_;
    int y = 0, m = 0, d = 0;
    l.Today(&y, &m, &d);
    const int count = GetPimMemoriCount();
    if (count <= 0) return;
    std::vector<int> ids(count), days(count);
    // n is how many entries the library filled into ids and days, with days holding the days
    // before each anniversary, at most count.
    const int n = GetPimMemoriCall(ids.data(), days.data(), count, y, m, d);
    for (int i = 0; i < n; ++i) {
        PimScheduleInfo item{};
        // An anniversary the library no longer gives is skipped.
        if (!GetPimMemori(&item, ids[i])) continue;
        AskRequest request;
        request.code = AnniversaryReminderCode(days[i]);
        request.texts = {{control::kItemText, Field(item.text, sizeof item.text)}};
        request.notify = true;
        l.stage.Ask(dialog::kReminder, request);
    }
}

// ---------------------------------------------------------------- to-dos ----

void CReminders::ToDoReminders() {
    CLife &l = life_;
    // Also checked after each to-do, so the list stops once her leaving begins.
    if (l.LeavingActive()) return;
    int y = 0, m = 0, d = 0;
    const int today = l.Today(&y, &m, &d);
    std::vector<PimToDoInfo> list(kToDoRoom);
    const int n = GetPimToDoList(y, m, d, list.data(), kToDoRoom);
    // An empty or failed list ends the check; otherwise the vector is cut to the n entries filled.
    if (n <= 0) return;
    list.resize(n);
    // Each to-do once per check, by the first pass that takes it.
    std::vector<ToDoCall> calls;
    calls.reserve(list.size());
    // Each to-do is classified once, against today, with its due date turned into a day number by
    // PimDaysCount.
    for (const PimToDoInfo &t : list)
        calls.push_back(ClassifyToDo(today, PimDaysCount(t.due_year, t.due_month, t.due_day), t.notice, t.finished != 0));
    // All due today first, then all overdue, then all coming up, in list order within each pass.
    for (ToDoPass pass : {ToDoPass::DueToday, ToDoPass::Overdue, ToDoPass::ComingUp}) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (calls[i].pass != pass) continue;
            AskToDo(list[i], calls[i], today);
            if (l.LeavingActive()) return;
        }
    }
}

void CReminders::AskToDo(PimToDoInfo &todo, const ToDoCall &call, int today) {
    CLife &l = life_;
    AskRequest request;
    request.code = Big5(call.code);
    request.texts = {{control::kToDoText, Field(todo.text, sizeof todo.text)}};
    // To-dos due before today get their own captions for the OK and postpone buttons.
    if (PimDaysCount(todo.due_year, todo.due_month, todo.due_day) < today)
        request.captions = {{answer::kOk, Big5("很順利")}, {answer::kPostpone, Big5("變更")}};
    // Escape means "not yet": only the answer "中止" gives a to-do up.
    request.escapeAnswer = answer::kOk;
    request.notify = true;
    const AskResult r = l.stage.Ask(dialog::kToDoReminder, request);
    if (r.byProgram) return;  // closed at bedtime or at the end: no answer
    // PostponeToDo says its own acknowledgement, so no answer line follows.
    if (r.answer == answer::kPostpone) {
        PostponeToDo(l, todo);
        return;
    }
    const char *line = ToDoAnswerCode(call.pass, r.answer);
    // An answer without a line for this pass changes nothing.
    if (!line) return;
    // Given up or done: she says so once the list has taken it.
    bool stored = true;
    // Only giving up and done touch the list; other answers with a line keep stored true.
    if (r.answer == answer::kCancel) {
        stored = DeletePimToDo(todo.slot);
    } else if (r.answer == answer::kDone) {
        todo.finished = 1;
        stored = ReplacePimToDo(&todo);
    }
    // A write that fails replaces her line with CouldNotWrite's words.
    l.Say(stored ? Big5(line) : CouldNotWrite());
}

int AskPostponement(CLife &life, PimToDoInfo &todo) {
    AskRequest due;
    due.code = Big5(PostponeCode(todo.spare));
    due.date = AskDate{todo.due_year, todo.due_month, todo.due_day};
    const AskResult date = life.stage.Ask(dialog::kDueDate, due);
    if (date.answer != answer::kOk) return date.answer;
    AskRequest notice;
    // The preset is clamped so a damaged value still opens in range: -5 shows 0, 250 shows 100.
    notice.count = std::clamp(todo.notice, 0, 100);
    const AskResult days = life.stage.Ask(dialog::kNoticeDays, notice);
    if (days.answer != answer::kOk) return days.answer;
    todo.due_year = date.date.year;
    todo.due_month = date.date.month;
    todo.due_day = date.date.day;
    todo.notice = days.count;
    // PostponeCode above read the count before this postponement; a count of 3 becomes 4, which is
    // over 3, so her mood drops.
    todo.spare = NextPostponeCount(todo.spare);
    if (PostponeAnnoys(todo.spare)) life.character.Condition().ChangeMood(-1, true);
    return answer::kOk;
}

bool PostponeToDo(CLife &life, PimToDoInfo &todo) {
    if (AskPostponement(life, todo) != answer::kOk) return false;
    if (!ReplacePimToDo(&todo)) {
        life.Say(CouldNotWrite());
        return false;
    }
    life.Say(Big5("[03W]＞對應變更的ＢＡＣＫ"));
    return true;
}

// ------------------------------------------------------- the day checks ----

void CReminders::DayChecks() {
    CLife &l = life_;
    CCharacter &c = l.character;
    // checkedDay_ is left alone here, so the first call after she is back and awake still checks.
    if (!c.present || c.asleep) return;
    int y = 0, m = 0, d = 0;
    const int today = l.Today(&y, &m, &d);
    // checkedDay_ stops repeats within this run without reading the registry; the registry date
    // stops them across runs on the same day.
    if (checkedDay_ == today) return;
    checkedDay_ = today;
    CRegistryStore &reg = l.svc.registry;
    const std::string date = DateSetting(y, m, d);
    if (reg.Read(kStartup, kChecked) == date) return;  // another run of today has checked
    // The date is written before the checks, so a run that closes midway does not repeat them that
    // day.
    reg.WriteString(kStartup, kChecked, date);
    // Room for one entry, since only whether any anniversary falls today matters.
    int ids[1], days[1];
    if (GetPimMemoriCall(ids, days, 1, y, m, d) > 0) l.Run(Command::AnniversaryReminders);
    std::vector<PimToDoInfo> todos(kToDoRoom);
    const int n = GetPimToDoList(y, m, d, todos.data(), kToDoRoom);
    // Only an unfinished to-do starts the to-do reminders; a negative n counts as none.
    if (std::any_of(todos.begin(), todos.begin() + std::max(n, 0), [](const PimToDoInfo &t) { return !t.finished; }))
        l.Run(Command::ToDoReminders);
}

}  // namespace pemi
