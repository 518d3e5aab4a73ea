/*
 * Derives the night windows from a bedtime, parses the stored bedtime, and runs her errands.
 * CErrands keeps its state in the registry's "job" section and in nextDate_ and nextWeekday_,
 * which LoadSchedule or ScheduleNext fill in. Check compares today with those two fields. It reads
 * her friendship for the errand's length, draws from RandomSource, and tests the flag "_job" to
 * tell a first errand from later ones. With commit, it records start and end, schedules the next
 * errand and sets the flag.
 */
#include "character/daily_cycle.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "character/condition.h"
#include "character/settings.h"
#include "pemi/calendar.h"
#include "pemi/random.h"
#include "pemi/registry.h"
#include "text/story_flags.h"

namespace pemi {

bool InWindow(int t, int from, int to) {
    if (from <= to) return t >= from && t < to;
    // Example: a window from 1320 (22:00) to 360 (06:00) holds t = 30 but not t = 600.
    return t >= from || t < to;  // wraps past midnight
}

NightWindows::NightWindows(int b) : bedtime(b) {
    // Example: bedtime 1320 gives wake 360 (1800 - 1440), earlyEnd 60 and beforeWake 330. Only
    // bedtime 960 reaches exactly 1440, and wake is then kept at 1440 rather than wrapped to 0.
    wake = b + 480 <= 1440 ? b + 480 : b + 480 - 1440;
    earlyEnd = b + 180 > 1440 ? b + 180 - 1440 : b + 180;
    beforeWake = wake - 30 < 0 ? wake - 30 + 1440 : wake - 30;
}

bool NightWindows::Sleeping(int t, bool sleep_locked) const {
    if (sleep_locked) return false;
    if (wake == 1440) return t >= bedtime;  // bedtime 16:00: asleep until midnight
    return InWindow(t, bedtime, wake);
}

bool NightWindows::EarlyNight(int t) const { return InWindow(t, bedtime, earlyEnd); }

bool NightWindows::BeforeWaking(int t) const {
    if (wake == 1440) return t >= beforeWake;
    return InWindow(t, beforeWake, wake);
}

long NightWindows::WakeUpMinute(int day, int t) const {
    // Example: bedtime 1320, wake 360, day 10. At t = 1380 neither test holds, so the answer is
    // 10*1440 + 360 + 1440. At t = 120, t < wake, so it is 10*1440 + 360.
    if (!Sleeping(t)) return 0;
    const long base = static_cast<long>(day) * 1440;
    // Bedtime before midnight and not yet past it: she wakes tomorrow.
    if (bedtime < wake || t < wake) return base + wake;
    return base + wake + 1440;
}

CErrands::CErrands(CRegistryStore &registry, CStoryFlags &flags, CCondition &condition, RandomSource &random)
    : registry_(registry), flags_(flags), condition_(condition), random_(random) {}

namespace {

// A whole decimal number in [low, high], or -1.
int Number(std::string_view text, int low, int high) {
    // from_chars takes no leading space or '+', and an empty text fails. The check p != end turns
    // trailing text such as "12a" into -1 as well.
    int v = 0;
    const char *end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || v < low || v > high) return -1;
    return v;
}

}  // namespace

int BedtimeFromSettings(std::string_view hour, std::string_view minute) {
    const int h = Number(hour, 0, 23), m = Number(minute, 0, 59);
    // One bad part drops both: hour "7" with minute "99" gives 1320, not 420.
    return h < 0 || m < 0 ? 22 * 60 : h * 60 + m;
}

bool CErrands::LoadSchedule(const ErrandDay &today) {
    using namespace settings;
    const std::string date = registry_.Read(kJob, kJobDate);
    const int week = Number(registry_.Read(kJob, kJobWeek), 1, 5);
    int y = 0, m = 0, d = 0;
    char rest = 0;
    // The %c must stay unmatched: a count of 4 means something follows the day, and that date is
    // refused. The check week > 0 also refuses the -1 that Number gives for a bad weekday.
    if (std::sscanf(date.c_str(), "%d/%d/%d%c", &y, &m, &d, &rest) == 3 && y >= 1900 && y <= 9999 && m >= 1 &&
        m <= 12 && d >= 1 && d <= calendar::DaysInMonth(y, m) && week > 0) {
        // Kept as yyyymmdd, so Check can order dates as plain integers.
        nextDate_ = y * 10000 + m * 100 + d;
        nextWeekday_ = week;
        return false;
    }
    ScheduleNext(today);
    return true;
}

void CErrands::ScheduleNext(const ErrandDay &today) {
    // Example: a Wednesday (3) the 29th of a 30-day month gives d = 33. The loop takes 30 off and
    // lands on the 3rd of the next month, rolling the year after December.
    int y = today.year, m = today.month, d = today.day + (7 - today.weekday);
    while (d > calendar::DaysInMonth(y, m)) {
        d -= calendar::DaysInMonth(y, m);
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    nextDate_ = y * 10000 + m * 100 + d;
    nextWeekday_ = random_.Next() % 5 + 1;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d/%d", y, m, d);
    registry_.WriteString(settings::kJob, settings::kJobDate, buf);
    registry_.WriteInt(settings::kJob, settings::kJobWeek, nextWeekday_);
}

bool CErrands::InProgress(long now) const {
    using namespace settings;
    const std::string s = registry_.Read(kJob, kJobStart), e = registry_.Read(kJob, kJobEnd);
    // An empty start or end, as left by Clear, means no errand. atol reads text that is not a
    // number as 0.
    if (s.empty() || e.empty()) return false;
    const long start = std::atol(s.c_str()), end = std::atol(e.c_str());
    return start <= now && now < end;
}

void CErrands::Clear() {
    registry_.WriteString(settings::kJob, settings::kJobStart, "");
    registry_.WriteString(settings::kJob, settings::kJobEnd, "");
}

bool CErrands::Check(const ErrandDay &today, bool first_start_of_day, const NightWindows &night, bool sleep_locked,
                     bool commit) {
    // Once the notice has been shown in this run, Check answers false even while a stored errand
    // is under way.
    if (noticeShown) return false;
    if (InProgress(today.now)) return true;
    // A new errand starts only between 11:00 and 23:59, and only on the day's first start.
    if (today.hour <= 10 || today.hour > 23 || !first_start_of_day) return false;
    const int date = today.year * 10000 + today.month * 100 + today.day;
    // After the first errand, the stored date must have been reached and the weekday must match.
    // Before it, any weekday 1-5 will do.
    if (flags_.TestFlags("_job")) {
        if (date < nextDate_ || today.weekday != nextWeekday_) return false;
    } else if (today.weekday < 1 || today.weekday > 5) {
        return false;  // the first errand ever falls on a working day
    }
    const int f = condition_.Friendship();
    // Lower friendship makes errands longer. The base is 10, 20 or 30 minutes for friendship
    // above, at or below 0, plus Next() % 10.
    const int duration = (f > 0 ? 10 : f == 0 ? 20 : 30) + random_.Next() % 10;
    const int t = today.hour * 60 + today.minute;
    // Only the start and end minutes are tested, the end wrapping past midnight. Example: bedtime
    // 1320, t = 1300, duration 25: the end 1325 lies in her sleeping window, so no errand.
    if (night.Sleeping(t, sleep_locked) || night.Sleeping((t + duration) % 1440, sleep_locked)) return false;
    // Without commit nothing is written; the caller only learns that an errand would start now.
    if (!commit) return true;
    registry_.WriteString(settings::kJob, settings::kJobStart, std::to_string(today.now));
    registry_.WriteString(settings::kJob, settings::kJobEnd, std::to_string(today.now + duration));
    ScheduleNext(today);
    flags_.SetFlag("_job");
    return true;
}

}  // namespace pemi
