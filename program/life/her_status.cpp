/*
 * Answers the tray icon's two questions about her. StateWord maps the monitor's last status to one
 * word through a fixed four-entry table. NextReminder walks forward from today through the PIM
 * library's schedule search, one day at a time. For each day it keeps only the schedules that
 * begin on that day and hands them to EarliestFrom, which picks the earliest timed, non-repeating
 * one that is not before now. The first day that yields one ends the search.
 */
#include "life/her_status.h"

#include <array>
#include <cstring>
#include <tuple>
#include <vector>

#include "PemiPim.h"
#include "life/life.h"
#include "pemi/calendar.h"

namespace pemi {

// The match must be exact; any status that is not among the four entries gets the default word.
const char *StateWord(std::string_view monitor_status) {
    static constexpr std::array<std::pair<std::string_view, const char *>, 4> kWords{{
        {"就寢開始", "睡覺中"}, {"睡覺中", "睡覺中"}, {"外出", "外出中"}, {"外出中", "外出中"}}};
    for (const auto &[status, word] : kWords)
        if (monitor_status == status) return word;
    return "平常";
}

std::optional<Reminder> EarliestFrom(const PimScheduleInfo *schedules, int count, const LocalTime &now) {
    // Times are compared as a tuple of year, month, day, hour and minute, so any earlier day
    // orders first whatever its hour.
    auto when = [](const Reminder &r) { return std::tie(r.year, r.month, r.day, r.hour, r.minute); };
    const Reminder from{now.year, now.month, now.day, now.hour, now.minute, {}};
    std::optional<Reminder> best;
    for (int i = 0; i < count; ++i) {
        const PimScheduleInfo &s = schedules[i];
        // Repeating records are skipped, and so are schedules with a negative minute (no time of
        // day).
        if (s.repeat != 0 || s.minute < 0) continue;
        Reminder r{s.start_year, s.start_month, s.start_day, s.hour, s.minute,
                   std::string(s.text, strnlen(s.text, sizeof s.text))};
        // A schedule at the current minute still counts; only earlier minutes are dropped.
        if (when(r) < when(from)) continue;
        // The strict less-than keeps the first of several equal times, in input order.
        if (!best || when(r) < when(*best)) best = std::move(r);
    }
    return best;
}

std::optional<Reminder> NextReminder(const CLife &life, int days) {
    const LocalTime now = life.Now();
    const int today = calendar::DaysCount(now.year, now.month, now.day);
    // A buffer of 256 records; its size is passed to the search, and the count it returns is n.
    std::vector<PimScheduleInfo> found(256);
    for (int d = 0; d < days; ++d) {
        const calendar::Date date = calendar::DateOfDay(today + d);
        const int n = SearchPimScheduleDate(date.year, date.month, date.day, found.data(), static_cast<int>(found.size()));
        // A schedule running through this day from an earlier one has started.
        std::vector<PimScheduleInfo> starting;
        for (int i = 0; i < n; ++i)
            if (found[i].start_year == date.year && found[i].start_month == date.month && found[i].start_day == date.day)
                starting.push_back(found[i]);
        // `now` is the same for every day, so in effect only today's filter can drop a schedule;
        // schedules starting on later days all come after now.
        if (auto r = EarliestFrom(starting.data(), static_cast<int>(starting.size()), now)) return r;
    }
    return std::nullopt;
}

}  // namespace pemi
