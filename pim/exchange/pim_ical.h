// Schedules, anniversaries and to-dos as iCalendar (RFC 5545), through
// libical.
//
// Record                          iCalendar
// timed schedule                  VEVENT, DTSTART date and time (floating)
// date-only schedule              VEVENT, DTSTART date, DTEND the next day
// term schedule                   VEVENT, DTSTART and DTEND dates (DTEND the
//                                 day after the last, as the standard has it)
// anniversary (yearly, monthly,   VEVENT with RRULE FREQ=YEARLY, MONTHLY,
//   weekly, daily)                WEEKLY, DAILY, first day in 2000, and a
//                                 VALARM from the notice (days, for daily
//                                 ones minutes, before)
// to-do                           VTODO, DUE date, STATUS and COMPLETED when
//                                 finished, the notice as a VALARM before DUE
// text, category                  SUMMARY, CATEGORIES
//
// Reading other programs' files: times with a time zone are turned into the
// computer's local time; an event over several days becomes a term schedule,
// a one-day all-day event a date-only schedule; a repetition Pemi cannot keep
// (every second week, the second Sunday, …) is imported once on its first day
// and noted; the end of a repetition (COUNT, UNTIL) is noted and dropped.
#pragma once

#include <string_view>

#include "pim_exchange.h"

namespace pemi::pim {

ImportBatch ReadICalendar(std::string_view bytes);

// Every schedule, anniversary and to-do of the store, in slot order.
ExportResult WriteICalendar(const PimStore &store);

}  // namespace pemi::pim
