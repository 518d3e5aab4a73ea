/*
 * Rules for reminders, all taking their inputs as plain integers. They pick the category code for
 * a schedule or anniversary lead time, classify a to-do by its due day, and pick the line that
 * fits her reply. They also give the postponement line and count. PlanScheduleAnnouncements picks
 * one report per item and puts late ones before current ones. CheckedMinutes bounds the minutes to
 * catch up to at most one day.
 */
#include "life/reminder_rules.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>

#include "pemi/big5.h"

namespace pemi {

// Only 0, 5 and 30 minutes have a code. Other lead times give null, and PlanScheduleAnnouncements
// then skips the report.
const char *ScheduleReminderCode(int minutes_before) {
    switch (minutes_before) {
        case 0: return "[55S]";
        case 5: return "[54S]";
        case 30: return "[53S]";
        default: return nullptr;
    }
}

const char *AnniversaryReminderCode(int days_before) {
    switch (days_before) {
        case 0: return "[56S]";
        case 1: return "[52S]";
        case 7: return "[50S]";
        case 31: return "[49S]";
        // Any other day count, negative ones included, uses this code.
        default: return "[51S]";
    }
}

ToDoCall ClassifyToDo(int today, int due, int notice, bool finished) {
    if (finished) return {};
    if (due == today) return {ToDoPass::DueToday, "[15T]第一次啟動時的通知＞當天"};
    // Overdue by exactly one day uses the yesterday line; more than one day uses the other.
    if (due < today) {
        return {ToDoPass::Overdue, due + 1 == today ? "[19T]期限過了的事項（到昨天的事項）"
                                                    : "[20T]期限過了的事項（過期很久的事項）"};
    }
    // Coming up: within the notice days (a damaged negative notice: none).
    if (static_cast<long>(today) >= static_cast<long>(due) - std::max(notice, 0)) {
        // Example: due 20 with notice 3 counts as coming up from day 17. Day 19 uses the tomorrow
        // line.
        return {ToDoPass::ComingUp, due == today + 1 ? "[24T]期限即將來臨的事項＞明天的事項"
                                                     : "[25T]期限即將來臨的事項＞很久以後的事項"};
    }
    return {};
}

const char *ToDoAnswerCode(ToDoPass pass, int answer) {
    // Rows: not yet (1), done (1172), given up (2).
    static const char *const kLines[3][3] = {
        {"[16T]第一次啟動時的通知＞還沒", "[17T]第一次啟動時的通知＞完成", "[18T]第一次啟動時的通知＞終止"},
        {"[21T]＞還沒", "[22T]＞完成", "[23T]＞終止"},
        {"[26T]期限即將來臨的事項＞進行順利", "[27T]期限即將來臨的事項＞完成", "[28T]期限即將來臨的事項＞終止"},
    };
    // Any pass other than the three yields no line.
    int row;
    switch (pass) {
        case ToDoPass::DueToday: row = 0; break;
        case ToDoPass::Overdue: row = 1; break;
        case ToDoPass::ComingUp: row = 2; break;
        default: return nullptr;
    }
    // Answers 1, 1172 and 2 pick the column; other answers return null.
    switch (answer) {
        case 1: return kLines[row][0];
        case 1172: return kLines[row][1];
        case 2: return kLines[row][2];
        default: return nullptr;
    }
}

const char *PostponeCode(int count) {
    // Counts of 1 and below share the first line; 4 and above share the last.
    if (count <= 1) return "[08T]第一次變更";
    if (count == 2) return "[09T]第二次變更";
    if (count == 3) return "[10T]第三次變更";
    return "[11T]第四次變更";
}

int NextPostponeCount(int count) {
    // The count only has to tell the first three postponements from the
    // rest; a damaged one stays far from overflowing.
    constexpr int kCap = 9999;
    // Clamped to 0..9999, with 0 treated as 1: 0 and 1 give 2, 3 gives 4, and 9999 stays 9999.
    const int c = std::clamp(count, 0, kCap);
    return std::min((c == 0 ? 1 : c) + 1, kCap);
}

std::vector<ScheduleAnnouncement> PlanScheduleAnnouncements(const std::vector<ScheduleReport> &reports, long now) {
    // For each item: its report of now, else its earliest late one.
    struct Best {
        const ScheduleReport *now = nullptr;
        const ScheduleReport *late = nullptr;
        size_t order = 0;
    };
    // Reports are grouped by (kind, id); only those with a known lead time and not after now take
    // part.
    std::map<std::pair<int, int>, Best> items;
    for (size_t i = 0; i < reports.size(); ++i) {
        const ScheduleReport &r = reports[i];
        if (!ScheduleReminderCode(r.before) || r.minute > now) continue;
        Best &b = items[{r.kind, r.id}];
        // Of the reports at exactly now, the first keeps its input index. Of earlier ones, the
        // smallest minute wins, and on a tie the first stays.
        if (r.minute == now) {
            if (!b.now) {
                b.now = &r;
                b.order = i;
            }
        } else if (!b.late || r.minute < b.late->minute) {
            b.late = &r;
        }
    }
    std::vector<ScheduleAnnouncement> late, current;
    std::vector<size_t> currentOrder;
    for (const auto &[key, b] : items) {
        // An item with a report of now is announced as current, and its late reports are dropped.
        if (b.now) {
            current.push_back({*b.now, false});
            currentOrder.push_back(b.order);
        } else if (b.late) {
            late.push_back({*b.late, true});
        }
    }
    // Late reports are sorted by minute plus lead time. The sort is stable, so equal keys keep map
    // order by (kind, id).
    std::stable_sort(late.begin(), late.end(), [](const ScheduleAnnouncement &a, const ScheduleAnnouncement &b) {
        return a.report.minute + a.report.before < b.report.minute + b.report.before;
    });
    std::vector<size_t> idx(current.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // Current reports go last, in their input order.
    std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return currentOrder[a] < currentOrder[b]; });
    for (size_t i : idx) late.push_back(current[i]);
    return late;
}

MinuteSpan CheckedMinutes(long mark, long now, bool *reset) {
    if (reset) *reset = false;
    // If now is more than 1440 before mark, reset is set and only now is checked. Example: mark
    // 5000, now 3000 gives {3000, 3000}.
    if (now < mark - 1440) {
        if (reset) *reset = true;
        return {now, now};
    }
    // An empty span means no minute has passed. Otherwise the span covers at most 1440 minutes:
    // mark 100, now 2000 gives {561, 2000}.
    if (now <= mark) return {};
    return {std::max(mark + 1, now - 1439), now};
}

std::string LateItemText(int hour, int minute, const std::string &text) {
    char hm[16];
    // Hour and minute are clamped so the text always fits hm. Hour 25, minute 7 gives 23:07.
    std::snprintf(hm, sizeof hm, "%02d:%02d", std::clamp(hour, 0, 23), std::clamp(minute, 0, 59));
    return hm + Big5("　") + text;
}

}  // namespace pemi
