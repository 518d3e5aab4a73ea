// Rules of her reminders that need no state: the line of each kind of
// reminder, the to-do passes, the postpone count, and which reports of the
// minutes a check covers are said now, which late and which not at all.
#pragma once

#include <string>
#include <vector>

namespace pemi {

// The line of a schedule reminder by the minutes before the start (0, 5,
// 30); nullptr for any other value (no reminder).  UTF-8.
const char *ScheduleReminderCode(int minutes_before);
// The line of an anniversary reminder by the days before the day.  UTF-8.
const char *AnniversaryReminderCode(int days_before);
// The line of a schedule reminder said late (its minute went by unseen).
inline constexpr const char *kLateReminderCode = "[57S]＞行程：來不及提醒";

// The to-do passes of one check: due today, overdue, coming up; None when a
// to-do is not announced (done, or not yet within its notice days).
enum class ToDoPass { None, DueToday, Overdue, ComingUp };
struct ToDoCall {
    ToDoPass pass = ToDoPass::None;
    const char *code = nullptr;  // its line (UTF-8)
};
// `today` and `due` are day numbers; a negative notice counts as 0.
ToDoCall ClassifyToDo(int today, int due, int notice, bool finished);
// The lines said after the answers of a to-do reminder (1 not yet, 2 given
// up, 1172 done), by its pass.  UTF-8.
const char *ToDoAnswerCode(ToDoPass pass, int answer);

// Postponing: the line of balloon 208 by the postpone count held in the
// to-do's spare field, and the count after one more postponement (0 counts
// as 1 first, so the first postponement leaves 2).  A damaged count (below
// 0, or huge) is capped and never overflows.
const char *PostponeCode(int count);
int NextPostponeCount(int count);
// From the third postponement on (a new count over 3) she is annoyed.
inline bool PostponeAnnoys(int new_count) { return new_count > 3; }

// One report of a schedule check: an item (kind + id) due at `minute`
// (absolute) with `before` minutes to go, found by the check of `minute`.
struct ScheduleReport {
    int kind = 0;        // 0 a daily anniversary (id: its ordinal), 1 a schedule (id: its slot)
    int id = 0;
    long minute = 0;     // the minute it was reported for
    int before = 0;      // minutes before its start
};
// What is said: each item once.  An item reported at `now` with a reminder
// of its own is said as now; an item reported only at earlier minutes (with a
// reminder of their own) is said once, late; reports without a reminder
// (another number of minutes before) are dropped.  Late ones come first, by
// their minute, then the ones of now in the order reported.
struct ScheduleAnnouncement {
    ScheduleReport report;
    bool late = false;
};
std::vector<ScheduleAnnouncement> PlanScheduleAnnouncements(const std::vector<ScheduleReport> &reports, long now);

// The minutes a schedule check covers: after `mark` up to `now`, the last
// 1440 at most.  Empty when now is not after the mark.  *reset is set when
// the clock went back by more than a day: the mark no longer counts and only
// `now` is covered.
struct MinuteSpan {
    long first = 0, last = -1;  // inclusive; empty when last < first
    bool Empty() const { return last < first; }
};
MinuteSpan CheckedMinutes(long mark, long now, bool *reset = nullptr);

// "HH:MM" + wide space + text: the item of a late reminder.  Big5.
std::string LateItemText(int hour, int minute, const std::string &text);

}  // namespace pemi
