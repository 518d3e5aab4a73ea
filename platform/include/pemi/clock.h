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

// The clock as a service handed to whoever asks for the time: the one clock
// of the program (Now above), or a fixed time in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime Now() const = 0;
};
const Clock &ProgramClock();

// A fixed simulated time; it does not move by itself, only by another Set or
// by AdvanceClock.  The weekday is computed.
void SetClock(int year, int month, int day, int hour, int minute, int second = 0);
void AdvanceClock(int minutes);
void ResetClock();  // back to the real clock
bool ClockSimulated();

// Milliseconds of real time until the turn of the minute.
int MsToNextMinute();

std::string FormatTime(const LocalTime &t);  // "2026-12-13 22:00"

}  // namespace pemi
