#include "pemi/calendar.h"

#include <cstdint>

namespace pemi::calendar {
namespace {

// Leap years in 1 .. y for y >= 0.
int64_t LeapYearsThrough(int64_t y) { return y / 4 - y / 100 + y / 400; }

int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Days of the months before month m (1-12) in a common year.
constexpr int kDaysBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

// The count is the sum of the whole years from 1900, the whole months of the
// year and the day, as a year-by-year and month-by-month loop would add them;
// the closed forms keep it constant-time for any argument.
int DaysCount(int year, int month, int day) {
    int64_t days = 0;
    if (year > 1900) {
        const int64_t years = static_cast<int64_t>(year) - 1900;
        days += years * 365 + LeapYearsThrough(static_cast<int64_t>(year) - 1) - LeapYearsThrough(1899);
    }
    const bool leap = IsLeapYear(year);
    if (month > 1) {
        if (month <= 12) {
            days += kDaysBefore[month] + (leap && month > 2 ? 1 : 0);
        } else {
            days += 365 + (leap ? 1 : 0) + (static_cast<int64_t>(month) - 13) * 30;
        }
    }
    days += static_cast<int64_t>(day) - 1;
    return Wrap(days);
}

int DayOfWeek(int year, int month, int day) {
    int64_t y = year, m = month;
    if (m == 1 || m == 2) {
        y -= 1;
        m += 12;
    }
    const int64_t sum = day + y + y / 4 - y / 100 + y / 400 + (13 * m + 8) / 5;
    return static_cast<int>(sum % 7);
}

Date DateOfDay(int n) {
    Date d;
    if (n <= 0) return d;
    // Whole years first (an estimate a year short at most), then months.
    int y = 1900 + n / 366;
    while (DaysCount(y + 1, 1, 1) <= n) ++y;
    int m = 1;
    while (m < 12 && DaysCount(y, m + 1, 1) <= n) ++m;
    d.year = y;
    d.month = m;
    d.day = n - DaysCount(y, m, 1) + 1;
    return d;
}

}  // namespace pemi::calendar
