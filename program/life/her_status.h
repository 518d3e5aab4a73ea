// What the tray icon tells of her at a glance: her state in one word and the
// next thing she will remind you of.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "PemiPimRecords.h"
#include "pemi/clock.h"

namespace pemi {

class CLife;

// 平常, 外出中 or 睡覺中 (UTF-8) for the monitor's last report: going to bed
// and sleeping are 睡覺中, leaving and being out 外出中, everything else
// (waking, coming home, before the first report) 平常.
const char *StateWord(std::string_view monitor_status);

// A schedule with a time of day.
struct Reminder {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    std::string text;  // Big5
};

// The earliest of `count` schedules that has a time of day and starts at or
// after `now` (to the minute); anniversaries (repeating records) and
// schedules without a time are not reminders here.
std::optional<Reminder> EarliestFrom(const PimScheduleInfo *schedules, int count, const LocalTime &now);

// Her next reminder: the first such schedule from now on, looking up to
// `days` days ahead in the PIM library (none while the library is closed).
std::optional<Reminder> NextReminder(const CLife &life, int days = 31);

}  // namespace pemi
