// Calendar arithmetic of the PIM library: the program's one calendar
// (pemi/calendar.h) and the packed date and time forms of its records.
#pragma once

#include <cstdint>

#include "pemi/calendar.h"

namespace pemi::pim {

using calendar::DayOfWeek;
using calendar::DaysCount;
using calendar::DaysInMonth;
using calendar::IsLeapYear;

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
