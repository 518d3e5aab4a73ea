// What the PIM windows show, without the widgets: the calendar's current
// date, the two lists of the day view, the to-do list and the launcher
// labels.  The panes in pim/ui draw these; the exports read their
// selections (GetPimCurSchadule, GetPimSelectToDo).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pim_store.h"

namespace pemi::pim {

// The calendar's current date, shared by the month view and the day view.
struct CalendarDate {
    int year = 2000, month = 1, day = 1;
};
// Each argument greater than 0 replaces the current year, month or day.
void ReplacePositive(CalendarDate &date, int year, int month, int day);
// The month view: year 1900-2100, month 1-12; the day stays as it is.
void ClampForMonthView(CalendarDate &date);
// The day view: as the month view, and the day 1 to the month's length.
void ClampForDayView(CalendarDate &date);

// A list line: its text as the list shows it (ending in a tab and the slot
// number) and the record it stands for.
struct ListLine {
    std::string text;
    int slot = -1;
};

// The two lists of the day view for one date: the day's own schedules
// ("09:05\t工作:text\t3", in byte order of the text, so by time), and the
// term schedules running through the day (by start date).  A selection is a
// row in one of the lists, never in both.
class DayLists {
public:
    // Rebuilds for a date; a record still listed stays selected.
    void Rebuild(const PimStore &store, const CalendarDate &date);
    const std::vector<ListLine> &Timed() const { return timed_; }
    const std::vector<ListLine> &Terms() const { return terms_; }
    int SelectedTimedRow() const { return sel_timed_; }
    int SelectedTermRow() const { return sel_terms_; }
    void SelectTimedRow(int row);  // clears the other list's selection
    void SelectTermRow(int row);
    void ClearSelection() { sel_timed_ = sel_terms_ = -1; }
    // Selects the line of a slot, the day's list first; false when neither
    // list holds it.
    bool SelectSlot(int slot);
    // The selected record's slot, -1 when none; *in_timed tells which list.
    int SelectedSlot(bool *in_timed = nullptr) const;

private:
    std::vector<ListLine> timed_, terms_;
    int sel_timed_ = -1, sel_terms_ = -1;
};

// The to-do window's list: every to-do by due date, "y/m/d\ttext\tslot".
struct ToDoLine : ListLine {
    int32_t due = 0;
    bool finished = false;
};
enum class ToDoUrgency { kFinished, kOverdue, kToday, kLater };
ToDoUrgency UrgencyOf(const ToDoLine &line, int32_t today_packed);

class ToDoList {
public:
    // Rebuilds; the selected to-do stays selected while it exists.
    void Rebuild(const PimStore &store);
    const std::vector<ToDoLine> &Lines() const { return lines_; }
    int SelectedSlot() const { return selected_slot_; }
    int SelectedRow() const;
    void SelectRow(int row);
    void ClearSelection() { selected_slot_ = -1; }

private:
    std::vector<ToDoLine> lines_;
    int selected_slot_ = -1;
};

// A launcher line: the name, or "name (file.ext)" with the path's file name
// and extension in lower case when the show-file flag is set.
std::string LaunchLabel(const PimLaunchItem &item);

}  // namespace pemi::pim
