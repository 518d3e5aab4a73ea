// The PIM panel: a child of the host window, 299 by 234 pixels at the
// position OpenPim was given, holding the four windows (panes) on top of each
// other at (0, 0).  Only one pane shows at a time.
//
// A pane paints its background bitmap from (11, 5) of the bitmap, repaints
// 250 ms after RedrawPim (timer 1), and tells the host about the user's
// input in it (977), never about its own repaints.  The keyboard: an opened
// pane focuses its main control, Tab cycles through the pane's controls,
// Escape closes the panel.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>

#include "pim_controls.h"

namespace pemi::pim {

class PimLibrary;
class MonthViewPane;
class DayViewPane;
class AddressPane;
class ToDoPane;
class LauncherPane;

constexpr int kPaneWidth = 299, kPaneHeight = 234;
// Ids of the panes' controls (the spins, buttons and lists of the dialog
// templates the windows were first drawn from).
enum PaneControl {
    kYearEdit = 1000, kMonthEdit = 1001, kDayEdit = 1002,
    kYearSpin = 1028, kMonthSpin = 1029, kDaySpin = 1030,
    kNewButton = 1023, kDeleteButton = 1038, kSearchButton = 1039, kCloseButton = 1040,
    kTodayButton = 1037, kMonthButton = 32780, kEditButton = 32782,
    kMonthGrid = 1044,
};

class PimPane : public QWidget {
    Q_OBJECT
public:
    PimPane(QWidget *panel, PimLibrary &lib, const char *name, int background);
    // Repaints 250 ms from now.
    void RequestRedraw();
    // Rebuilds what the pane shows from the library.
    virtual void Refresh() {}
    // Gives the keyboard to the pane's main control.
    void FocusMain();
    // Writes what the pane shows into the transcript ("pim-state …").
    virtual void WriteState() const = 0;

protected:
    virtual QWidget *MainControl() const = 0;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    PimBitmapButton *AddButton(int id, const char *caption, QPoint at, const char *utf8_tip);
    // The close button (1040): hides the whole panel, like HidePim.
    void AddCloseButton(const char *caption);
    // True while the library this pane belongs to is still open; a command
    // that sent a notice or ran a dialog checks it before going on.
    bool LibraryOpen() const;

    PimLibrary &lib_;

private:
    int background_;
    QTimer redraw_;  // timer 1
};

class PimPanel : public QWidget {
    Q_OBJECT
public:
    PimPanel(QWidget *host, int x, int y, PimLibrary &lib);
    std::array<PimPane *, 5> Panes() const;
    // The automation's pim-state: what the shown pane shows.
    Q_INVOKABLE void WriteState() const;

    MonthViewPane *month;
    DayViewPane *day;
    AddressPane *address;
    ToDoPane *todo;
    LauncherPane *launcher;
};

}  // namespace pemi::pim
