// The tester automation: `Pemi --automation SCRIPT [--transcript FILE]` runs
// the real program and plays a line-based script against it (see
// docs/automation.md).  The script sets the simulated clock, steps it minute
// by minute, clicks the room, answers balloons, types, drops files and takes
// screenshots; the transcript records what a user would see and hear.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace pemi {

struct AutomationStep {
    int line = 0;
    std::string command;
    std::vector<std::string> args;
    std::string rest;  // everything after the command, for texts
};

// Parses a script; false with a message naming the line on a bad command.
// Relative screenshot and drop paths are made absolute against base_folder.
bool ParseAutomationScript(const std::string &text, std::vector<AutomationStep> *steps, std::string *error,
                           const std::string &base_folder = {});

// Clock and seed lines at the very top of a script set the clock and the
// random generator before the program starts, so that a run can begin on
// any day at any hour and draw the same choices every time.  They are taken
// out of `steps`.
void ApplyLeadingSetup(std::vector<AutomationStep> *steps);

class AutomationRunner : public QObject {
    Q_OBJECT
public:
    AutomationRunner(std::vector<AutomationStep> steps, QWidget *main_window);

    // The program tells the runner when it is idle (waiting only for the
    // user) and lets it run the minute check at once after a clock step.
    void SetIdleProbe(std::function<bool()> probe) { idleProbe_ = std::move(probe); }
    void SetMinuteHook(std::function<void()> hook) { minuteHook_ = std::move(hook); }
    // Run before the window is closed at the end of the script (the program
    // dismisses what is open).
    void SetQuitHook(std::function<void()> hook) { quitHook_ = std::move(hook); }
    // Posts a command of the controller (what a menu or a button would send).
    void SetCommandHook(std::function<void(int)> hook) { commandHook_ = std::move(hook); }
    // Chooses an item of her tray menu by name; false for an unknown one.
    void SetTrayHook(std::function<bool(const std::string &)> hook) { trayHook_ = std::move(hook); }
    // Sends a message to the controller (a PIM notice as the library sends
    // it, WM_USER + n) and answers its reply.
    void SetSendHook(std::function<intptr_t(uint32_t, intptr_t, intptr_t)> hook) { sendHook_ = std::move(hook); }
    void RunQuitHook() {
        if (quitHook_) quitHook_();
    }

    void Start();
    int ExitCode() const { return exitCode_; }

signals:
    void Finished(int code);

private:
    void Poll();
    bool RunStep(const AutomationStep &s);  // true when the step is complete
    static int Arg(const AutomationStep &s, size_t i);  // argument i as a number

    // One function per step (docs/automation.md), each true once its step
    // is complete.  Time, the program and its files (automation.cpp):
    bool StepClock(const AutomationStep &s);
    bool StepSeed(const AutomationStep &s);
    bool StepRandom(const AutomationStep &s);
    bool StepCtrl(const AutomationStep &s);
    bool StepWait(const AutomationStep &s);
    bool StepIdle(const AutomationStep &s);
    bool StepMinutes(const AutomationStep &s);
    bool StepCommand(const AutomationStep &s);
    bool StepRequest(const AutomationStep &s);
    bool StepPim(const AutomationStep &s);
    bool StepPimState(const AutomationStep &s);
    bool StepCpu(const AutomationStep &s);
    bool StepMemory(const AutomationStep &s);
    bool StepSignal(const AutomationStep &s);
    bool StepTray(const AutomationStep &s);
    bool StepWindow(const AutomationStep &s);
    bool StepMakeFile(const AutomationStep &s);
    bool StepScreenshot(const AutomationStep &s);
    bool StepLog(const AutomationStep &s);
    bool StepAbort(const AutomationStep &s);
    bool StepQuit(const AutomationStep &s);
    // What a user does with mouse and keyboard (automation_input.cpp):
    bool StepClick(const AutomationStep &s);
    bool StepDoubleClick(const AutomationStep &s);
    bool StepMove(const AutomationStep &s);
    bool StepKey(const AutomationStep &s);
    bool StepType(const AutomationStep &s);
    bool StepAnswer(const AutomationStep &s);
    bool StepNext(const AutomationStep &s);
    bool StepBalloonClick(const AutomationStep &s);
    bool StepDismiss(const AutomationStep &s);
    bool StepMenu(const AutomationStep &s);
    bool StepSelect(const AutomationStep &s);
    bool StepDrop(const AutomationStep &s);
    bool StepMonitor(const AutomationStep &s);

    void Fail(const std::string &why);
    bool Idle();
    QWidget *TopBalloon() const;
    // A control of the balloon on top (on show, unless `hidden_too`).
    QWidget *FindControl(int id, bool hidden_too = false) const;
    // The monitor window (shown or not), and one of its controls.
    QWidget *Monitor() const;
    QWidget *MonitorControl(int id) const;
    QWidget *ShownPimPanel() const;
    void PostClicks(QWidget *w, QPoint pt, bool twice);
    bool PickItem(const AutomationStep &s, bool activate);
    bool Screenshot(const std::string &path);
    // Sends a message from the event loop (the runner itself never waits in
    // a balloon the message opens) and writes its reply; a text argument
    // (Big5) lives as long as the message is handled.
    void SendLater(uint32_t msg, intptr_t wparam, intptr_t lparam, std::string text = {});
    bool ScreenshotMonitor(const std::string &path);
    // Clicks `top` at `at` (a pointer move there first); a scene panel's
    // step is noted so that the click is done once it shows something new.
    void ClickBalloon(QWidget *top, QPointF at);
    // Whether the balloon a `next` or `pick` clicked has moved on.
    bool ClickedMovedOn() const;
    // Under virtual time: lets time move on to the next timer of the program
    // (or to the end of a `wait`) once it has nothing queued of its own.
    void MoveVirtualTime();

    std::vector<AutomationStep> steps_;
    QWidget *mainWindow_;
    std::function<bool()> idleProbe_;
    std::function<void()> minuteHook_;
    std::function<void()> quitHook_;
    std::function<void(int)> commandHook_;
    std::function<bool(const std::string &)> trayHook_;
    std::function<intptr_t(uint32_t, intptr_t, intptr_t)> sendHook_;
    QTimer timer_;
    size_t pc_ = 0;
    // State of the step in progress.
    bool started_ = false;
    qint64 deadline_ = 0;
    int64_t waitUntil_ = -1;  // a `wait` under virtual time: its end
    int remaining_ = 0;
    int idleCount_ = 0;
    int exitCode_ = 0;
    QPointer<QWidget> clicked_;  // the balloon a `next` or `pick` clicked
    int clickedStep_ = -1;       // a scene panel's step when it was clicked
    bool clickedOnce_ = false;
};

}  // namespace pemi
