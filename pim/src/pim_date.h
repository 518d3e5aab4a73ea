// Calendar arithmetic of the PIM library on the proleptic Gregorian calendar
// with plain 32-bit integers.  Nothing here validates its arguments: a month
// outside 1-12 or a day beyond the month's length is simply counted through
// (32 January is 1 February), which the monthly anniversary check relies on.
#pragma once

#include <cstdint>

namespace pemi::pim {

// Divisible by 4 and not by 100, or divisible by 400.
bool IsLeapYear(int year);

// Days of the month; 31 for a month outside 1-12.
int DaysInMonth(int year, int month);

// Days since 1 January 1900 (that day is 0).  Years before 1900 add nothing,
// month numbers beyond 12 count 30 days each, the day is not clamped.
int DaysCount(int year, int month, int day);

// Weekday, 0 = Sunday ... 6 = Saturday.
int DayOfWeek(int year, int month, int day);

// Packed forms of the data file and the records.  They wrap around like the
// 32-bit arithmetic they come from instead of overflowing.
constexpr int32_t PackDate(int year, int month, int day) {
    return static_cast<int32_t>(static_cast<uint32_t>(year) * 10000u + static_cast<uint32_t>(month) * 100u +
                                static_cast<uint32_t>(day));
}
constexpr int32_t PackTime(int hour, int minute) {
    return static_cast<int32_t>(static_cast<uint32_t>(hour) * 100u + static_cast<uint32_t>(minute));
}
constexpr int DateYear(int32_t packed) { return packed / 10000; }
constexpr int DateMonth(int32_t packed) { return packed % 10000 / 100; }
constexpr int DateDay(int32_t packed) { return packed % 100; }
constexpr int TimeHour(int32_t packed) { return packed / 100; }
constexpr int TimeMinute(int32_t packed) { return packed % 100; }

}  // namespace pemi::pim
