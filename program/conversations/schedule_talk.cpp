/*
 * Runs the schedule conversations. Each schedule menu answer from the secretary dispatcher starts
 * a chain of modal talk balloons that gathers a date, a time or term, a category and a text. Only
 * after the last balloon closes does the code write the PIM library (append, replace or delete)
 * and have her confirm the change or report that the write failed. Run loops over RunOne, and
 * RunOne returns true when a conversation leads back to the schedule menu. Calendar actions come
 * in two halves: AwaitDay stores a mode in the character's pendingDayMode and shows the calendar;
 * DayChosen reads and clears that mode when the calendar reports a day. Balloon lambdas capture
 * locals by reference, so they are only used while their RunModal is running.
 */
#include "conversations/schedule_talk.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "PemiPim.h"
#include "conversations/anniversary_talk.h"
#include "conversations/balloon_controls.h"
#include "conversations/talk_balloon.h"
#include "life/dialog_ids.h"
#include "life/life.h"
#include "life/pim_dispatch.h"
#include "life/pim_rules.h"
#include "pemi/big5.h"
#include "pim_text.h"
#include "resources/secretary_templates.h"

namespace pemi {
namespace {

// What her confirmations and refusals say.
const char *const kEntered = "[04W]＞對應登錄的ｂａｃｋ";
const char *const kChanged = "[03W]＞對應變更的ＢＡＣＫ";
const char *const kDeleted = "[11W]＞嗯";
const char *const kNotDeleted = "[12W]＞還是算了";
const char *const kNotThatOne = "[29A]＞「這個嗎？」．選擇「不是」的情況";
const char *const kEndBeforeStart = "[06T]設定比預定日期更早開始通知時";
const char *const kSetTheDate = "請設定日期";

// One schedule being entered.
struct Entry {
    Ymd date;
    bool term = false;
    Ymd end;
    int hour = 12, minute = 0;
    std::string category, text;
};

// Copies a fixed-size record field through pim::FieldText into a std::string; the caller passes
// the field's sizeof as the bound.
std::string Field(const char *field, size_t size) { return std::string(pim::FieldText(field, size)); }

// A date balloon (192 another day or a new start, 192 or 272 a last day):
// the date fields preset with `preset` (clamped into the calendar); a bad
// date is refused with her words and the focus on the first bad field; a day
// before `*earliest` with "[06T]"; a past day asks first (266).
int AskScheduleDate(BalloonHost *host, CBalloonDialog *owner, int dialog, const std::string &code, Ymd preset,
            const Ymd *earliest, Ymd *out) {
    CTalkBalloon b(dialog, host, owner, code);
    // Clamping first means a preset such as the 31st of a 30-day month opens on a day the calendar
    // has, so the fields never start out invalid.
    const Ymd p = preset.Clamped();
    b.onInit = [&] { b.AttachDateFields(p.year, p.month, p.day); };
    b.onCommand = [&](int id) {
        // Only OK is handled here; any other id returns false and gets the balloon's default
        // handling.
        if (id != answer::kOk) return false;
        Ymd d;
        // The checks run in order: an unreadable date, then a day before *earliest, then the
        // past-day confirmation. Only when all three pass is *out written and the balloon ended
        // with 1; otherwise it stays open. With *earliest at 5/10, a last day of 5/9 is refused
        // and 5/10 is accepted, because only a strictly earlier day fails.
        if (!b.ReadDate(&d.year, &d.month, &d.day)) b.Refuse(Big5(kSetTheDate));
        else if (earliest && d < *earliest) b.Refuse(Big5(kEndBeforeStart), 1113);
        else if (b.ConfirmPastDate(d.year, d.month, d.day)) {
            *out = d;
            b.EndWith(1);
        }
        return true;
    };
    // Returns 1 for an accepted date; any other result is whatever the balloon ended with, and
    // *out is then left untouched.
    return b.RunModal(false);
}

// The text of a schedule (189), several lines: in an entry Escape makes her
// say so; in a change the line is "[20S]" and answer 1 "是".
int AskText(BalloonHost *host, CBalloonDialog *owner, bool change, std::string *text) {
    // A change shows the "[20S]" line; an entry passes an empty code string.
    CTalkBalloon b(dialog::kContentStep, host, owner, change ? Big5("[20S]") : std::string());
    b.onInit = [&] {
        if (change) b.SetControlText(answer::kOk, Big5("是"));
        b.SetControlText(control::kContent, *text);
        // OK is enabled only while the content is not blank, and onChange recomputes this on every
        // edit of the content control.
        b.EnableControl(answer::kOk, !b.ControlBlank(control::kContent));
    };
    b.onChange = [&](int id) {
        if (id == control::kContent) b.EnableControl(answer::kOk, !b.ControlBlank(control::kContent));
    };
    b.onCommand = [&](int id) {
        if (id == answer::kOk) {
            *text = b.ControlText(control::kContent);
            b.HideBalloon();
            b.EndWith(1);
            return true;
        }
        if (id == answer::kCancel) {
            b.HideBalloon();
            // Only an entry's cancel makes her speak before the balloon ends; a change cancels
            // silently.
            if (!change) b.Say(Big5("輸入時間表後取消"));
            b.EndWith(answer::kCancel);
            return true;
        }
        return false;
    };
    return b.RunModal(false);
}

// The category (187), marked from `*category` (the first one when it names
// none).  With `then_text` the text follows (189) with 187 out of sight.
int AskCategory(BalloonHost *host, CBalloonDialog *owner, std::string *category, std::string *text) {
    const std::vector<std::string> names = ReadCategories();
    const auto at = std::find(names.begin(), names.end(), *category);
    // When *category is not among the names (an empty string included), the first radio is marked,
    // so index 0 stands in for "no match".
    const int marked = at == names.end() ? 0 : static_cast<int>(at - names.begin());
    CTalkBalloon b(dialog::kCategoryStep, host, owner);
    b.onInit = [&] { ShowCategoryRadios(b, names, marked); };
    b.onChange = [&](int id) { MarkCategoryRadio(b, id); };
    b.onCommand = [&](int id) {
        if (id != answer::kOk) return false;
        const int i = MarkedCategoryRadio(b);
        // With no radio marked the OK is swallowed and the balloon stays open.
        if (i < 0) return true;
        // Without a text pointer (the change path) the category is stored and the balloon ends at
        // once; with one, the text balloon follows as a nested step.
        if (!text) {
            *category = names[i];
            b.EndWith(1);
            return true;
        }
        b.HideBalloon();
        // The text is edited on a copy. A cancelled or backed-out text step therefore leaves both
        // *category and *text as they were; both are stored only when the text step returns 1.
        std::string written = *text;
        const int r = AskText(b.Host(), &b, false, &written);
        if (r == 1) {
            *category = names[i];
            *text = written;
        }
        // The text step's result is passed on, so a back or a cancel there becomes this balloon's
        // outcome.
        b.FollowStep(r);
        return true;
    };
    return b.RunModal(false);
}

// A row of the search's result list.
std::string ScheduleRow(const PimScheduleInfo &s) {
    char when[64];
    // A nonzero end_year marks a term, shown as two days such as "2024/5/1-2024/5/3". Otherwise
    // the day and time are shown, with unpadded minutes, so 9:05 appears as "9:5". snprintf
    // truncates at 64 bytes rather than overrun.
    if (s.end_year != 0)
        std::snprintf(when, sizeof when, "%d/%d/%d-%d/%d/%d", s.start_year, s.start_month, s.start_day, s.end_year,
                      s.end_month, s.end_day);
    else
        std::snprintf(when, sizeof when, "%d/%d/%d %d:%d", s.start_year, s.start_month, s.start_day, s.hour,
                      s.minute);
    const std::string category = Field(s.category, sizeof s.category);
    std::string text = Field(s.text, sizeof s.text);
    // Each CRLF becomes one space so a multi-line text fits one list row; the search restarts from
    // the front after every replacement.
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " ");
    // The tab-separated columns line up with the list's tab stops in ChooseFound. The category
    // gets a ":" only when it is non-empty, e.g. "2024/5/1 9:5\twork:Meeting\t7".
    return std::string(when) + "\t" + (category.empty() ? "" : category + ":") + text + "\t" + std::to_string(s.slot);
}

// Builds the start and end days of a record as Ymd so ChangeSchedule can compare them with
// operator<.
Ymd StartOf(const PimScheduleInfo &s) { return {s.start_year, s.start_month, s.start_day}; }
Ymd EndOf(const PimScheduleInfo &s) { return {s.end_year, s.end_month, s.end_day}; }

}  // namespace

CScheduleTalk::CScheduleTalk(CLife &life, CPimDispatch &secretary, BalloonHost &host)
    : life_(life), secretary_(secretary), host_(host),
      anniversaries_(std::make_unique<CAnniversaryTalk>(life, host)) {
    using namespace answer;
    // Registers Run for eleven schedule answers, all under group 1. Each callback captures this
    // and the answer it was registered for.
    for (int a : {kNewSchedule, kAddSchedule, kEditSchedule, kSearchSchedule, kDeleteSchedule, kEditDay, kOtherDate,
                  kEditCategories, kChangeSchedule, kCancelSchedule, kEditAnniversaries})
        secretary.OnAnswer(1, a, [this, a] { Run(a); });
    // The calendar's day report resumes whichever action AwaitDay left pending.
    secretary.OnCalendarDayChosen([this] { DayChosen(); });
}

// Defaulted here, where CAnniversaryTalk is a complete type, as the unique_ptr member's destructor
// requires.
CScheduleTalk::~CScheduleTalk() = default;

void CScheduleTalk::Run(int answer) {
    // One scope is held across the whole chain, including every menu round the loop asks.
    PimTalkScope scope(life_.character);
    while (RunOne(answer)) {
        answer = secretary_.AskMenu(dialog::kScheduleMenu);
        // kEndPim hides the PIM before that answer is handed to RunOne on the next pass.
        if (answer == answer::kEndPim) HidePim();
    }
}

bool CScheduleTalk::RunOne(int answer) {
    using namespace answer;
    // Only the entry and the categories can return true (back to the menu); every other case
    // returns false and ends the loop.
    switch (answer) {
        case kNewSchedule:
        case kAddSchedule: return EnterSchedule();
        case kEditSchedule: ChangeSchedule(); return false;
        case kSearchSchedule: Search(); return false;
        case kDeleteSchedule: DeleteSchedule(false); return false;
        case kEditDay:
        // Editing a day opens the calendar's month view. Changing or cancelling opens view 1 and
        // waits for a day with the matching mode.
        case kOtherDate: AwaitDay(kEditDay, true); return false;
        case kChangeSchedule: AwaitDay(kEditSchedule, false); return false;
        case kCancelSchedule: AwaitDay(kDeleteSchedule, false); return false;
        case kEditCategories: return Categories();
        case kEditAnniversaries: anniversaries_->Run(); return false;
        default: return false;
    }
}

// ------------------------------------------------------------ entry ----

bool CScheduleTalk::EnterSchedule() {
    using namespace answer;
    CCharacter &her = life_.character;
    PimTalkScope scope(her);
    Entry e;
    GetPimCurSel(&e.date.year, &e.date.month, &e.date.day);
    // A month view left on the 31st may name a day the month lacks: she says
    // so and the other-day balloon opens on the nearest day.
    bool badDay = !e.date.Valid();
    // Clamping happens after badDay is recorded, so the remark and the other-day balloon still
    // follow while the fields show a real day.
    e.date = e.date.Clamped();

    CTalkBalloon b(dialog::kScheduleEntry, &host_);
    auto showDate = [&] {
        b.SetControlText(control::kEntryYear, std::to_string(e.date.year));
        b.SetControlText(control::kEntryMonth, std::to_string(e.date.month));
        b.SetControlText(control::kEntryDay, std::to_string(e.date.day));
    };
    // Step 2: a time, a term or neither; then the category and the text.
    auto askKind = [&] {
        b.HideBalloon();
        // Reset on every pass, so going back and choosing a time after a term cannot leave an old
        // term flag behind.
        e.term = false;
        CTalkBalloon kind(dialog::kEntryKind, &host_, &b);
        const int r = kind.RunModal(false);
        // The timed path nests time, then category, then text: the time balloon's continuation
        // runs AskCategory, and the whole result flows into b, whose RunModal result is later
        // checked against kScheduleEntered.
        if (r == kAtTime) {
            b.FollowStep(AskTime(&host_, &b, dialog::kTimeStep, &e.hour, &e.minute,
                                 [&](CTalkBalloon &time) { return AskCategory(&host_, &time, &e.category, &e.text); }),
                         kScheduleEntered);
            return;
        }
        // A term, or neither (a term of the one day): its last day first.
        Ymd end = e.date;
        // kNoTimeNoTerm goes straight on with end equal to the start, a term of the one day. kTerm
        // asks for the last day with the start as earliest, so an earlier end is refused. Any
        // other result (back, cancel) becomes the step as it is.
        int step = r == kNoTimeNoTerm ? 1 : r == kTerm ? AskScheduleDate(&host_, &b, dialog::kLastDayStep, {}, e.date, &e.date, &end) : r;
        if (step == 1) {
            step = AskCategory(&host_, &b, &e.category, &e.text);
            // term is set only when the category and text steps succeed; a plain day is therefore
            // stored as a term whose end equals its start.
            e.term = step == 1;
            e.end = end;
        }
        // Any result other than 1 or back collapses to cancel.
        b.FollowStep(step == 1 || step == kBack ? step : kCancel, kScheduleEntered);
    };
    b.onInit = [&] {
        showDate();
        // Posting the command defers the other-day balloon until after init, so b is set up before
        // it opens.
        if (badDay) b.Post(kWmCommand, kNotThisDay, 0);
    };
    b.onCommand = [&](int id) {
        if (id == kNotThisDay) {
            b.HideBalloon();
            if (badDay) b.Say(Big5(kSetTheDate));
            // Cleared so a later kNotThisDay from the user's own button skips her remark about the
            // date.
            badDay = false;
            Ymd day;
            const int r = AskScheduleDate(&host_, &b, dialog::kOtherDay, {}, e.date, nullptr, &day);
            if (r == 1) {
                e.date = day;
                showDate();
                askKind();
            } else {
                // Only back is kept; any other failure of the date step cancels the whole entry.
                b.FollowStep(r == kBack ? kBack : kCancel);
            }
            return true;
        }
        if (id == kOk) {
            askKind();
            return true;
        }
        return false;
    };
    const int r = b.RunModal(false);
    // Back returns true so Run asks the schedule menu again.
    if (r == kBack) return true;
    // kEndPim hides the PIM, then falls through to return false because it is not
    // kScheduleEntered.
    if (r == kEndPim) HidePim();
    if (r != kScheduleEntered) return false;

    // The library is written only here, once every balloon has closed; a term uses the two-day
    // call, anything else the dated one with hour and minute.
    const int ok = e.term ? AppendPimTermSchedule(e.date.year, e.date.month, e.date.day, e.end.year, e.end.month,
                                                  e.end.day, e.category.c_str(), e.text.c_str())
                          : AppendPimSchedule(e.date.year, e.date.month, e.date.day, e.hour, e.minute,
                                              e.category.c_str(), e.text.c_str());
    if (!ok) {
        life_.Say(CouldNotWrite());
        return false;
    }
    // lastEntered is recorded only after a successful write.
    her.lastEntered = {e.date.year, e.date.month, e.date.day};
    ShowPimCalendar(1, e.date.year, e.date.month, e.date.day);
    life_.Say(Big5(kEntered));
    return false;
}

// ----------------------------------------------------------- search ----

void CScheduleTalk::Search() {
    using namespace answer;
    CCharacter &her = life_.character;
    PimTalkScope scope(her);
    // The loop repeats only when a single result is rejected; every other path returns.
    for (;;) {
        // Categories are read again on each pass.
        const std::vector<std::string> names = ReadCategories();
        std::string category, text;
        CTalkBalloon c(dialog::kSearchCategory, &host_);
        c.onInit = [&] { ShowCategoryRadios(c, names, -1); };
        c.onChange = [&](int id) { MarkCategoryRadio(c, id); };
        c.onCommand = [&](int id) {
            // Both OK and not-needed end with 1. With no radio marked the category stays empty.
            if (id != kOk && id != kNotNeeded) return false;
            const int i = MarkedCategoryRadio(c);
            if (i >= 0) category = names[i];
            c.EndWith(1);
            return true;
        };
        if (c.RunModal(false) != 1) return;

        CTalkBalloon t(dialog::kSearchText, &host_);
        t.onInit = [&] { t.EnableControl(kOk, false); };
        t.onChange = [&](int id) {
            if (id == control::kSearchText) t.EnableControl(kOk, !t.ControlBlank(control::kSearchText));
        };
        t.onCommand = [&](int id) {
            // Returning false after capturing the text lets the default handling end the balloon
            // with the pressed id, which the check after RunModal relies on.
            if (id == kOk) text = t.ControlText(control::kSearchText);
            return false;
        };
        const int r = t.RunModal(false);
        if (r != kOk && r != kNotNeeded) return;
        // Text that is only blanks counts as no text.
        if (r == kNotNeeded || IsBlankText(text)) text.clear();

        // With neither a category nor a text there is nothing to search: she answers "[12S]",
        // SetMoodAndRefresh(-1) is called, and the search ends.
        if (category.empty() && text.empty()) {
            life_.Say("[12S]");
            her.SetMoodAndRefresh(-1);
            return;
        }
        std::vector<PimScheduleInfo> found(100);
        // At most 100 results are taken; a negative count from the library is treated as zero.
        found.resize(std::max(0, SearchPimSchadule(text.c_str(), category.c_str(), found.data(),
                                                   static_cast<int>(found.size()))));
        // Anniversaries have no day of their own to show.
        std::erase_if(found, [](const PimScheduleInfo &s) { return s.repeat != PIM_REPEAT_NONE; });
        if (found.empty()) {
            life_.Say("[14S]");
            return;
        }
        // A single hit is shown directly and confirmed. Answering no makes her say so and restarts
        // the search from the category balloon.
        if (found.size() == 1) {
            ShowPimIDSchedule(found[0].slot);
            CTalkBalloon one(dialog::kOneFound, &host_);
            if (one.RunModal(false) == kOk) return;
            life_.Say(Big5(kNotThatOne));
            continue;  // and she asks again
        }
        // Several hits go to a list; -1 means it closed without a pick.
        const int slot = ChooseFound(found);
        if (slot >= 0) {
            ShowPimIDSchedule(slot);
            life_.Say("[28A]");
        } else {
            life_.Say(Big5(kNotThatOne));
        }
        return;
    }
}

int CScheduleTalk::ChooseFound(const std::vector<PimScheduleInfo> &found) {
    CTalkBalloon b(dialog::kScheduleList, &host_);
    int slot = -1;
    b.onInit = [&] {
        CBalloonList *list = b.List(control::kResults);
        // Two tab stops, one for the date column and one far enough out for the category and text,
        // matching ScheduleRow's columns.
        list->SetTabStops({DluToPixelsX(120), DluToPixelsX(4000)});
        for (const PimScheduleInfo &s : found) list->SetItemValue(list->AddItem(ScheduleRow(s)), s.slot);
    };
    b.onCommand = [&](int id) {
        if (id != answer::kOk) return false;
        // A negative choice falls back to row 0, so OK always yields some row's slot.
        const int row = std::max(0, b.ChosenItem(control::kResults));
        // The slot comes from the row's stored value rather than the row index, because the list
        // holds only the results kept after the filter.
        slot = b.List(control::kResults)->ItemValue(row);
        b.EndWith(1);
        return true;
    };
    return b.RunModal(false) == answer::kOk ? slot : -1;
}

// ----------------------------------------------------------- change ----

void CScheduleTalk::ChangeSchedule() {
    using namespace answer;
    PimTalkScope scope(life_.character);
    PimScheduleInfo record{};
    // With no schedule picked, the function returns silently.
    if (!GetPimCurSchadule(&record)) return;
    PimScheduleInfo changed = record;
    CTalkBalloon b(dialog::kScheduleChange, &host_);
    auto box = [&](int id) { return qobject_cast<CBalloonCheck *>(b.Control(id)); };
    // The time and the last day exclude each other.
    b.onChange = [&](int id) {
        // Marking the time clears the last day and vice versa; unmarking either leaves the other
        // alone.
        const int other = id == control::kCheckTime ? control::kCheckLastDay
                          : id == control::kCheckLastDay ? control::kCheckTime
                                                         : 0;
        if (other && box(id)->State()) box(other)->SetState(false);
    };
    // The steps of the boxes marked, in the boxes' order; the values of the
    // record stay where no box is marked, and its shape (a time, a term, a
    // plain day) changes only by the time or the last day.
    auto steps = [&]() -> int {
        // The steps work on a copy. changed is assigned only when every marked step returns 1, so
        // a back or cancel midway leaves it unchanged.
        PimScheduleInfo out = record;
        Ymd start = StartOf(record);
        const bool term = record.end_year != 0;
        // A negative minute marks a record without a time; the time balloon then opens at 12:00. A
        // term with minute -1, for example, is preset to 12:00.
        int hour = record.minute < 0 ? 12 : record.hour, minute = record.minute < 0 ? 0 : record.minute;
        std::string category = Field(record.category, sizeof record.category);
        std::string text = Field(record.text, sizeof record.text);
        bool lastDayAsked = false;
        auto askLastDay = [&](Ymd preset) {
            Ymd end;
            const int r = AskScheduleDate(&host_, &b, dialog::kOtherDay, Big5("[04S]"), preset, &start, &end);
            if (r == 1) {
                out.end_year = end.year, out.end_month = end.month, out.end_day = end.day;
                // Setting a last day turns the record into a term: hour 0 and minute -1, with no
                // time.
                out.hour = 0, out.minute = -1;
            }
            return r;
        };
        // Relies on the check ids being contiguous from kCheckDate to kCheckContent; the steps are
        // asked in that id order.
        for (int id = control::kCheckDate; id <= control::kCheckContent; ++id) {
            if (!box(id)->State()) continue;
            int r = 1;
            switch (id) {
                case control::kCheckDate:
                    r = AskScheduleDate(&host_, &b, dialog::kOtherDay, Big5("[02S]"), start, nullptr, &start);
                    out.start_year = start.year, out.start_month = start.month, out.start_day = start.day;
                    break;
                case control::kCheckTime:
                    r = AskTime(&host_, &b, dialog::kTimeStep, &hour, &minute);
                    out.hour = hour, out.minute = minute;
                    // Choosing a time clears the end day, so a term becomes a timed day.
                    out.end_year = out.end_month = out.end_day = 0;
                    break;
                case control::kCheckLastDay:
                    // The preset is the existing end for a term and the start otherwise. The
                    // earliest day is the start, possibly just moved, so an end before it is
                    // refused.
                    r = askLastDay(term ? EndOf(record) : start);
                    lastDayAsked = true;
                    break;
                case control::kCheckCategory:
                    r = AskCategory(&host_, &b, &category, nullptr);
                    pim::CopyField(out.category, category);
                    break;
                case control::kCheckContent:
                    r = AskText(&host_, &b, true, &text);
                    pim::CopyField(out.text, text);
                    break;
            }
            if (r != 1) return r;
        }
        // A term whose start moved past its end asks for the last day again.
        while (out.end_year != 0 && !lastDayAsked && EndOf(out) < start) {
            b.Say(Big5(kEndBeforeStart));
            if (const int r = askLastDay(start); r != 1) return r;
            lastDayAsked = true;
        }
        changed = out;
        return 1;
    };
    b.onCommand = [&](int id) {
        if (id != kOk) return false;
        b.HideBalloon();
        bool any = false;
        for (int box_id = control::kCheckDate; box_id <= control::kCheckContent; ++box_id) any = any || box(box_id)->State();
        if (!any) {
            // With no box marked she asks for one, the balloon is shown again, and it stays open.
            b.AskOk(Big5("選擇想改的東西！"));
            b.ShowBalloon();
            return true;
        }
        b.FollowStep(steps());
        return true;
    };
    // Only kOk leads to the write; the record is replaced as a whole from changed.
    if (b.RunModal(false) != kOk) return;
    if (!ReplacePimSchadule(&changed)) {
        life_.Say(CouldNotWrite());
        return;
    }
    ShowPimIDSchedule(changed.slot);
    life_.Say(Big5(kChanged));
}

// ----------------------------------------------------------- delete ----

void CScheduleTalk::DeleteSchedule(bool day_picked) {
    PimTalkScope scope(life_.character);
    PimScheduleInfo record{};
    // Nothing picked: only a calendar-started deletion tells the user so; the menu path returns
    // silently.
    if (!GetPimCurSchadule(&record)) {
        // Asked to delete in the calendar and nothing picked there.
        if (day_picked) {
            CTalkBalloon none(dialog::kNothingToDelete, &host_);
            none.RunModal(false);
        }
        return;
    }
    CTalkBalloon b(dialog::kConfirmDelete, &host_);
    b.onCommand = [&](int id) {
        // Only cancel is intercepted, with her words. OK falls through to the default handling and
        // so yields kOk.
        if (id != answer::kCancel) return false;
        b.HideBalloon();
        b.Say(Big5(kNotDeleted));
        b.EndWith(answer::kCancel);
        return true;
    };
    if (b.RunModal(false) != answer::kOk) return;
    // The record picked is deleted by its slot, and she confirms or reports the failed write.
    life_.Say(DeletePimSchadule(record.slot) ? Big5(kDeleted) : CouldNotWrite());
}

// -------------------------------------------------- a day picked ----

void CScheduleTalk::AwaitDay(int mode, bool month_view) {
    CCharacter &her = life_.character;
    ShowPimCalendar(month_view ? 0 : 1, 0, 0, 0);
    // The mode stays on the character until DayChosen consumes it.
    her.pendingDayMode = mode;
    life_.Say(month_view ? Big5("選擇編輯時間表的情況") : std::string("[19S]"));
}

void CScheduleTalk::DayChosen() {
    using namespace answer;
    CCharacter &her = life_.character;
    const int mode = her.pendingDayMode;
    // Cleared before dispatch, so a later day report without a new AwaitDay does nothing; a mode
    // matching none of the three branches is ignored.
    her.pendingDayMode = 0;
    if (mode == kEditSchedule) {
        ChangeSchedule();
    } else if (mode == kDeleteSchedule) {
        DeleteSchedule(true);
    } else if (mode == kEditDay) {
        PimTalkScope scope(her);
        Ymd day;
        GetPimCurSel(&day.year, &day.month, &day.day);
        day = day.Clamped();
        PimScheduleInfo found[10];
        // Terms covering the day are searched first, and the dated search runs only when none is
        // found. The day counts as empty only if both searches find nothing; the results
        // themselves are unused.
        const bool empty = SearchPimScheduleTerm(day.year, day.month, day.day, day.year, day.month, day.day, found,
                                                 10) <= 0 &&
                           SearchPimScheduleDate(day.year, day.month, day.day, found, 10) <= 0;
        // The balloon's code carries the day as text, e.g. "2024/5/3".
        CTalkBalloon b(dialog::kDayChosen, &host_, nullptr,
                       Big5(std::to_string(day.year) + "/" + std::to_string(day.month) + "/" + std::to_string(day.day)));
        b.onInit = [&] {
            // Changing and cancelling are disabled on an empty day.
            b.EnableControl(kChangeSchedule, !empty);
            b.EnableControl(kCancelSchedule, !empty);
        };
        const int r = b.RunModal(false);
        // Any other answer runs as a fresh menu conversation through Run.
        if (r == kEndPim) HidePim();
        else Run(r);
    }
}

// ------------------------------------------------------- categories ----

bool CScheduleTalk::Categories() {
    using namespace answer;
    PimTalkScope scope(life_.character);
    CTalkBalloon b(dialog::kCategoryMenu, &host_);
    // Adding is enabled only below kMaxCategories; the check is repeated after each sub-step so it
    // follows additions and deletions.
    auto refresh = [&] { b.EnableControl(kAdd, ReadCategories().size() < kMaxCategories); };
    b.onInit = refresh;
    b.onCommand = [&](int id) {
        int r;
        if (id == kAdd) r = AddCategory(b);
        else if (id == kDelete) r = DeleteCategory(b);
        else if (id == kChange) r = RenameCategory(b);
        else return false;
        refresh();
        b.FollowStep(r);
        return true;
    };
    const int r = b.RunModal(false);
    if (r == kEndPim) HidePim();
    // Only back returns true, sending Run back to the schedule menu.
    return r == kBack;
}

int CScheduleTalk::AddCategory(CTalkBalloon &menu) {
    menu.HideBalloon();
    const std::vector<std::string> names = ReadCategories();
    CTalkBalloon b(dialog::kCategoryName, &host_, &menu);
    std::string name;
    auto fresh = [&] {
        name = b.ControlText(control::kCategoryEdit);
        // fresh also stores the current text into name. It accepts a non-blank name absent from
        // the list read when this balloon opened.
        return !IsBlankText(name) && std::find(names.begin(), names.end(), name) == names.end();
    };
    b.onInit = [&] { b.EnableControl(answer::kOk, false); };
    b.onChange = [&](int) { b.EnableControl(answer::kOk, fresh()); };
    const int r = b.RunModal(false);
    // Checked again after close, so name holds the final text even if no change event followed.
    if (r != answer::kOk || !fresh()) return r;
    // The list is read again before writing. When full she says so; a name that appeared meanwhile
    // is skipped silently.
    std::vector<std::string> now = ReadCategories();
    if (now.size() >= kMaxCategories) {
        life_.Say(Big5("項目已經有十二個了，再也放不下了……"));
    } else if (std::find(now.begin(), now.end(), name) == now.end()) {
        now.push_back(name);
        life_.Say(WriteCategories(now) ? Big5(kEntered) : CouldNotWrite());
    }
    return r;
}

int CScheduleTalk::DeleteCategory(CTalkBalloon &menu) {
    menu.HideBalloon();
    const std::vector<std::string> names = ReadCategories();
    CTalkBalloon b(dialog::kCategoryDelete, &host_, &menu);
    std::string name;
    b.onInit = [&] { ShowCategoryRadios(b, names, -1); };
    b.onChange = [&](int id) { MarkCategoryRadio(b, id); };
    b.onCommand = [&](int id) {
        if (id == answer::kOk) {
            const int i = MarkedCategoryRadio(b);
            // OK with nothing marked ends with an empty name, so nothing is deleted.
            if (i >= 0) name = names[i];
            b.EndWith(1);
            return true;
        }
        if (id == answer::kCancel) {
            b.HideBalloon();
            b.Say(Big5(kNotDeleted));
            b.EndWith(answer::kCancel);
            return true;
        }
        return false;
    };
    const int r = b.RunModal(false);
    if (r != answer::kOk || name.empty()) return r;
    std::vector<std::string> now = ReadCategories();
    // erase returns the count removed; only when something was removed is the list written and
    // does she speak.
    if (std::erase(now, name)) life_.Say(WriteCategories(now) ? Big5(kDeleted) : CouldNotWrite());
    return r;
}

int CScheduleTalk::RenameCategory(CTalkBalloon &menu) {
    menu.HideBalloon();
    const std::vector<std::string> names = ReadCategories();
    CTalkBalloon b(dialog::kCategoryRename, &host_, &menu);
    b.onInit = [&] { ShowCategoryRadios(b, names, -1); };
    b.onChange = [&](int id) { MarkCategoryRadio(b, id); };
    b.onCommand = [&](int id) {
        if (id != answer::kOk) return false;
        const int i = MarkedCategoryRadio(b);
        if (i < 0) return true;
        b.HideBalloon();
        CTalkBalloon n(dialog::kCategoryName, &host_, &b, Big5("[20S]變更時間表  內容、日期的變更"));
        std::string name;
        auto fresh = [&] {
            name = n.ControlText(control::kCategoryEdit);
            // The unchanged old name is in names and so is not fresh; OK stays disabled until the
            // name is actually edited.
            return !IsBlankText(name) && std::find(names.begin(), names.end(), name) == names.end();
        };
        n.onInit = [&] {
            n.SetControlText(control::kCategoryEdit, names[i]);
            n.EnableControl(answer::kOk, false);
        };
        n.onChange = [&](int) { n.EnableControl(answer::kOk, fresh()); };
        const int r = n.RunModal(false);
        if (r == answer::kOk && fresh()) {
            std::vector<std::string> now = ReadCategories();
            // Every occurrence of the old name in the re-read list is replaced before writing.
            std::replace(now.begin(), now.end(), names[i], name);
            life_.Say(WriteCategories(now) ? Big5(kChanged) : CouldNotWrite());
        }
        // The naming balloon's result becomes this balloon's step, so back or cancel returns to
        // the rename list's caller.
        b.FollowStep(r);
        return true;
    };
    return b.RunModal(false);
}

}  // namespace pemi
