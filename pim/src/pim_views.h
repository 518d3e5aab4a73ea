// What the PIM windows show, without the widgets: the calendar's current
// date, the two lists of the day view, the to-do list and the launcher
// labels.  The panes in pim/ui draw these; the exports read their
// selections (GetPimCurSchadule, GetPimSelectToDo).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pim_store.h"

namespace pemi::pim {

// The calendar's current date, shared by the month view and the day view.
// It is always a real date: year 1900-2100, month 1-12, day 1 to the
// month's length (ClampDate after every change), so that the host never
// receives a day that no view can show.
struct CalendarDate {
    int year = 2000, month = 1, day = 1;
    bool operator==(const CalendarDate &) const = default;
};
constexpr int kCalendarFirstYear = 1900;
constexpr int kCalendarLastYear = 2100;
// Each argument greater than 0 replaces the current year, month or day.
void ReplacePositive(CalendarDate &date, int year, int month, int day);
// Year into 1900-2100, month into 1-12 (0 becomes 1), day into 1 to the
// month's length: 31 January shown as February becomes the 28th (29th).
void ClampDate(CalendarDate &date);
// Moves by whole days across month and year edges, stopping at the first
// and last day of the calendar's years.
void MoveDays(CalendarDate &date, int days);
// Moves by whole months; the day is clamped to the new month's length.
void MoveMonths(CalendarDate &date, int months);

// ---- the month grid ---------------------------------------------------------
// A month is drawn as six rows of seven days (column 0 is Sunday); day d
// sits in cell d + F - 1 where F is the weekday of the first.  Each day's
// picture is 38 by 29 at (40 column, 31 row); a click counts inside
// (40c + 2, 31r + 3)-(40c + 38, 31r + 29).
constexpr int kGridWidth = 278, kGridHeight = 184;
constexpr int kGridCellWidth = 40, kGridCellHeight = 31;
constexpr int kDayPictureWidth = 38, kDayPictureHeight = 29;
struct GridCell {
    int row = 0, column = 0;
    bool operator==(const GridCell &) const = default;
};
GridCell CellOfDay(int year, int month, int day);
// The day under a point of the grid, or 0 outside every day.
int DayAtPoint(int year, int month, int x, int y);

// Term bars: up to three rows, the first term schedule found running
// through a day in the bottom row (y 24 of the picture), the second at 19,
// the third at 14.  A row's piece depends on whether the neighbour days
// have that row too.
constexpr int kBarRows = 3;
constexpr int kBarRowY[kBarRows] = {24, 19, 14};
enum class BarPiece { kNone, kStart, kMiddle, kEnd };
// Middle when both neighbours or neither have the row, start when only the
// day before lacks it, end when only the day after does.
BarPiece BarPieceFor(bool previous, bool current, bool next);

// What the month grid marks for one month.
struct MonthMarks {
    int year = 2000, month = 1;
    int days = 31;           // length of the month
    int first_weekday = 0;   // weekday of the first, 0 = Sunday
    // timed[d]: some record starts on day d and has no end date.
    std::array<bool, 32> timed{};
    // terms[i]: term schedules running through a day, at most 3; i = 0 is
    // the previous month's last day, 1..days the month, days + 1 the next
    // month's first day, so that bars run across the month's edges.
    std::array<uint8_t, 33> terms{};
    BarPiece Piece(int day, int row) const;
};
MonthMarks BuildMonthMarks(const PimStore &store, int year, int month);

// ---- number spins -------------------------------------------------------------
// A spin steps the number of its edit by one within [min, max].  Past the
// end it carries into its carry spin (day -> month -> year) and wraps to the
// other end: min going up, `wrap` going down (a negative wrap means max);
// when there is no carry spin, or it cannot move, the value stays clamped.
struct SpinRange {
    int min = 0, max = 0, wrap = -1;
    int Wrap() const { return wrap < 0 ? max : wrap; }
};
struct SpinStep {
    int value;
    int carry;  // +1 or -1: the carry spin steps once; 0: it does not
};
SpinStep StepSpin(int value, int delta, SpinRange range, bool carry_can_move);
int ClampToRange(int value, SpinRange range);
// A day spin: 1 to the month's length, wrapping down to the previous
// month's length (from day 1 to the last day of the month before).
SpinRange DaySpinRange(int year, int month);

// A list line: its text as the list shows it (fields separated by tabs) and
// the record it stands for, kept beside the text and never read back from it.
struct ListLine {
    std::string text;
    int slot = -1;
};

// The two lists of the day view for one date: the day's own schedules
// ("09:05\t工作:text", "--:--\ttext" for one without a time of day, in byte
// order of the text, so by time), and the term schedules running through the
// day ("2000/5/1-2000/5/10\ttext", by start date).  A selection is a row in
// one of the lists, never in both.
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

// The to-do window's list: every to-do by due date, "y/m/d\ttext".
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

// ---- the address book ------------------------------------------------------------
// The card view's lines: the name line (" \tsurname given"), the readings
// when either is set, then each filled field with its label before a tab.
std::vector<std::string> CardViewLines(const PimAddressCard &card);
// The slider's thumb: (position - min) * 230 / (max - min) + 4, and 4 when
// the range holds one card or none.
int SliderThumbX(int position, int minimum, int maximum);
// The card a typed card number shows: n clamped to 1..count, as a position;
// -1 while the book is empty.
int CardPositionForNumber(int number, int count);

// ---- the searches of the library's dialogs ----------------------------------------
// Schedules whose text holds the keyword (bytes on character boundaries,
// letter case kept), slot order: "y/m/d hh:mm\ttext" (term schedules and
// anniversaries are not listed).
std::vector<ListLine> ScheduleSearchLines(const PimStore &store, std::string_view keyword);
// Cards as SearchPimAddress matches them: "n:surname given\tphone", n the
// card's number from 1; each line's slot is the card's position.
std::vector<ListLine> AddressSearchLines(const PimStore &store, std::string_view keyword);

}  // namespace pemi::pim
