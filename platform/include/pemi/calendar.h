// The one calendar of the program and the PIM library: the proleptic
// Gregorian calendar with plain 32-bit integers.  Nothing here validates its
// arguments: a month outside 1-12 or a day beyond the month's length is
// simply counted through (32 January is 1 February), which the monthly
// anniversary check relies on.
#pragma once

namespace pemi::calendar {

// Divisible by 4 and not by 100, or divisible by 400.
bool IsLeapYear(int year);

// Days of the month; 31 for a month outside 1-12.
int DaysInMonth(int year, int month);

// Days since 1 January 1900 (that day is 0).  Years before 1900 add nothing,
// month numbers beyond 12 count 30 days each, the day is not clamped.
int DaysCount(int year, int month, int day);

// Weekday, 0 = Sunday ... 6 = Saturday.
int DayOfWeek(int year, int month, int day);

// The date of a day number (0 = 1 January 1900; negative numbers give 1900-01-01).
struct Date {
    int year = 1900, month = 1, day = 1;
};
Date DateOfDay(int day_number);

}  // namespace pemi::calendar
