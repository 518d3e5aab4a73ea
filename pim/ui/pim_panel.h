// The PIM panel: a child of the host window, 299 by 234 pixels at the
// position OpenPim was given, holding the four windows (panes) on top of each
// other at (0, 0).  Only one pane shows at a time.  Each pane repaints 250 ms
// after RedrawPim and tells the host after every paint (977).
//
// The panes here carry what the exports need: the day view's two lists, the
// to-do list and the launcher list with their selections, and a close button
// each.  Their full look and their own dialogs come with the windows.
#pragma once

#include <QTimer>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace pemi::pim {

class PimLibrary;

class PimPane : public QWidget {
public:
    PimPane(QWidget *panel, PimLibrary &lib, const char *name, QColor background);
    // Repaints 250 ms from now.
    void RequestRedraw();
    virtual void Refresh() {}

protected:
    void paintEvent(QPaintEvent *event) override;
    PimLibrary &lib_;

private:
    QColor background_;
    QTimer redraw_;
    QPushButton *close_;
};

class MonthViewPane : public PimPane {
public:
    MonthViewPane(QWidget *panel, PimLibrary &lib);
};

class DayViewPane : public PimPane {
public:
    DayViewPane(QWidget *panel, PimLibrary &lib);
    void Refresh() override;
    QListWidget *TimedList() const { return timed_; }
    QListWidget *TermList() const { return terms_; }

private:
    QListWidget *timed_;  // the day's schedules
    QListWidget *terms_;  // term schedules running through the day
};

class AddressPane : public PimPane {
public:
    AddressPane(QWidget *panel, PimLibrary &lib);
};

class ToDoPane : public PimPane {
public:
    ToDoPane(QWidget *panel, PimLibrary &lib);
    void Refresh() override;
    QListWidget *List() const { return list_; }

private:
    QListWidget *list_;
};

class LauncherPane : public PimPane {
public:
    LauncherPane(QWidget *panel, PimLibrary &lib);
    void Refresh() override;
    QListWidget *List() const { return list_; }

private:
    QListWidget *list_;
};

class PimPanel : public QWidget {
public:
    PimPanel(QWidget *host, int x, int y, PimLibrary &lib);

    MonthViewPane *month;
    DayViewPane *day;
    AddressPane *address;
    ToDoPane *todo;
    LauncherPane *launcher;
};

}  // namespace pemi::pim
