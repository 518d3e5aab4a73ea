/*
 * Walks the user through anniversaries with chained talk balloons, each owned by the one before
 * it. Run's menu hides itself and passes control to AskKind (add), Change or Delete, and each
 * child's result comes back up the chain through EndWith and FollowStep. Adding goes kind, then
 * date, day, weekday or time, then notice, then name, and writes a new record through
 * WriteAnniversary with slot -1. Changing builds a Frequency from the chosen record and sets
 * change, so Finish stops before naming or writing and Change writes to the record's own slot.
 * Choose lists the stored records through AnniversaryRow.
 */
#include "conversations/anniversary_talk.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "PemiPim.h"
#include "conversations/balloon_controls.h"
#include "conversations/talk_balloon.h"
#include "life/dialog_ids.h"
#include "life/life.h"
#include "pemi/big5.h"
#include "pim_text.h"
#include "resources/secretary_templates.h"

namespace pemi {
namespace {

using Frequency = CAnniversaryTalk::Frequency;

const char *const kBadDate = "請正確輸入日期";
constexpr int kLeapYear = 1996;  // a yearly day may be 29 February

// How early she tells (298, 302): a number of days up to `most`, or one of
// the answers that name it.
int AskNotice(BalloonHost *host, CTalkBalloon &owner, int dialog, int most, int *notice) {
    // The spinner runs 0 to `most`, and the preset is clamped into that range so a stored notice
    // outside it never reaches the spinner.
    CTalkBalloon b(dialog, host, &owner);
    b.onInit = [&] {
        if (CCarrySpin *spin = b.AttachSpinner(control::kNoticeSpin, control::kNotice, nullptr,
                                               std::clamp(*notice, 0, most)))
            spin->SetRange(0, most, -1);
    };
    b.onCommand = [&](int id) {
        int days = -1;
        switch (id) {
            case answer::kOk:
                // If the number can't be read, or is above `most` (for example 40 when `most` is
                // 31), the balloon refuses and stays open; returning true marks the command as
                // handled.
                if (!b.ReadNumber(control::kNotice, &days) || days > most) {
                    b.Refuse(Big5("請輸入 0 到 " + std::to_string(most) + " 的數字"), control::kNotice);
                    return true;
                }
                break;
            // The three answer buttons give fixed day counts without reading the field.
            case answer::kNoNotice: days = 0; break;
            case answer::kWeekBefore: days = 7; break;
            case answer::kMonthBefore: days = 31; break;
            default: return false;
        }
        *notice = days;
        // NoticeThenName only goes on to Finish when this result is 1.
        b.EndWith(1);
        return true;
    };
    return b.RunModal(false);
}

// The name (299), preset with `*name`.
int AskName(BalloonHost *host, CBalloonDialog &owner, std::string *name) {
    CTalkBalloon b(dialog::kAnniversaryName, host, &owner);
    b.onInit = [&] {
        b.SetControlText(control::kAnniversaryName, *name);
        // OK is enabled only while the name field isn't blank, and onChange checks this again on
        // every edit.
        b.EnableControl(answer::kOk, !b.ControlBlank(control::kAnniversaryName));
    };
    b.onChange = [&](int) { b.EnableControl(answer::kOk, !b.ControlBlank(control::kAnniversaryName)); };
    b.onCommand = [&](int id) {
        // Returning false lets the balloon handle the id in its default way, after the name has
        // been copied for OK; on any other answer `*name` is left as it was.
        if (id == answer::kOk) *name = b.ControlText(control::kAnniversaryName);
        return false;
    };
    return b.RunModal(false);
}

// A month and a day (297): the days of the month in a leap year.
bool ReadMonthDay(CTalkBalloon &b, int *month, int *day) {
    // Controls 1112 and 1113 are the month and day fields. The day limit uses a leap year, so
    // month 2 allows up to 29.
    if (!b.ReadNumber(1112, month) || *month < 1 || *month > 12) {
        b.Refuse(Big5(kBadDate), 1112);
        return false;
    }
    if (!b.ReadNumber(1113, day) || *day < 1 || *day > PimGetDayCount(kLeapYear, *month)) {
        b.Refuse(Big5(kBadDate), 1113);
        return false;
    }
    return true;
}

}  // namespace

CAnniversaryTalk::CAnniversaryTalk(CLife &life, BalloonHost &host) : life_(life), host_(host) {}

void CAnniversaryTalk::Run() {
    using namespace answer;
    PimTalkScope scope(life_.character);
    CTalkBalloon m(dialog::kAnniversaryMenu, &host_);
    m.onInit = [&] {
        // Change and Delete stay disabled while no anniversary is stored.
        const bool any = GetPimMemoriCount() > 0;
        m.EnableControl(kChange, any);
        m.EnableControl(kDelete, any);
    };
    m.onCommand = [&](int id) {
        if (id != kAdd && id != kChange && id != kDelete) return false;
        // The menu hides while the chosen step runs, and EndWith turns that step's result into the
        // menu's result, so the menu closes after one action.
        m.HideBalloon();
        Frequency f;
        m.EndWith(id == kAdd ? AskKind(m, f) : id == kChange ? Change(m) : Delete(m));
        return true;
    };
    m.RunModal(false);
}

int CAnniversaryTalk::AskKind(CTalkBalloon &owner, Frequency &f) {
    using namespace answer;
    struct Kind {
        int answer;
        const char *line;
        int kind;
        int (CAnniversaryTalk::*steps)(CTalkBalloon &, Frequency &);
    };
    // Each row links an answer button to the line she says, the repeat kind and the method for its
    // steps; find_if picks the row by id, and any other id falls back to default handling.
    static const Kind kKinds[] = {
        {kYearly, "[32S]", PIM_REPEAT_YEARLY, &CAnniversaryTalk::Yearly},
        {kMonthly, "[37S]", PIM_REPEAT_MONTHLY, &CAnniversaryTalk::Monthly},
        {kWeekly, "[41S]", PIM_REPEAT_WEEKLY, &CAnniversaryTalk::Weekly},
        {kDaily, "[44S]", PIM_REPEAT_DAILY, &CAnniversaryTalk::Daily},
    };
    CTalkBalloon b(dialog::kAnniversaryKind, &host_, &owner);
    b.onCommand = [&](int id) {
        const auto k = std::find_if(std::begin(kKinds), std::end(kKinds), [id](const Kind &k) { return k.answer == id; });
        if (k == std::end(kKinds)) return false;
        b.HideBalloon();
        b.Say(k->line);
        // The steps work on a copy, and only a result of 1 copies it back into f. A cancelled step
        // therefore leaves the values Change loaded from the record unchanged.
        Frequency g = f;
        g.kind = k->kind;
        const int r = (this->*k->steps)(b, g);
        if (r == 1) f = g;
        b.FollowStep(r);
        return true;
    };
    return b.RunModal(false);
}

int CAnniversaryTalk::Finish(CTalkBalloon &step, Frequency &f, const char *said) {
    // In change mode Change does the writing after this returns, so no name is asked and nothing
    // is written here.
    if (f.change) return 1;
    const int r = AskName(&host_, step, &f.name);
    if (r != 1) return r;
    // Slot -1 makes WriteAnniversary append a new record.
    if (!WriteAnniversary(f, -1)) {
        step.Say(CouldNotWrite());
        return answer::kCancel;
    }
    step.Say(Big5(said));
    return 1;
}

void CAnniversaryTalk::NoticeThenName(CTalkBalloon &step, Frequency &f, int dialog, int most, const char *said) {
    step.HideBalloon();
    int r = AskNotice(&host_, step, dialog, most, &f.notice);
    if (r == 1) r = Finish(step, f, said);
    step.FollowStep(r);
}

int CAnniversaryTalk::Yearly(CTalkBalloon &kinds, Frequency &f) {
    CTalkBalloon b(dialog::kYearlyDate, &host_, &kinds);
    b.onInit = [&] {
        // No year: the month carries into nothing, the days are a leap year's.
        const int month = std::clamp(f.month, 1, 12);
        CCarrySpin *m = b.AttachSpinner(1154, 1112, nullptr, month);
        if (m) m->SetRange(1, 12, -1);
        // The day preset is clamped to the month's length in a leap year; for example, a stored
        // day 31 with month 4 becomes 30.
        CCarrySpin *d = b.AttachSpinner(1153, 1113, m, std::clamp(f.day, 1, PimGetDayCount(kLeapYear, month)));
        b.SetDayRange(d, kLeapYear, month);
    };
    b.onChange = [&](int id) {
        int month = 0;
        // The day range follows the month only when the month field changes to a value from 1 to
        // 12; any other entry keeps the old range.
        if (id == 1112 && b.ReadNumber(1112, &month) && month >= 1 && month <= 12)
            b.SetDayRange(b.Spinner(1153), kLeapYear, month);
    };
    b.onCommand = [&](int id) {
        if (id != answer::kOk) return false;
        if (!ReadMonthDay(b, &f.month, &f.day)) return true;
        // A yearly anniversary allows a notice of up to 31 days.
        NoticeThenName(b, f, dialog::kYearlyNotice, 31, "[36S]");
        return true;
    };
    return b.RunModal(false);
}

int CAnniversaryTalk::Monthly(CTalkBalloon &kinds, Frequency &f) {
    CTalkBalloon b(dialog::kMonthlyDay, &host_, &kinds);
    b.onInit = [&] {
        if (CCarrySpin *d = b.AttachSpinner(1153, 1113, nullptr, std::clamp(f.day, 1, 31))) d->SetRange(1, 31, -1);
    };
    b.onCommand = [&](int id) {
        if (id != answer::kOk) return false;
        if (!b.ReadNumber(1113, &f.day) || f.day < 1 || f.day > 31) {
            b.Refuse(Big5(kBadDate), 1113);
            return true;
        }
        // A monthly anniversary allows a notice of up to 30 days.
        NoticeThenName(b, f, dialog::kMonthlyNotice, 30, "[40S]");
        return true;
    };
    return b.RunModal(false);
}

int CAnniversaryTalk::Weekly(CTalkBalloon &kinds, Frequency &f) {
    CTalkBalloon b(dialog::kWeekday, &host_, &kinds);
    b.onInit = [&] {
        b.ChooseItem(control::kWeekdayList, f.weekday);
        b.EnableControl(answer::kOk, b.ChosenItem(control::kWeekdayList) >= 0);
    };
    b.onChange = [&](int) { b.EnableControl(answer::kOk, b.ChosenItem(control::kWeekdayList) >= 0); };
    b.onCommand = [&](int id) {
        if (id != answer::kOk) return false;
        // The weekday's list index is stored in f.day, and that is the field WriteAnniversary
        // writes for weekly records.
        f.day = b.ChosenItem(control::kWeekdayList);
        if (f.day < 0) return true;
        // A weekly anniversary gets no notice question; its notice is always 1, and
        // WriteAnniversary forces it again.
        f.notice = 1;
        b.HideBalloon();
        b.FollowStep(Finish(b, f, "[43S]紀念日的編輯 追加 每週後"));
        return true;
    };
    return b.RunModal(false);
}

int CAnniversaryTalk::Daily(CTalkBalloon &kinds, Frequency &f) {
    // AskTime fills hour and minute, then runs the lambda with the time balloon as the owner.
    return AskTime(&host_, &kinds, dialog::kDailyTime, &f.hour, &f.minute, [&](CTalkBalloon &time) {
        CTalkBalloon n(dialog::kDailyNotice, &host_, &time);
        n.onCommand = [&](int id) {
            // Thirty minutes, five minutes or none; any other id maps to -1 and is left to default
            // handling.
            const int minutes = id == answer::kThirtyMinutes ? 30
                                : id == answer::kFiveMinutes ? 5
                                : id == answer::kNoNotice    ? 0
                                                             : -1;
            if (minutes < 0) return false;
            f.notice = minutes;
            n.EndWith(1);
            return true;
        };
        const int r = n.RunModal(false);
        // If no notice was chosen, the result goes back unchanged and nothing is named or written.
        return r == 1 ? Finish(time, f, "[47S]") : r;
    });
}

int CAnniversaryTalk::Choose(CTalkBalloon &owner, const char *code, PimScheduleInfo *chosen) {
    CTalkBalloon b(dialog::kAnniversaryList, &host_, &owner, Big5(code));
    // A negative count gives an empty vector.
    std::vector<PimScheduleInfo> all(static_cast<size_t>(std::max(0, GetPimMemoriCount())));
    b.onInit = [&] {
        CBalloonList *list = b.List(control::kResults);
        // These are tab stops for the tab-separated columns that AnniversaryRow builds.
        list->SetTabStops({DluToPixelsX(120), DluToPixelsX(4000)});
        for (int i = 0; i < static_cast<int>(all.size()); ++i) {
            // Records that can't be read, and records whose row comes back empty, are left out.
            // Each item keeps its vector index, so the chosen row maps back to its record even
            // when there are gaps.
            if (!GetPimMemori(&all[static_cast<size_t>(i)], i)) continue;
            const std::string row = AnniversaryRow(all[static_cast<size_t>(i)], i);
            if (!row.empty()) list->SetItemValue(list->AddItem(row), i);
        }
        // OK stays disabled until a row is chosen.
        b.EnableControl(answer::kOk, false);
    };
    b.onChange = [&](int) { b.EnableControl(answer::kOk, b.ChosenItem(control::kResults) >= 0); };
    b.onCommand = [&](int id) {
        if (id != answer::kOk) return false;
        const int row = b.ChosenItem(control::kResults);
        if (row < 0) return true;
        *chosen = all[static_cast<size_t>(b.List(control::kResults)->ItemValue(row))];
        b.EndWith(1);
        return true;
    };
    return b.RunModal(false);
}

int CAnniversaryTalk::Change(CTalkBalloon &menu) {
    using namespace answer;
    PimScheduleInfo a{};
    const int chosen = Choose(menu, "[19S]變更時間表", &a);
    if (chosen != 1) {
        // For any result other than 1 she says her give-up line, and the result is passed on.
        life_.Say(Big5("[05W]＞還是算了"));
        return chosen;
    }
    // What it is now: a daily one keeps its time, a weekly one its weekday.
    Frequency now;
    now.kind = a.repeat;
    now.month = a.start_month;
    now.day = a.start_day;
    now.notice = a.notice;
    now.name = std::string(pim::FieldText(a.text));
    // A negative minute becomes 0.
    if (a.repeat == PIM_REPEAT_DAILY) now.hour = a.hour, now.minute = std::max(0, a.minute);
    // The weekday is taken only when start_day is from 0 to 6, matching where WriteAnniversary
    // stores a weekly record's weekday.
    if (a.repeat == PIM_REPEAT_WEEKLY && a.start_day >= 0 && a.start_day <= 6) now.weekday = a.start_day;
    CTalkBalloon b(dialog::kAnniversaryChange, &host_, &menu);
    b.onCommand = [&](int id) {
        if (id != kName && id != kFrequency) return false;
        b.HideBalloon();
        Frequency f = now;
        // Setting change makes Finish return 1 without asking for a name or writing, so the record
        // is written only on the next line, in its own slot.
        f.change = true;
        const int r = id == kName ? AskName(&host_, b, &f.name) : AskKind(b, f);
        if (r == 1) b.Say(WriteAnniversary(f, a.slot) ? Big5("[03W]＞對應變更的ＢＡＣＫ") : CouldNotWrite());
        b.FollowStep(r);
        return true;
    };
    return b.RunModal(false);
}

int CAnniversaryTalk::Delete(CTalkBalloon &menu) {
    PimScheduleInfo a{};
    const int r = Choose(menu, "[10W]＞對應刪除的ＢＡＣＫ", &a);
    // The deletion of the chosen slot runs in a callback that AfterDeleteQuestion receives
    // together with r.
    life_.Say(AfterDeleteQuestion(r, [&] { return DeletePimMemori(a.slot) != 0; }));
    return r;
}

bool WriteAnniversary(const Frequency &f, int slot) {
    // Fields a kind doesn't use stay 0. For example, a monthly anniversary on day 15 writes month
    // 0, day 15, hour 0, minute 0.
    int month = 0, day = 0, hour = 0, minute = 0, notice = f.notice;
    switch (f.kind) {
        case PIM_REPEAT_YEARLY: month = f.month, day = f.day; break;
        case PIM_REPEAT_MONTHLY: day = f.day; break;
        case PIM_REPEAT_WEEKLY: day = f.day, notice = 1; break;
        case PIM_REPEAT_DAILY: hour = f.hour, minute = f.minute; break;
        // An unknown kind writes nothing and reports failure.
        default: return false;
    }
    // A negative slot appends and any other slot replaces that record; a nonzero return from
    // either call counts as success.
    return slot < 0 ? AppendPimMemori(month, day, hour, minute, f.name.c_str(), f.kind, notice) != 0
                    : ReplacePimMemori(slot, month, day, hour, minute, f.name.c_str(), f.kind, notice) != 0;
}

std::string AnniversaryRow(const PimScheduleInfo &a, int ordinal) {
    // Index 0 is Sunday, and a weekly record's start_day indexes this table.
    static const char *const kWeekdays[] = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    std::string when;
    switch (a.repeat) {
        case PIM_REPEAT_YEARLY:
            // For example, 29 February gives "每年 2月29日"; numbers are not zero-padded, so 9:05
            // daily shows as "9時5分".
            when = "每年 " + std::to_string(a.start_month) + "月" + std::to_string(a.start_day) + "日";
            break;
        case PIM_REPEAT_MONTHLY: when = "每月 " + std::to_string(a.start_day) + "日"; break;
        case PIM_REPEAT_WEEKLY:
            // An out-of-range weekday gives an empty row, which Choose leaves out of the list.
            if (a.start_day < 0 || a.start_day > 6) return {};
            when = std::string("每週 ") + kWeekdays[a.start_day];
            break;
        case PIM_REPEAT_DAILY:
            when = "每天 " + std::to_string(a.hour) + "時" + std::to_string(a.minute) + "分";
            break;
        default: return {};
    }
    // The row is the Big5-converted timing, the record's text, its slot and the ordinal, separated
    // by tabs.
    return Big5(when) + "\t" + std::string(pim::FieldText(a.text)) + "\t" + std::to_string(a.slot) + "\t" +
           std::to_string(ordinal);
}

}  // namespace pemi
