/*
 * Supplies the program's local time, either from the system clock or from a simulated time that
 * SetClock stores in g_sim until ResetClock clears it. AdvanceClock converts the current time to
 * minutes using calendar::DaysCount, adds the step, converts back with DateOfDay, and stores the
 * result, so afterwards the clock is always simulated. ProgramClock exposes Now through the Clock
 * interface, and FormatTime renders a time to the minute.
 */
#include "pemi/clock.h"

#include "pemi/calendar.h"

#include <cstdio>
#include <ctime>
#include <optional>

namespace pemi {
namespace {

// When set, Now returns this value as it stands; it does not move with real time.
std::optional<LocalTime> g_sim;

}  // namespace

LocalTime Now() {
    if (g_sim) return *g_sim;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets below.
    localtime_r(&t, &tm);
    LocalTime lt;
    lt.year = tm.tm_year + 1900;
    lt.month = tm.tm_mon + 1;
    lt.day = tm.tm_mday;
    lt.hour = tm.tm_hour;
    lt.minute = tm.tm_min;
    lt.second = tm.tm_sec;
    lt.weekday = tm.tm_wday;
    return lt;
}

const Clock &ProgramClock() {
    struct Program : Clock {
        LocalTime Now() const override { return pemi::Now(); }
    };
    static const Program clock;
    return clock;
}

void SetClock(int year, int month, int day, int hour, int minute, int second) {
    LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    // Uses the same numbering as tm_wday, 0 for Sunday: 2000-01-01 gives 6, a Saturday.
    t.weekday = calendar::DayOfWeek(year, month, day);
    g_sim = t;
}

void AdvanceClock(int minutes) {
    const LocalTime t = Now();
    // Minutes since day 0 of the calendar. For example, 23:50 plus 20 minutes reaches the next
    // day's count, and the minute of day is 10, so the time becomes 00:10. Seconds are carried
    // over unchanged.
    const long total = static_cast<long>(calendar::DaysCount(t.year, t.month, t.day)) * 1440 + t.hour * 60 + t.minute +
                       minutes;
    const calendar::Date d = calendar::DateOfDay(static_cast<int>(total / 1440));
    const int minuteOfDay = static_cast<int>(total % 1440);
    SetClock(d.year, d.month, d.day, minuteOfDay / 60, minuteOfDay % 60, t.second);
}

int MsToNextMinute() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // Milliseconds already past in the current real-time minute, so the result runs from 1 to
    // 60000 and ignores any simulated time.
    const long ms = (static_cast<long>(ts.tv_sec) % 60) * 1000 + ts.tv_nsec / 1000000;
    return static_cast<int>(60000 - ms);
}

void ResetClock() { g_sim.reset(); }

bool ClockSimulated() { return g_sim.has_value(); }

std::string FormatTime(const LocalTime &t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return buf;
}

}  // namespace pemi
