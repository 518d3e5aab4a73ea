// One source for today and now.  The tester automation (and the monitor
// window through its own requests) can replace the clock; everything that
// needs the date or the time asks here.
#pragma once

#include <string>

namespace pemi {

struct LocalTime {
    int year = 2000, month = 1, day = 1;  // month 1-12
    int hour = 0, minute = 0, second = 0;
    int weekday = 6;                       // 0 = Sunday
};

LocalTime Now();

// A fixed simulated time; it does not move by itself, only by another Set or
// by AdvanceClock.  The weekday is computed.
void SetClock(int year, int month, int day, int hour, int minute, int second = 0);
void AdvanceClock(int minutes);
void ResetClock();  // back to the real clock
bool ClockSimulated();

// Days since 1 January 1900 (that day is 0) and the weekday, shared with the
// PIM library's date arithmetic.
int DayNumber(int year, int month, int day);
int Weekday(int year, int month, int day);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

std::string FormatTime(const LocalTime &t);  // "2026-12-13 22:00"

}  // namespace pemi
