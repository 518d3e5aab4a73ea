// The open PIM library: the host it belongs to, its data and data file, the
// panel with the four windows, and what those windows have selected.  The
// exports (pim_exports.cpp) are thin wrappers over this; the windows reach it
// through PimLibrary::Current().
#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pim_storage.h"
#include "pim_store.h"
#include "pim_views.h"

namespace pemi::pim {

class PimPane;
class PimPanel;

// The four windows of the panel.
enum class PimWindow { kCalendar, kAddress, kToDo, kLauncher };

class PimLibrary {
public:
    // Opens the library in a host window (a QWidget with a registered message
    // target); replaces a library that is still open.  False for a null host.
    static bool Open(QWidget *host, int x, int y, int message);
    // Refreshes the windows, saves, and destroys the panel (when the host
    // still exists).  Nothing when not open.
    static void Close();
    // The open library, or null.
    static PimLibrary *Current();

    // ---- the host ----------------------------------------------------------
    // Sends or posts the notification message with a code.  Send answers 0
    // and Post false when the host has no message target.
    intptr_t Send(int code, intptr_t arg = 0) const;
    bool Post(int code, intptr_t arg = 0) const;
    // Asks the host to let the character say a Big5 text (992); the
    // library's dialogs speak their input errors this way.  The text is the
    // caller's and must live until Say returns.
    void Say(const std::string &big5_text) const;
    // Says what she has to say about the data file and has not said yet: a
    // file that was not read whole or could not be read (once per run), a
    // save that failed (once until a save succeeds).  The host may close the
    // library while she speaks: call it last.
    void SayNotices();
    // Asks the host whether it runs a window's command itself (103); when it
    // does, posts the action (104) and answers true.
    bool HostRunsCommand(int action) const;
    // Today by the one clock of the program (the automation's when it runs).
    static CalendarDate Today();

    // ---- data ----------------------------------------------------------------
    PimStore &Store() { return store_; }
    PimDataFile &DataFile() { return file_; }
    // After every change that reaches a list: the data file is saved at once.
    // False when the change could not be made durable; it stays in memory
    // and goes with the next save (the next change, or ClosePim).  Ends with
    // SayNotices, so call it last.
    bool Commit();

    // ---- windows -------------------------------------------------------------
    PimPanel *Panel() const;  // null once the host destroyed it
    CalendarDate &Date() { return date_; }
    DayLists &Day() { return day_; }
    ToDoList &ToDos() { return todos_; }
    int &AddressSelection() { return address_sel_; }
    int &LaunchSelection() { return launch_sel_; }

    bool IsShown(PimWindow w) const;
    bool IsMonthViewShown() const;
    bool IsDayViewShown() const;
    // Hides the three other windows (the launcher's hide clears its
    // selection), shows `w` and the panel.  Sends and posts nothing.
    void ShowOnly(PimWindow w, bool day_view = false);
    void Hide(PimWindow w);
    // One of the calendar's views (the other hidden) without touching the
    // other windows or the panel.
    void ShowCalendarView(bool day_view);
    // After a window was shown: 105 with its content code, then 101/1, then
    // what she still has to say about the data file (SayNotices): call it last.
    void AnnounceShown(int content);
    // HidePim and the windows' close buttons: 105/1, everything hidden,
    // 101/0.  Answers whether the post went out.
    bool HidePanel();
    void RedrawAll();
    // The pane on show, or null.
    PimPane *ShownPane() const;

    // The library's dialogs running now (modal, one over the other).  At
    // ClosePim they are cancelled first: nothing they hold is stored.
    void DialogOpened(QDialog *dialog);
    void DialogClosed(QDialog *dialog);
    QDialog *TopDialog() const;

    // Rebuild what the windows show after a change.
    void RefreshCalendar();
    void RefreshAddress();
    void RefreshToDo();
    void RefreshLauncher();

    // Opens a launcher entry's path: an executable file starts as a program
    // (no shell, no arguments), anything else with the desktop's default
    // action.  A path that is gone or will not open makes her say so.  Under
    // the automation the transcript gets "open PATH" instead.
    bool OpenLaunchPath(const std::string &big5_path);
    // Replaces the desktop opener (tests); an empty function restores it.
    static void SetLaunchOpener(std::function<bool(const std::string &)> opener);

    ~PimLibrary();

private:
    PimLibrary(QWidget *host, int message);

    QPointer<QWidget> host_;
    const void *host_key_;  // the window the host's message target is registered for
    int message_;
    PimStore store_;
    PimDataFile file_;
    QPointer<PimPanel> panel_;
    CalendarDate date_;
    DayLists day_;
    ToDoList todos_;
    int address_sel_ = 0;
    int launch_sel_ = -1;
    std::string notice_;             // what she is still to say about the data file
    bool save_failure_said_ = false;  // since the last save that succeeded
    std::vector<QPointer<QDialog>> dialogs_;
};

}  // namespace pemi::pim
