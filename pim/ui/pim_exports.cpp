// The 65 exports.  Each one checks that the library is open (the date
// functions excepted), guards its pointers, and hands over to the store and
// the library.  A change that reaches a list is saved at once (Commit); an
// export that made one answers 0 when it could not be saved.  Notices to the
// host go last (Commit included), because the host may call back into the
// library, or even close it, while it handles a sent notice.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "PemiPim.h"
#include "pim_date.h"
#include "pim_dialogs.h"
#include "pim_library.h"
#include "pim_panel.h"
#include "pim_text.h"

// C linkage and default visibility keep each export's plain name visible, even when the build
// hides symbols by default.
#define PIM_EXPORT extern "C" __attribute__((visibility("default")))

using namespace pemi::pim;

namespace {

// Null when no library is open. Every export starts here, and an export fetches it again after
// anything that may let the host close the library.
PimLibrary *Lib() { return PimLibrary::Current(); }

// A null C string becomes an empty view, so null and "" fail the same emptiness checks.
std::string_view Text(const char *s) { return s ? std::string_view(s) : std::string_view(); }

// A negative slot means nothing was stored, so the answer is 0 without a save. Otherwise it is
// whether Commit() managed to save.
int AppendScheduleRecord(PimLibrary &lib, const PimScheduleRecord &r) {
    if (lib.Store().AppendSchedule(r) < 0) return 0;
    lib.RefreshCalendar();
    return lib.Commit() ? 1 : 0;
}

}  // namespace

// ---- life cycle and panel --------------------------------------------------

PIM_EXPORT int OpenPim(void *host_window, int x, int y, int message) {
    // The host's window handle is taken as a QWidget pointer; x, y and message go to Open
    // unchanged.
    return PimLibrary::Open(static_cast<QWidget *>(host_window), x, y, message) ? 1 : 0;
}

PIM_EXPORT void ClosePim(void) { PimLibrary::Close(); }

PIM_EXPORT void RedrawPim(void) {
    // Does nothing while no library is open.
    if (PimLibrary *lib = Lib()) lib->RedrawAll();
}

PIM_EXPORT int HidePim(void) {
    PimLibrary *lib = Lib();
    return lib && lib->HidePanel() ? 1 : 0;
}

// ---- date functions ----------------------------------------------------------

PIM_EXPORT int PimGetDayCount(int year, int month) { return DaysInMonth(year, month); }

// The date functions need no open library.
PIM_EXPORT int PimDaysCount(int year, int month, int day) { return DaysCount(year, month, day); }

PIM_EXPORT int PimDayofWeek(int year, int month, int day) { return DayOfWeek(year, month, day); }

// Today's day count comes from the host through PIM_NOTICE_TODAY; with no library there is no host
// to ask, so the answer is 0.
PIM_EXPORT int PimTodayCount(void) {
    PimLibrary *lib = Lib();
    return lib ? static_cast<int>(lib->Send(PIM_NOTICE_TODAY, 0)) : 0;
}

// ---- calendar and schedules ---------------------------------------------------

PIM_EXPORT int ShowPimCalendar(int view, int year, int month, int day) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    // Three zeros keep the current date. Otherwise the positive parts replace the current ones, as
    // the date fields do in the dialogs.
    if (year != 0 || month != 0 || day != 0) ReplacePositive(lib->Date(), year, month, day);
    // View 0 forces the month view and 1 the day view; any other value toggles whichever is shown
    // now.
    const bool day_view = view == 0 ? false : view == 1 ? true : !lib->IsDayViewShown();
    lib->RefreshCalendar();  // the date clamped: 31 January shown as February is the 28th
    lib->ShowOnly(PimWindow::kCalendar, day_view);
    lib->AnnounceShown(PIM_PANEL_CALENDAR);
    return 1;
}

// The date is clamped and the day list rebuilt explicitly before SelectSlot, so the slot is looked
// for on the record's start day. The answer says whether it was found there, but the calendar is
// shown either way, through ShowCalendarView and without AnnounceShown.
PIM_EXPORT int ShowPimIDSchedule(int slot) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    const PimScheduleRecord *r = lib->Store().Schedule(slot);
    if (!r) return 0;
    ReplacePositive(lib->Date(), DateYear(r->start), DateMonth(r->start), DateDay(r->start));
    ClampDate(lib->Date());
    lib->Day().Rebuild(lib->Store(), lib->Date());
    const bool found = lib->Day().SelectSlot(slot);
    lib->RefreshCalendar();
    lib->ShowCalendarView(true);
    return found ? 1 : 0;
}

PIM_EXPORT int HidePimCalendar(void) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    // Answers 1 whenever a library is open, shown or not.
    lib->Hide(PimWindow::kCalendar);
    return 1;
}

PIM_EXPORT int IsPimCalendar(void) {
    PimLibrary *lib = Lib();
    return lib && lib->IsShown(PimWindow::kCalendar) ? 1 : 0;
}

PIM_EXPORT int IsPimCalendarMonth(void) {
    PimLibrary *lib = Lib();
    return lib && lib->IsMonthViewShown() ? 1 : 0;
}

PIM_EXPORT int NewPimScadule(void) {
    PimLibrary *lib = Lib();
    // Runs the dialog modally; 1 only when it was confirmed and stored.
    return lib && RunScheduleDialog(*lib, -1) ? 1 : 0;
}

// An anniversary is not edited as a one-off: 0 for a record with a repeat.
PIM_EXPORT int EditPimSchadule(int slot) {
    PimLibrary *lib = Lib();
    // A slot without a record answers 0 without opening the dialog.
    if (!lib || !lib->Store().Schedule(slot)) return 0;
    return RunScheduleDialog(*lib, slot) ? 1 : 0;
}

PIM_EXPORT int AppendPimSchedule(int year, int month, int day, int hour, int minute, const char *category,
                                 const char *text) {
    PimLibrary *lib = Lib();
    // Null or empty text refuses; a null category becomes empty.
    if (!lib || Text(text).empty()) return 0;
    // A one-day schedule: end date 0 and the given time.
    return AppendScheduleRecord(*lib, MakeSchedule(PackDate(year, month, day), 0, PackTime(hour, minute),
                                                   Text(category), Text(text)));
}

PIM_EXPORT int AppendPimTermSchedule(int start_year, int start_month, int start_day, int end_year, int end_month,
                                     int end_day, const char *category, const char *text) {
    PimLibrary *lib = Lib();
    if (!lib || Text(text).empty()) return 0;
    // Passes -1 where the one-day append passes PackTime(hour, minute).
    return AppendScheduleRecord(*lib, MakeSchedule(PackDate(start_year, start_month, start_day),
                                                   PackDate(end_year, end_month, end_day), -1, Text(category),
                                                   Text(text)));
}

PIM_EXPORT int DeletePimSchadule(int slot) {
    PimLibrary *lib = Lib();
    // 0 when nothing was deleted. The refresh comes before Commit, which is last.
    if (!lib || !lib->Store().DeleteSchedule(slot)) return 0;
    lib->RefreshCalendar();
    return lib->Commit() ? 1 : 0;
}

PIM_EXPORT int ReplacePimSchadule(const PimScheduleInfo *info) {
    PimLibrary *lib = Lib();
    if (!lib || !info) return 0;
    // An empty slot answers 1 with nothing changed; a failed replacement of an existing record
    // answers 0.
    if (!lib->Store().Schedule(info->slot)) return 1;  // nothing to replace
    if (!lib->Store().ReplaceSchedule(info->slot, FromInfo(*info))) return 0;
    lib->RefreshCalendar();
    return lib->Commit() ? 1 : 0;
}

PIM_EXPORT int GetPimCurSel(int *year, int *month, int *day) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    // Any out pointer may be null; the others are still filled.
    if (year) *year = lib->Date().year;
    if (month) *month = lib->Date().month;
    if (day) *day = lib->Date().day;
    return 1;
}

PIM_EXPORT int GetPimCurSchadule(PimScheduleInfo *info) {
    PimLibrary *lib = Lib();
    if (!lib || !info) return 0;
    bool in_timed = false;
    // in_timed reports whether the selection lies among the day's timed entries. For such an
    // entry, the end date is zeroed in the copy only.
    const PimScheduleRecord *r = lib->Store().Schedule(lib->Day().SelectedSlot(&in_timed));
    if (!r) return 0;
    *info = ToInfo(*r);
    if (in_timed) info->end_year = info->end_month = info->end_day = 0;
    return 1;
}

PIM_EXPORT int GetPimCategoryList(PimCategoryName *names, int capacity) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    // Runs even when no buffer is given, so a call with a null buffer still fills the defaults.
    lib->Store().FillDefaultCategoriesIfEmpty();
    if (!names || capacity <= 0) return 0;
    const auto &all = lib->Store().Categories();
    // The first capacity categories in stored order are copied and then sorted. With 5 stored and
    // capacity 3, the first three stored come back sorted, not the three smallest.
    std::vector<std::string> copied(all.begin(), all.begin() + std::min<size_t>(all.size(), capacity));
    std::sort(copied.begin(), copied.end());
    for (size_t i = 0; i < copied.size(); ++i) CopyField(names[i], copied[i]);
    return static_cast<int>(copied.size());
}

PIM_EXPORT int SetPimCategoryList(const PimCategoryName *names, int count) {
    PimLibrary *lib = Lib();
    // A null array is accepted only with count 0 or less, which passes an empty list.
    if (!lib || (!names && count > 0)) return 0;
    std::vector<std::string> given;
    for (int i = 0; i < count; ++i) given.emplace_back(FieldText(names[i]));
    // The refresh happens only when SetCategories reports a change, yet Commit runs either way.
    if (lib->Store().SetCategories(given)) lib->RefreshCalendar();
    return lib->Commit() ? 1 : 0;
}

PIM_EXPORT int SearchPimSchadule(const char *text_keyword, const char *category_keyword, PimScheduleInfo *results,
                                 int capacity) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    // With no buffer, the interactive search opens instead and the answer is 0. Whatever the user
    // picks there is shown, not returned.
    if (!results || capacity <= 0) {
        RunScheduleSearchDialog(*lib);
        return 0;
    }
    // At most capacity matches are copied; null keywords become empty views.
    const auto found = lib->Store().SearchText(Text(text_keyword), Text(category_keyword), capacity);
    std::copy(found.begin(), found.end(), results);
    return static_cast<int>(found.size());
}

PIM_EXPORT int SearchPimScheduleTerm(int start_year, int start_month, int start_day, int end_year, int end_month,
                                     int end_day, PimScheduleInfo *results, int capacity) {
    PimLibrary *lib = Lib();
    // No dialog fallback here: a missing buffer simply answers 0.
    if (!lib || !results || capacity <= 0) return 0;
    const auto found = lib->Store().SearchTerm(PackDate(start_year, start_month, start_day),
                                               PackDate(end_year, end_month, end_day), capacity);
    std::copy(found.begin(), found.end(), results);
    return static_cast<int>(found.size());
}

PIM_EXPORT int SearchPimScheduleDate(int year, int month, int day, PimScheduleInfo *results, int capacity) {
    // A one-day term.
    return SearchPimScheduleTerm(year, month, day, year, month, day, results, capacity);
}

// ---- anniversaries ---------------------------------------------------------------

PIM_EXPORT int GetPimMemoriCount(void) {
    PimLibrary *lib = Lib();
    return lib ? lib->Store().MemoriCount() : 0;
}

PIM_EXPORT int GetPimMemori(PimScheduleInfo *info, int ordinal) {
    PimLibrary *lib = Lib();
    if (!lib || !info) return 0;
    // The ordinal counts anniversaries; MemoriSlot maps it to a store slot, and an ordinal without
    // one finds no record.
    const PimScheduleRecord *r = lib->Store().Schedule(lib->Store().MemoriSlot(ordinal));
    if (!r) return 0;
    *info = ToInfo(*r);
    // The host sees only the month and day: the start year and the whole end date are zeroed in
    // the copy.
    info->start_year = 0;
    info->end_year = info->end_month = info->end_day = 0;
    return 1;
}

PIM_EXPORT int AppendPimMemori(int month, int day, int hour, int minute, const char *text, int repeat, int notice) {
    PimLibrary *lib = Lib();
    if (!lib || Text(text).empty()) return 0;
    // Stored as a schedule with year 0, no end date, kAnniversaryCategory, and the repeat and
    // notice given.
    return AppendScheduleRecord(*lib, MakeSchedule(PackDate(0, month, day), 0, PackTime(hour, minute),
                                                   kAnniversaryCategory, Text(text), repeat, notice));
}

PIM_EXPORT int ReplacePimMemori(int slot, int month, int day, int hour, int minute, const char *text, int repeat,
                                int notice) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    // Built like AppendPimMemori; 0 when the slot cannot be replaced, otherwise whether it was
    // saved.
    const PimScheduleRecord r = MakeSchedule(PackDate(0, month, day), 0, PackTime(hour, minute),
                                             kAnniversaryCategory, Text(text), repeat, notice);
    if (!lib->Store().ReplaceSchedule(slot, r)) return 0;
    return lib->Commit() ? 1 : 0;
}

// Anniversaries share the schedule slots, so deletion is the schedule delete, with its refresh and
// save.
PIM_EXPORT int DeletePimMemori(int slot) { return DeletePimSchadule(slot); }

PIM_EXPORT int GetPimMemoriCall(int *ordinals, int *days, int capacity, int year, int month, int day) {
    PimLibrary *lib = Lib();
    if (!lib || !ordinals || !days || capacity <= 0) return 0;
    // Both out arrays must hold capacity entries; entry i gets an ordinal and its value.
    const auto calls = lib->Store().MemoriCalls(year, month, day, capacity);
    for (size_t i = 0; i < calls.size(); ++i) {
        ordinals[i] = calls[i].ordinal;
        days[i] = calls[i].value;
    }
    return static_cast<int>(calls.size());
}

// The two trailing ints are not read; the current minute comes from the host instead.
PIM_EXPORT int GetPimMemoriCallDay(int *ordinals, int *minutes, int capacity, int, int) {
    PimLibrary *lib = Lib();
    if (!lib || !ordinals || !minutes || capacity <= 0) return 0;
    const int now = static_cast<int>(lib->Send(PIM_NOTICE_MINUTE, 0));
    // The host may close the library while it handles the notice, so it is fetched again before
    // the store is touched.
    if (!(lib = Lib())) return 0;
    const auto calls = lib->Store().MemoriCallsAtMinute(now, capacity);
    for (size_t i = 0; i < calls.size(); ++i) {
        ordinals[i] = calls[i].ordinal;
        minutes[i] = calls[i].value;
    }
    return static_cast<int>(calls.size());
}

// ---- address book -------------------------------------------------------------------

PIM_EXPORT int ShowPimAddress(void) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    lib->RefreshAddress();
    lib->ShowOnly(PimWindow::kAddress);
    lib->AnnounceShown(PIM_PANEL_ADDRESS);
    return 1;
}

PIM_EXPORT int ShowPimIDAddress(int id) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    // An unknown id keeps the selection and still shows the address book, answering 0.
    const int pos = lib->Store().CardPosition(id);
    if (pos >= 0) lib->AddressSelection() = pos;
    lib->RefreshAddress();
    lib->ShowOnly(PimWindow::kAddress);
    lib->AnnounceShown(PIM_PANEL_ADDRESS);
    return pos >= 0 ? 1 : 0;
}

PIM_EXPORT int HidePimAddress(void) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    lib->Hide(PimWindow::kAddress);
    return 1;
}

PIM_EXPORT int IsPimAddress(void) {
    PimLibrary *lib = Lib();
    return lib && lib->IsShown(PimWindow::kAddress) ? 1 : 0;
}

PIM_EXPORT int NewPimAddress(void) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    // The answer is 1 whether the card dialog was confirmed or cancelled.
    RunCardDialog(*lib, -1);
    return 1;
}

PIM_EXPORT int SearchPimAddress(const char *keyword, PimAddressCard *results, int capacity) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    // Unlike the schedule search, a null keyword also opens the dialog.
    if (!keyword || !results || capacity < 1) {
        RunAddressSearchDialog(*lib);
        return 0;
    }
    const auto found = lib->Store().SearchCards(keyword, capacity);
    std::copy(found.begin(), found.end(), results);
    return static_cast<int>(found.size());
}

PIM_EXPORT int AppendPimAddress(PimAddressCard *card) {
    PimLibrary *lib = Lib();
    if (!lib || !card) return 0;
    PimAddressCard clean = CleanCard(*card);
    CopyField(clean.surname_reading, NormaliseReading(FieldText(clean.surname_reading)));
    CopyField(clean.given_name_reading, NormaliseReading(FieldText(clean.given_name_reading)));
    // The normalised readings are written back into the caller's card before the insert, so the
    // host sees them even when the insert fails.
    std::memcpy(card->surname_reading, clean.surname_reading, sizeof card->surname_reading);
    std::memcpy(card->given_name_reading, clean.given_name_reading, sizeof card->given_name_reading);
    const int pos = lib->Store().InsertCard(&clean);
    if (pos < 0) return 0;
    // On success the new id goes back to the caller, and the new card becomes the selection.
    card->id = clean.id;
    lib->AddressSelection() = pos;
    lib->RefreshAddress();
    return lib->Commit() ? 1 : 0;
}

PIM_EXPORT int GetPimSellectAddress(PimAddressCard *card) {
    PimLibrary *lib = Lib();
    if (!lib || !card) return 0;
    const int sel = lib->AddressSelection();
    // The selection is a position, so it is checked against the current card count.
    if (sel < 0 || sel >= lib->Store().CardCount()) return 0;
    *card = lib->Store().Card(sel);
    return 1;
}

PIM_EXPORT int ReplacePimAddress(const PimAddressCard *card) {
    PimLibrary *lib = Lib();
    if (!lib || !card) return 0;
    // The position that ReplaceCard returns becomes the selection.
    const int pos = lib->Store().ReplaceCard(CleanCard(*card));
    if (pos < 0) return 0;
    lib->AddressSelection() = pos;
    lib->RefreshAddress();
    return lib->Commit() ? 1 : 0;
}

PIM_EXPORT int DeletePimAddress(int id) {
    PimLibrary *lib = Lib();
    // id is a card id, not a position.
    if (!lib || !lib->Store().DeleteCard(id)) return 0;
    lib->RefreshAddress();  // same position, or the last card
    return lib->Commit() ? 1 : 0;
}

PIM_EXPORT int GetPimAddressCount(void) {
    PimLibrary *lib = Lib();
    return lib ? lib->Store().CardCount() : 0;
}

PIM_EXPORT int GetPimAddressWomanCount(void) {
    PimLibrary *lib = Lib();
    return lib ? lib->Store().WomanCount() : 0;
}

// ---- to-do list ------------------------------------------------------------------------

PIM_EXPORT int ShowPimToDo(void) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    lib->RefreshToDo();
    lib->ShowOnly(PimWindow::kToDo);
    lib->AnnounceShown(PIM_PANEL_TODO);
    return 1;
}

PIM_EXPORT int HidePimToDo(void) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    lib->Hide(PimWindow::kToDo);
    return 1;
}

PIM_EXPORT int IsPimToDo(void) {
    PimLibrary *lib = Lib();
    return lib && lib->IsShown(PimWindow::kToDo) ? 1 : 0;
}

PIM_EXPORT int NewPimToDo(void) {
    PimLibrary *lib = Lib();
    return lib && RunToDoDialog(*lib, -1) ? 1 : 0;
}

// The first three ints are not read.
PIM_EXPORT int GetPimToDoList(int, int, int, PimToDoInfo *results, int capacity) {
    PimLibrary *lib = Lib();
    if (!lib || !results || capacity <= 0) return 0;
    int n = 0;
    // Slots are scanned from 0, skipping empty and finished ones, until capacity results are
    // written; slots (open, empty, finished, open) give 2.
    for (int slot = 0; slot < lib->Store().ToDoSlotsUsed() && n < capacity; ++slot) {
        const PimToDoRecord *r = lib->Store().ToDo(slot);
        if (r && !r->finished) results[n++] = ToInfo(*r);
    }
    return n;
}

// A to-do without text is refused like a schedule or an anniversary without
// one: there would be nothing to do.
PIM_EXPORT int AppendPimToDo(int year, int month, int day, int notice, const char *text) {
    PimLibrary *lib = Lib();
    if (!lib || Text(text).empty()) return 0;
    // Zero-initialised, so finished and spare start at 0.
    PimToDoRecord r{};
    r.due = PackDate(year, month, day);
    r.notice = notice;
    CopyField(r.text, Text(text));
    if (lib->Store().AppendToDo(r) < 0) return 0;
    lib->RefreshToDo();
    return lib->Commit() ? 1 : 0;
}

PIM_EXPORT int GetPimSelectToDo(PimToDoInfo *info) {
    PimLibrary *lib = Lib();
    if (!lib || !info) return 0;
    // The selected slot of the to-do list; no record there answers 0.
    const PimToDoRecord *r = lib->Store().ToDo(lib->ToDos().SelectedSlot());
    if (!r) return 0;
    *info = ToInfo(*r);
    return 1;
}

PIM_EXPORT int ReplacePimToDo(const PimToDoInfo *info) {
    PimLibrary *lib = Lib();
    if (!lib || !info) return 0;
    PimToDoRecord r{};
    r.due = PackDate(info->due_year, info->due_month, info->due_day);
    r.notice = info->notice;
    // Any nonzero finished becomes 1; spare is copied as given.
    r.finished = info->finished ? 1 : 0;
    r.spare = info->spare;
    CopyField(r.text, FieldText(info->text));
    if (!lib->Store().ReplaceToDo(info->slot, r)) return 1;  // an empty slot: nothing happens
    lib->RefreshToDo();
    return lib->Commit() ? 1 : 0;
}

PIM_EXPORT int DeletePimToDo(int slot) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    // Deleting nothing answers 1, as ReplacePimToDo does.
    if (!lib->Store().DeleteToDo(slot)) return 1;
    lib->RefreshToDo();
    return lib->Commit() ? 1 : 0;
}

PIM_EXPORT int FinishPimToDo(int slot) {
    PimLibrary *lib = Lib();
    // Unlike a delete, finishing a slot the store refuses answers 0.
    if (!lib || !lib->Store().FinishToDo(slot)) return 0;
    lib->RefreshToDo();
    return lib->Commit() ? 1 : 0;
}

// ---- launcher ------------------------------------------------------------------------------

PIM_EXPORT int ShowPimLaunchar(void) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    lib->RefreshLauncher();
    lib->ShowOnly(PimWindow::kLauncher);
    lib->AnnounceShown(PIM_PANEL_LAUNCHER);
    return 1;
}

PIM_EXPORT int HidePimLaunchar(void) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    lib->Hide(PimWindow::kLauncher);
    return 1;
}

PIM_EXPORT int IsPimLaunchar(void) {
    PimLibrary *lib = Lib();
    return lib && lib->IsShown(PimWindow::kLauncher) ? 1 : 0;
}

PIM_EXPORT int AppendPimLaunchar(const PimLaunchItem *item) {
    PimLibrary *lib = Lib();
    // 0 when no item is given or the store refuses it; no refresh or save then.
    if (!lib || !item || !lib->Store().AppendLaunch(*item)) return 0;
    lib->RefreshLauncher();
    return lib->Commit() ? 1 : 0;
}

PIM_EXPORT int GetPimSelectLaunch(PimLaunchItem *item) {
    PimLibrary *lib = Lib();
    // Answers the selected position, or -1 when none is selected or no library is open.
    if (!lib) return -1;
    const int sel = lib->LaunchSelection();
    if (sel < 0 || sel >= lib->Store().LaunchCount()) return -1;
    // item may be null when only the position is wanted.
    if (item) *item = lib->Store().Launch(sel);
    return sel;
}

PIM_EXPORT int DeletePimLaunchar(int position) {
    PimLibrary *lib = Lib();
    if (!lib || !lib->Store().DeleteLaunch(position)) return 0;
    lib->RefreshLauncher();  // a selection beyond the end moves to the last entry
    return lib->Commit() ? 1 : 0;
}

PIM_EXPORT int ReplacePimLaunchar(int position, const PimLaunchItem *item) {
    PimLibrary *lib = Lib();
    if (!lib || !item || !lib->Store().ReplaceLaunch(position, *item)) return 0;
    lib->RefreshLauncher();
    return lib->Commit() ? 1 : 0;
}

PIM_EXPORT int MovePimLaunchar(int a, int b) {
    PimLibrary *lib = Lib();
    if (!lib) return 0;
    // A move the store refuses answers 1, with nothing saved.
    if (!lib->Store().MoveLaunch(a, b)) return 1;
    lib->RefreshLauncher();
    return lib->Commit() ? 1 : 0;
}

PIM_EXPORT int GetPimLauncharCount(void) {
    PimLibrary *lib = Lib();
    return lib ? lib->Store().LaunchCount() : 0;
}

// A path that is gone or will not open makes her say so; the answer is 1.
PIM_EXPORT int ExecPimLaunchar(int position) {
    PimLibrary *lib = Lib();
    // Out-of-range positions answer 0 before any path is tried.
    if (!lib || position < 0 || position >= lib->Store().LaunchCount()) return 0;
    // 0 when the path is gone or the desktop would not open it (the
    // library has said so).
    return lib->OpenLaunchPath(std::string(FieldText(lib->Store().Launch(position).path))) ? 1 : 0;
}
