// Her reminders: schedules shortly before they start (daily anniversaries
// through the library's report of the minute, timed one-off schedules found
// by date), anniversaries in the days before they recur, and to-dos that are
// due, overdue or coming up — each in a reminder balloon (300, 234).
//
// No schedule reminder is lost: the check keeps the last minute it covered
// and, whenever she is present and awake, looks at every minute since (a day
// at most, none of her sleeping window).  An item reported only in minutes
// that went by unseen (the machine asleep, the clock moved, a conversation
// held the check, she was out) is said once, late.
//
// The day's anniversary and to-do checks run once a day, the first time she
// is present and awake that day ("Startup"/"Checked").
#pragma once

#include <vector>

#include "PemiPimRecords.h"
#include "life/reminder_rules.h"

namespace pemi {

class CLife;

class CReminders {
public:
    explicit CReminders(CLife &life);

    // At start: the check covers minutes from now on.
    void StartMark();
    // The day's anniversary and to-do checks, when they have not run today
    // and she is present and awake.
    void DayChecks();

    // What the schedule check reports for the minutes of `span` (request 997
    // answers each of them while the library is asked).
    std::vector<ScheduleReport> Collect(const MinuteSpan &span);
    long Mark() const { return mark_; }

private:
    void ScheduleReminders();      // 32829
    void AnniversaryReminders();   // 32851
    void ToDoReminders();          // 32830
    void Announce(const ScheduleAnnouncement &a);
    void AskToDo(PimToDoInfo &todo, const ToDoCall &call, int today);
    // Timed one-off schedules of a day (no repeat, a time of day, starting
    // that day): the ones reminded 30, 5 and 0 minutes ahead.  Valid until
    // the next call.
    const std::vector<PimScheduleInfo> &TimedSchedules(int day_number);

    CLife &life_;
    long mark_ = -1;        // the last absolute minute the schedule check covered
    int checkedDay_ = -1;   // the day the day checks ran (as far as this run knows)
    std::vector<PimScheduleInfo> found_;  // the schedules of a day, searched
};

// Postponing a to-do — the reminders' answer 1188 and the to-do change
// conversation's "日期" share it.  Asks the new due date (balloon 208, its
// line by the postpone count in the to-do's spare field, preset with the due
// date) and then the notice days (210, preset with the to-do's).  On answer
// 1 of both the due date, the notice days and the count are stored in
// `todo` (from the third postponement on she is annoyed: mood −1) and 1 is
// returned; any other answer of 208 or 210 (Escape, "還是算了", 1170 "回去")
// is returned with `todo` unchanged.  Nothing is written to the library.
int AskPostponement(CLife &life, PimToDoInfo &todo);
// AskPostponement, then the to-do written back (ReplacePimToDo) and her
// acknowledgement "[03W]" (her plain words instead when the list does not
// take it: gone meanwhile, or no save this run).  True when it was postponed.
bool PostponeToDo(CLife &life, PimToDoInfo &todo);

}  // namespace pemi
