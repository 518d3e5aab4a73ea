// The tester automation's runner: plays the steps one after another, each
// when the one before has completed, and the steps that act on time, the
// program and its files.  Input steps live in automation_input.cpp, the
// script reader in automation_script.cpp.
#include "ui/automation.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <unistd.h>
#include <unordered_map>

#include "pemi/big5.h"
#include "pemi/clock.h"
#include "pemi/messages.h"
#include "pemi/random.h"
#include "pemi/timebase.h"
#include "pemi/transcript.h"
#include "ui/automation_pim.h"
#include "ui/automation_pim_windows.h"
#include "ui/automation_util.h"

namespace pemi {

using automation::NowMs;
using automation::ToInt;
using automation::ToWord;

AutomationRunner::AutomationRunner(std::vector<AutomationStep> steps, QWidget *main_window)
    : steps_(std::move(steps)), mainWindow_(main_window) {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &AutomationRunner::Poll);
}

void AutomationRunner::Start() { timer_.start(); }

void AutomationRunner::Fail(const std::string &why) {
    Transcript("error", why);
    std::fprintf(stderr, "Pemi automation: %s\n", why.c_str());
    exitCode_ = 1;
    pc_ = steps_.size();
}

bool AutomationRunner::Idle() {
    bool idle = (!idleProbe_ || idleProbe_()) && !QApplication::activePopupWidget();
    idleCount_ = idle ? idleCount_ + 1 : 0;
    return idleCount_ >= 3;
}

QWidget *AutomationRunner::TopBalloon() const {
    if (QWidget *m = QApplication::activeModalWidget()) return m;
    QWidget *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != mainWindow_ && w->isVisible() && qobject_cast<QDialog *>(w)) found = w;
    return found;
}

QWidget *AutomationRunner::Monitor() const {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->property("pemiMonitor").toBool()) return w;
    return nullptr;
}

QWidget *AutomationRunner::MonitorControl(int id) const {
    QWidget *monitor = Monitor();
    if (!monitor) return nullptr;
    for (QWidget *w : monitor->findChildren<QWidget *>())
        if (w->property("pemiId").toInt() == id) return w;
    return nullptr;
}

bool AutomationRunner::ScreenshotMonitor(const std::string &path) {
    QWidget *monitor = Monitor();
    return monitor && monitor->grab().save(QString::fromStdString(path), "PNG");
}

QWidget *AutomationRunner::FindControl(int id, bool hidden_too) const {
    // The balloon or library dialog on top; with none, the PIM window shown.
    QWidget *top = TopBalloon();
    if (!top) top = ShownPimPanel();
    if (!top) return nullptr;
    for (QWidget *w : top->findChildren<QWidget *>())
        if (w->property("pemiId").toInt() == id && (hidden_too || w->isVisible())) return w;
    return nullptr;
}

void AutomationRunner::SendLater(uint32_t msg, intptr_t wparam, intptr_t lparam, std::string text) {
    PostCall([this, msg, wparam, lparam, text = std::move(text)] {
        if (!sendHook_) return;
        const intptr_t arg = text.empty() ? lparam : reinterpret_cast<intptr_t>(text.c_str());
        Transcript("reply", std::to_string(sendHook_(msg, wparam, arg)));
    });
}

QWidget *AutomationRunner::ShownPimPanel() const {
    QWidget *panel = mainWindow_->findChild<QWidget *>(QStringLiteral("PimPanel"));
    return panel && panel->isVisible() ? panel : nullptr;
}

bool AutomationRunner::Screenshot(const std::string &path) {
    // At the screen's resolution: 640 x 480 at scale 1, 1280 x 960 at 2.
    const qreal dpr = mainWindow_->devicePixelRatioF();
    QPixmap shot(mainWindow_->size() * dpr);
    shot.setDevicePixelRatio(dpr);
    shot.fill(Qt::black);
    {
        QPainter p(&shot);
        p.drawPixmap(0, 0, mainWindow_->grab());
        const QPoint origin = mainWindow_->mapToGlobal(QPoint(0, 0));
        // Balloons, dialogs, pop-up menus and the lists a drop-down opens are
        // windows of their own; draw those over the room, the modal one on
        // top last.
        QWidget *top = QApplication::activeModalWidget();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w == mainWindow_ || w == top || !w->isVisible() ||
                !(qobject_cast<QDialog *>(w) || qobject_cast<QMenu *>(w) || w->windowType() == Qt::Popup))
                continue;
            p.drawPixmap(w->mapToGlobal(QPoint(0, 0)) - origin, w->grab());
        }
        if (top && top != mainWindow_ && top->isVisible()) p.drawPixmap(top->mapToGlobal(QPoint(0, 0)) - origin, top->grab());
    }
    return shot.save(QString::fromStdString(path), "PNG");
}

void AutomationRunner::Poll() {
    timer_.start(10);
    while (pc_ < steps_.size()) {
        const size_t at = pc_;
        if (!RunStep(steps_[at])) {  // still waiting
            if (VirtualTimeOn()) MoveVirtualTime();
            return;
        }
        if (pc_ == at) ++pc_;
        started_ = false;
        if (steps_[at].command == "wait") {
            // A wait hands the turn back to the event loop before the next
            // step, so that a dialog's own loop that input closed meanwhile
            // returns first (under virtual time the wait itself takes none).
            timer_.start(0);
            return;
        }
    }
    timer_.stop();
    emit Finished(exitCode_);
}

void AutomationRunner::MoveVirtualTime() {
    // Time stands still while the program works: only once everything it
    // posted has been handled does the clock move, to its next timer.
    if (PendingWork() > 0 || QApplication::activePopupWidget()) {
        timer_.start(0);
        return;
    }
    if (AdvanceVirtualTime(waitUntil_ >= 0 ? waitUntil_ : std::numeric_limits<int64_t>::max())) timer_.start(0);
}

int AutomationRunner::Arg(const AutomationStep &s, size_t i) {
    int v = 0;
    ToInt(s.args[i], &v);
    return v;
}

bool AutomationRunner::RunStep(const AutomationStep &s) {
    if (!started_) {
        started_ = true;
        idleCount_ = 0;
        deadline_ = 0;
        waitUntil_ = -1;
        clickedOnce_ = false;
    }
    using Run = bool (AutomationRunner::*)(const AutomationStep &);
    static const std::unordered_map<std::string, Run> kRun = {
        {"clock", &AutomationRunner::StepClock},
        {"next", &AutomationRunner::StepNext},
        {"pick", &AutomationRunner::StepNext},
        {"seed", &AutomationRunner::StepSeed},
        {"cpu", &AutomationRunner::StepCpu},
        {"command", &AutomationRunner::StepCommand},
        {"menu", &AutomationRunner::StepMenu},
        {"request", &AutomationRunner::StepRequest},
        {"message", &AutomationRunner::StepRequest},
        {"pim", &AutomationRunner::StepPim},
        {"memory", &AutomationRunner::StepMemory},
        {"dismiss", &AutomationRunner::StepDismiss},
        {"signal", &AutomationRunner::StepSignal},
        {"tray", &AutomationRunner::StepTray},
        {"ctrl", &AutomationRunner::StepCtrl},
        {"monitor", &AutomationRunner::StepMonitor},
        {"monitor-press", &AutomationRunner::StepMonitor},
        {"monitor-pick", &AutomationRunner::StepMonitor},
        {"bclick", &AutomationRunner::StepBalloonClick},
        {"log", &AutomationRunner::StepLog},
        {"wait", &AutomationRunner::StepWait},
        {"idle", &AutomationRunner::StepIdle},
        {"step", &AutomationRunner::StepMinutes},
        {"move", &AutomationRunner::StepMove},
        {"click", &AutomationRunner::StepClick},
        {"rclick", &AutomationRunner::StepClick},
        {"dclick", &AutomationRunner::StepDoubleClick},
        {"select", &AutomationRunner::StepSelect},
        {"activate", &AutomationRunner::StepSelect},
        {"pim-state", &AutomationRunner::StepPimState},
        {"key", &AutomationRunner::StepKey},
        {"text", &AutomationRunner::StepKey},
        {"answer", &AutomationRunner::StepAnswer},
        {"type", &AutomationRunner::StepType},
        {"mkfile", &AutomationRunner::StepMakeFile},
        {"drop", &AutomationRunner::StepDrop},
        {"drop-url", &AutomationRunner::StepDrop},
        {"random", &AutomationRunner::StepRandom},
        {"abort", &AutomationRunner::StepAbort},
        {"screenshot", &AutomationRunner::StepScreenshot},
        {"window", &AutomationRunner::StepWindow},
        {"quit", &AutomationRunner::StepQuit},
    };
    const auto it = kRun.find(s.command);
    if (it == kRun.end()) {
        Fail("line " + std::to_string(s.line) + ": unhandled command " + s.command);
        return true;
    }
    return (this->*it->second)(s);
}

bool AutomationRunner::StepClock(const AutomationStep &s) {
    int y, mo, d, h, mi;
    std::sscanf(s.args[0].c_str(), "%d-%d-%d", &y, &mo, &d);
    std::sscanf(s.args[1].c_str(), "%d:%d", &h, &mi);
    SetClock(y, mo, d, h, mi);
    Transcript("clock", s.args[0] + " " + s.args[1]);
    return true;
}

bool AutomationRunner::StepSeed(const AutomationStep &s) {
    Random::Seed(static_cast<uint32_t>(Arg(s, 0)));
    Transcript("seed", s.args[0]);
    return true;
}

bool AutomationRunner::StepCpu(const AutomationStep &) {
    // The processor time used so far, for the idle benchmark.
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    Transcript("cpu", std::to_string(ts.tv_sec * 1000 + ts.tv_nsec / 1000000) + " ms");
    return true;
}

bool AutomationRunner::StepCommand(const AutomationStep &s) {
    Transcript("command", s.args[0]);
    ++pc_;
    if (commandHook_) commandHook_(Arg(s, 0));
    return true;
}

bool AutomationRunner::StepRequest(const AutomationStep &s) {
    // A request's argument: a number, or else a text (a flag, a tune, a
    // name); a message's: a number.
    const std::string &c = s.command;
    long long word = 0;
    std::string text;
    if (s.args.size() > 1 && !ToWord(s.args[1], &word)) text = Big5(s.args[1]);
    Transcript(c, s.rest);
    ++pc_;
    if (c == "request") SendLater(kWmPemiRequest, Arg(s, 0), static_cast<intptr_t>(word), std::move(text));
    else SendLater(kWmUser + static_cast<uint32_t>(Arg(s, 0)), static_cast<intptr_t>(word), 0);
    return true;
}

bool AutomationRunner::StepPim(const AutomationStep &s) {
    // Two forms (ui/automation_pim.h, ui/automation_pim_windows.h); a
    // dump writes both listings.
    // (The windows' form writes no `pim` line: its scenarios look for
    // texts that only a search may show.)
    std::string error;
    const bool slash = IsSlashPimStep(s.args);
    if (!slash) Transcript("pim", s.rest);
    if (slash || s.args[0] == "dump") error = RunPimCommand(s.args, s.rest);
    if (error.empty() && !slash && !RunPimStep(s, &error) && error.empty()) error = "pim step failed";
    if (!error.empty()) Fail("line " + std::to_string(s.line) + ": " + error);
    return true;
}

bool AutomationRunner::StepMemory(const AutomationStep &) {
    // Resident memory now, for the soak.
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    Transcript("memory", std::to_string(resident * ::sysconf(_SC_PAGESIZE) / 1024) + " KB");
    return true;
}

bool AutomationRunner::StepSignal(const AutomationStep &s) {
    // The session asks the program to end, as at logout: the step lasts
    // until the program has ended by itself.
    if (deadline_) {
        if (NowMs() > deadline_) Fail("line " + std::to_string(s.line) + ": the program did not end");
        return NowMs() > deadline_;
    }
    static const struct { const char *name; int signo; } kSignals[] = {
        {"TERM", SIGTERM}, {"HUP", SIGHUP}, {"INT", SIGINT}};
    for (const auto &sig : kSignals)
        if (s.args[0] == sig.name) {
            Transcript("signal", s.args[0]);
            deadline_ = NowMs() + 10000;
            ::kill(::getpid(), sig.signo);
            return false;
        }
    Fail("line " + std::to_string(s.line) + ": unknown signal " + s.args[0]);
    return true;
}

bool AutomationRunner::StepTray(const AutomationStep &s) {
    // An item of her tray menu, as a user would choose it; quitting lasts
    // until the program has ended by itself.
    if (deadline_) {
        if (NowMs() > deadline_) Fail("line " + std::to_string(s.line) + ": the program did not end");
        return NowMs() > deadline_;
    }
    Transcript("tray-menu", s.args[0]);
    if (!trayHook_ || !trayHook_(s.args[0])) {
        Fail("line " + std::to_string(s.line) + ": no tray menu item " + s.args[0]);
        return true;
    }
    if (s.args[0] != "quit") return true;
    deadline_ = NowMs() + 10000;
    return false;
}

bool AutomationRunner::StepCtrl(const AutomationStep &s) {
    Fail("line " + std::to_string(s.line) + ": ctrl belongs at the top of the script (the start sees it)");
    return true;
}

bool AutomationRunner::StepLog(const AutomationStep &s) {
    Transcript("note", s.rest);
    return true;
}

bool AutomationRunner::StepWait(const AutomationStep &s) {
    if (VirtualTimeOn()) {
        if (waitUntil_ < 0) waitUntil_ = MonotonicMs() + Arg(s, 0);
        return MonotonicMs() >= waitUntil_;
    }
    if (!deadline_) deadline_ = NowMs() + Arg(s, 0);
    if (NowMs() >= deadline_) return true;
    // Sleep through the wait rather than polling (the idle benchmark
    // measures the program, not the runner).
    timer_.start(static_cast<int>(std::max<qint64>(1, deadline_ - NowMs())));
    return false;
}

bool AutomationRunner::StepIdle(const AutomationStep &s) {
    if (!deadline_) deadline_ = NowMs() + (s.args.empty() ? 60000 : Arg(s, 0));
    if (Idle()) return true;
    if (NowMs() > deadline_) Fail("line " + std::to_string(s.line) + ": the program did not become idle");
    return NowMs() > deadline_;
}

bool AutomationRunner::StepMinutes(const AutomationStep &s) {
    // One simulated minute at a time; each waits until the program has
    // done what that minute asked of it.
    if (!deadline_) {
        remaining_ = Arg(s, 0);
        deadline_ = 1;
    }
    while (remaining_ > 0) {
        if (deadline_ == 1) {
            AdvanceClock(1);
            if (minuteHook_) minuteHook_();
            idleCount_ = 0;
            deadline_ = NowMs() + 120000;
        }
        if (!Idle()) {
            if (NowMs() > deadline_) {
                Fail("line " + std::to_string(s.line) + ": a minute of the step never became idle");
                return true;
            }
            return false;
        }
        --remaining_;
        deadline_ = 1;
    }
    return true;
}

bool AutomationRunner::StepPimState(const AutomationStep &) {
    QWidget *panel = mainWindow_->findChild<QWidget *>(QStringLiteral("PimPanel"));
    if (panel) QMetaObject::invokeMethod(panel, "WriteState", Qt::DirectConnection);
    else Transcript("pim-state", "none");
    return true;
}

bool AutomationRunner::StepMakeFile(const AutomationStep &s) {
    // A file (a folder when the path ends in "/") to drop or open later.
    const QString path = QString::fromStdString(s.args[0]);
    Transcript("mkfile", s.rest);
    const bool folder = path.endsWith(QLatin1Char('/'));
    const QFileInfo info(path);
    bool ok = QDir().mkpath(folder ? path : info.absolutePath());
    if (ok && !folder) {
        QFile file(path);
        ok = file.open(QIODevice::WriteOnly);
    }
    if (!ok) Fail("line " + std::to_string(s.line) + ": cannot make " + s.args[0]);
    return true;
}

bool AutomationRunner::StepRandom(const AutomationStep &s) {
    // Every draw of the program's generator answers N (off: it draws again).
    Transcript("random", s.args[0]);
    if (s.args[0] == "off") {
        Random::SetSource({});
    } else {
        const int n = Arg(s, 0);
        Random::SetSource([n] { return n; });
    }
    return true;
}

bool AutomationRunner::StepAbort(const AutomationStep &) {
    // Ends at once, as a power cut would: nothing closes, nothing saves.
    Transcript("abort", "");
    CloseTranscript();
    std::fflush(nullptr);
    std::_Exit(0);
}

bool AutomationRunner::StepScreenshot(const AutomationStep &s) {
    // Input the script queued just before is handled first (a pop-up
    // menu the right button opens is on show then).
    if (!deadline_) {
        deadline_ = 1;
        return false;
    }
    const bool monitor = s.args.size() > 1;
    if (!(monitor ? ScreenshotMonitor(s.args[0]) : Screenshot(s.args[0])))
        Fail("line " + std::to_string(s.line) + ": cannot write " + s.args[0]);
    else Transcript(monitor ? "screenshot-monitor" : "screenshot", s.args[0]);
    return true;
}

bool AutomationRunner::StepWindow(const AutomationStep &s) {
    // Her window minimised (as to the task bar) or restored.
    if (s.args[0] == "minimise") mainWindow_->showMinimized();
    else if (s.args[0] == "restore") mainWindow_->showNormal();
    else Fail("line " + std::to_string(s.line) + ": window minimise or restore, not " + s.args[0]);
    Transcript("window", s.args[0]);
    return true;
}

bool AutomationRunner::StepQuit(const AutomationStep &) {
    Transcript("quit", "");
    pc_ = steps_.size();
    return true;
}

}  // namespace pemi
