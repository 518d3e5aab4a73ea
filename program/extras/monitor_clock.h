// The monitor's clock, as rules without windows: typed date and time fields
// clamped and carried into a real date, the "-date" option, and the
// follower that moves the simulated clock on with the real minutes passed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace pemi {

struct ClockFields {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
    bool operator==(const ClockFields &) const = default;
};

// Clamps each field to its spinner's range (year 1900-2100, month 0-13,
// day 0 to the month's length + 1, hour -1 to 24, minute -1 to 60) and
// carries what lies outside a real date into its neighbours: minute 60 is
// 0 of the next hour, day 0 the last day of the month before, month 13 is
// January of the next year, and so on.  The result is a real date between
// 1900-01-01 0:00 and 2100-12-31 23:59.
ClockFields NormalizeClock(ClockFields typed);

// "2027/3/14" (also split at ":" and "-"): a real date; nothing otherwise.
std::optional<ClockFields> ParseDateOption(std::string_view text);

// Real minutes passed, counted on a clock that keeps running through a
// suspend.  Each Take answers the whole minutes since the last one that
// moved (the rest of a minute is kept).
class CClockFollower {
public:
    explicit CClockFollower(std::function<int64_t()> real_ms);
    int Take();

private:
    std::function<int64_t()> realMs_;
    int64_t last_;
};

// Milliseconds of the boot-time clock (monotonic, suspend included).
int64_t BootTimeMs();

}  // namespace pemi
