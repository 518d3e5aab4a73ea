#include "pemi/clock.h"

#include <cstdio>
#include <ctime>
#include <optional>

namespace pemi {
namespace {

std::optional<LocalTime> g_sim;

}  // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DayNumber(int year, int month, int day) {
    // Days from 1900-01-01 through a civil-from-days style computation.
    auto days_from_civil = [](long y, unsigned m, unsigned d) {
        y -= m <= 2;
        const long era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + static_cast<long>(doe);
    };
    return static_cast<int>(days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                            days_from_civil(1900, 1, 1));
}

int Weekday(int year, int month, int day) {
    // 1900-01-01 was a Monday.
    int n = DayNumber(year, month, day);
    return ((n + 1) % 7 + 7) % 7;
}

LocalTime Now() {
    if (g_sim) return *g_sim;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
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

void SetClock(int year, int month, int day, int hour, int minute, int second) {
    LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.weekday = Weekday(year, month, day);
    g_sim = t;
}

void AdvanceClock(int minutes) {
    LocalTime t = Now();
    long total = static_cast<long>(DayNumber(t.year, t.month, t.day)) * 1440 + t.hour * 60 + t.minute + minutes;
    long dayNo = total / 1440;
    int minuteOfDay = static_cast<int>(total % 1440);
    // Walk back from the day number to a date.
    int y = 1900 + static_cast<int>(dayNo / 366);
    while (DayNumber(y + 1, 1, 1) <= dayNo) ++y;
    int m = 1;
    while (m < 12 && DayNumber(y, m + 1, 1) <= dayNo) ++m;
    int d = static_cast<int>(dayNo - DayNumber(y, m, 1)) + 1;
    SetClock(y, m, d, minuteOfDay / 60, minuteOfDay % 60, t.second);
}

void ResetClock() { g_sim.reset(); }

bool ClockSimulated() { return g_sim.has_value(); }

std::string FormatTime(const LocalTime &t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return buf;
}

}  // namespace pemi
