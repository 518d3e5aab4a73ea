// Her day: the time windows around the user's bedtime, the room and the
// tune of each time band, and her errands.  All times are minutes: of the day
// (0-1439) or absolute (day number x 1440 + minute of the day).
#pragma once

#include <string>
#include <string_view>

namespace pemi {

class CRegistryStore;
class CStoryFlags;
class CCondition;
class RandomSource;

// The windows of one night, from the bedtime B:
//   sleeping window  B <= t < W, W = B + 480 (wrapping past midnight);
//   early night      B <= t < B + 180;
//   before waking    W - 30 <= t < W.
struct NightWindows {
    explicit NightWindows(int bedtime);
    int bedtime, wake, earlyEnd, beforeWake;
    // While the sleep lock holds she is never in the sleeping window.
    bool Sleeping(int t, bool sleep_locked = false) const;
    bool EarlyNight(int t) const;
    bool BeforeWaking(int t) const;
    // Absolute minute of her wake-up for day `day` at minute t; 0 when t is
    // outside the sleeping window.
    long WakeUpMinute(int day, int t) const;
};

// Whether t lies in [from, to) of a window that may wrap past midnight.
bool InWindow(int t, int from, int to);

// Her bedtime (minute of the day) from the stored hour and minute texts.
// Anything but an hour 0-23 and a minute 0-59 (a hand-edited "99", "abc")
// gives the default, 22:00.
int BedtimeFromSettings(std::string_view hour, std::string_view minute);

// The errand rules.
struct ErrandDay {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    int weekday = 0;   // 0 = Sunday
    long now = 0;      // absolute minute
    int dayNumber = 0;
};

class CErrands {
public:
    CErrands(CRegistryStore &registry, CStoryFlags &flags, CCondition &condition, RandomSource &random);

    // Reads "job"/"date" and "job"/"week"; without a valid date (a real day)
    // and weekday (1-5), schedules the next errand at once (answers true
    // then), so a damaged schedule never stops her errands for good.
    bool LoadSchedule(const ErrandDay &today);
    // Next errand: the coming Sunday (a Sunday goes a full week ahead), a
    // weekday 1-5 drawn at random; written to "job".
    void ScheduleNext(const ErrandDay &today);
    int NextDate() const { return nextDate_; }    // yyyymmdd, 0 when none
    int NextWeekday() const { return nextWeekday_; }

    // Is she out on an errand?  `first_start_of_day` is false when a
    // previous start exists and no day has passed.  With commit, a new
    // errand is written down ("job"/"start", "job"/"end"), the next one
    // scheduled and the flag "_job" set.
    bool Check(const ErrandDay &today, bool first_start_of_day, const NightWindows &night, bool sleep_locked,
               bool commit);
    // The errand that is under way ("job"/"start" <= now < "job"/"end").
    bool InProgress(long now) const;
    void Clear();  // erases "job"/"start" and "job"/"end"
    bool noticeShown = false;  // the first-errand notice of this run

private:
    CRegistryStore &registry_;
    CStoryFlags &flags_;
    CCondition &condition_;
    RandomSource &random_;
    int nextDate_ = 0, nextWeekday_ = 0;
};

}  // namespace pemi
