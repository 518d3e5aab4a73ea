/*
 * Keeps the monitor's simulated clock in range and moving. NormalizeClock folds carried field
 * values into a real date and time, and ParseDateOption reads the -date argument. CClockFollower,
 * fed by BootTimeMs, counts the real minutes that the monitor's Tick adds to the clock.
 */
#include "extras/monitor_clock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "pemi/calendar.h"

namespace pemi {

// Each field may be one step past its range, as the carrying spinners allow. It is clamped there,
// then turned into minutes and back, so minute -1 at 0:00 on the 1st becomes 23:59 on the previous
// month's last day.
ClockFields NormalizeClock(ClockFields t) {
    t.year = std::clamp(t.year, 1900, 2100);
    t.month = std::clamp(t.month, 0, 13);
    // The day's range follows the month as the spinner shows it.
    const int shownMonth = std::clamp(t.month, 1, 12);
    t.day = std::clamp(t.day, 0, calendar::DaysInMonth(t.year, shownMonth) + 1);
    t.hour = std::clamp(t.hour, -1, 24);
    t.minute = std::clamp(t.minute, -1, 60);
    // The month carries into the year; then everything counts in minutes
    // from the first of that month.
    if (t.month < 1) {
        t.month = 12;
        --t.year;
    } else if (t.month > 12) {
        t.month = 1;
        ++t.year;
    }
    // 73414 is the count of days in 201 years that include 49 leap days.
    constexpr long kLow = 0, kHigh = 1440L * 73414 - 1;  // 1900-01-01 0:00 .. 2100-12-31 23:59
    long total = (static_cast<long>(calendar::DaysCount(t.year, t.month, 1)) + t.day - 1) * 1440 + t.hour * 60 + t.minute;
    // Month 0 of 1900 carries into 1899, below the range, so it is pinned to the lowest minute.
    if (t.year < 1900) total = kLow;
    total = std::clamp(total, kLow, kHigh);
    const calendar::Date d = calendar::DateOfDay(static_cast<int>(total / 1440));
    const int m = static_cast<int>(total % 1440);
    return {d.year, d.month, d.day, m / 60, m % 60};
}

std::optional<ClockFields> ParseDateOption(std::string_view text) {
    std::string s(text);
    for (char &c : s)
        if (c == '/' || c == ':' || c == '-') c = ' ';
    int y = 0, m = 0, d = 0;
    char extra = 0;
    // Exactly three numbers are required: trailing text makes sscanf return 4 and missing numbers
    // return less than 3, and both are rejected.
    if (std::sscanf(s.c_str(), "%d %d %d %c", &y, &m, &d, &extra) != 3) return std::nullopt;
    if (y < 1900 || y > 2100 || m < 1 || m > 12 || d < 1 || d > calendar::DaysInMonth(y, m)) return std::nullopt;
    ClockFields f;
    f.year = y;
    f.month = m;
    f.day = d;
    return f;
}

// The starting point is read once, at construction.
CClockFollower::CClockFollower(std::function<int64_t()> real_ms) : realMs_(std::move(real_ms)), last_(realMs_()) {}

int CClockFollower::Take() {
    const int64_t now = realMs_();
    const int64_t minutes = (now - last_) / 60000;
    if (minutes <= 0) return 0;
    // Only whole minutes are consumed. The 30 s left over from 150 s count toward the next call.
    last_ += minutes * 60000;
    return static_cast<int>(minutes);
}

// CLOCK_BOOTTIME keeps counting through a suspend, so the missed minutes reach the clock.
int64_t BootTimeMs() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace pemi
