// The calendar: the month view (a grid of the month's days with marks for
// schedules and bars for term schedules) and the day view (the day's
// schedules and the term schedules running through it).  Both share the
// library's current date and the calendar's commands: new, delete and edit
// a schedule (through the host when it takes them, else the library's own
// dialog), search, today, close.
#pragma once

#include <functional>

#include "pim_panel.h"

class QPainter;

namespace pemi::pim {

// Draws a month's grid, 278 by 184, at the painter's origin: the grid's
// bitmap, each day's picture (current day, marked day), its number, and the
// term bars.
void PaintMonthGrid(QPainter &p, const MonthMarks &marks, int current_day);

// The month grid of the month view, a child at (11, 45).  A click makes a
// day the current day (102); a double click or Enter opens its day view.
// Arrows move by a day or a week, Page Up and Page Down by a month, Home
// and End to the month's first and last day; Insert makes a new schedule.
class MonthGrid : public QWidget {
    Q_OBJECT
public:
    MonthGrid(QWidget *parent, PimLibrary &lib);
    // Marks the library's current month again (after any change).
    void Rebuild();
    const MonthMarks &Marks() const { return marks_; }
    std::function<void()> onMoved;   // the user changed the current date
    std::function<void()> onOpened;  // the user opened the current day
    std::function<void()> onInsert;  // Insert: a new schedule

    // A day's cell in the grid's coordinates, for the automation (empty for
    // a day the month lacks).
    Q_INVOKABLE QRect RevealItem(int day);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void MoveTo(const CalendarDate &date);

    PimLibrary &lib_;
    MonthMarks marks_;
};

// The parts the two views share: the date edits and the commands.
class CalendarPane : public PimPane {
    Q_OBJECT
public:
    CalendarPane(QWidget *panel, PimLibrary &lib, const char *name, int background, bool with_day);

protected:
    // The edits follow the library's date.
    void SyncFields();
    void NewSchedule();
    void Today();

    DateFields fields_;

private:
    void FieldsChanged();
    void FieldsFinished();
};

class MonthViewPane : public CalendarPane {
    Q_OBJECT
public:
    MonthViewPane(QWidget *panel, PimLibrary &lib);
    void Refresh() override;
    void WriteState() const override;
    MonthGrid *Grid() const { return grid_; }

protected:
    QWidget *MainControl() const override { return grid_; }

private:
    MonthGrid *grid_;
};

class DayViewPane : public CalendarPane {
    Q_OBJECT
public:
    DayViewPane(QWidget *panel, PimLibrary &lib);
    void Refresh() override;
    void WriteState() const override;
    PimOwnerList *TimedList() const { return timed_; }
    PimOwnerList *TermList() const { return terms_; }

protected:
    QWidget *MainControl() const override { return timed_; }

private:
    void DeleteSchedule();
    void EditSchedule();

    PimOwnerList *timed_;  // list 12: the day's schedules
    PimOwnerList *terms_;  // list 1060: term schedules running through the day
};

}  // namespace pemi::pim
