#include "ui/automation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDropEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QUrl>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <sstream>
#include <unistd.h>

#include "conversations/balloon_dialog.h"
#include "conversations/scene_panel.h"
#include "extras/monitor.h"
#include "pemi/big5.h"
#include "pemi/calendar.h"
#include "pemi/clock.h"
#include "pemi/messages.h"
#include "pemi/random.h"
#include "pemi/timebase.h"
#include "pemi/transcript.h"
#include "ui/automation_pim.h"
#include "ui/automation_pim_windows.h"

namespace pemi {
namespace {

struct CommandInfo {
    const char *name;
    int minArgs, maxArgs;  // -1: free text
};

const CommandInfo kCommands[] = {
    {"clock", 2, 2},  {"step", 1, 1},   {"wait", 1, 1},       {"idle", 0, 1},    {"click", 2, 2},
    {"rclick", 2, 2}, {"key", 1, 1},    {"text", 1, -1},      {"answer", 1, 2},  {"type", 1, -1},
    {"drop", 1, -1},  {"screenshot", 1, 2}, {"quit", 0, 0},   {"log", 1, -1},
    {"command", 1, 1}, {"next", 0, 1}, {"cpu", 0, 0},  {"move", 2, 2}, {"signal", 1, 1},
    {"memory", 0, 0},  {"dismiss", 0, 0},
    {"menu", 1, 1},    {"request", 1, 2}, {"message", 2, 2}, {"pim", 1, -1},
    {"window", 1, 1},  {"tray", 1, 1},
    {"dclick", 2, 2}, {"select", 2, 2}, {"activate", 2, 2}, {"pim-state", 0, 0},
    {"pick", 1, 2},    {"seed", 1, 1},
    {"ctrl", 0, 0},    {"monitor", 2, 2}, {"monitor-press", 1, 1}, {"monitor-pick", 1, -1}, {"bclick", 2, 2},
    {"random", 1, 1},  {"abort", 0, 0},  {"drop-url", 1, 1}, {"mkfile", 1, 1},
};

qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

bool ToInt(const std::string &s, int *v) {
    char *end = nullptr;
    long n = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end) return false;
    *v = static_cast<int>(n);
    return true;
}

// A decimal or 0x hexadecimal number (word parameters).
bool ToWord(const std::string &s, long long *v) {
    char *end = nullptr;
    *v = std::strtoll(s.c_str(), &end, 0);
    return !s.empty() && !*end;
}

int KeyCode(const std::string &name, QString *text) {
    static const struct { const char *n; int k; const char *t; } kKeys[] = {
        {"Return", Qt::Key_Return, "\r"}, {"Enter", Qt::Key_Enter, "\r"}, {"Escape", Qt::Key_Escape, "\x1b"},
        {"Tab", Qt::Key_Tab, "\t"},       {"Space", Qt::Key_Space, " "},  {"Backspace", Qt::Key_Backspace, "\b"},
        {"Up", Qt::Key_Up, ""},           {"Down", Qt::Key_Down, ""},     {"Left", Qt::Key_Left, ""},
        {"Right", Qt::Key_Right, ""},     {"Delete", Qt::Key_Delete, ""},
        {"Insert", Qt::Key_Insert, ""},   {"Home", Qt::Key_Home, ""},     {"End", Qt::Key_End, ""},
        {"PageUp", Qt::Key_PageUp, ""},   {"PageDown", Qt::Key_PageDown, ""},
    };
    for (const auto &k : kKeys)
        if (name == k.n) {
            *text = QString::fromLatin1(k.t);
            return k.k;
        }
    QString s = QString::fromStdString(name);
    if (s.size() == 1) {
        *text = s;
        return s.at(0).toUpper().unicode();
    }
    return 0;
}

}  // namespace

bool ParseAutomationScript(const std::string &text, std::vector<AutomationStep> *steps, std::string *error,
                           const std::string &base_folder) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        AutomationStep s;
        s.line = n;
        std::istringstream words(line.substr(start));
        words >> s.command;
        size_t restAt = line.find(s.command, start) + s.command.size();
        size_t restStart = line.find_first_not_of(" \t", restAt);
        s.rest = restStart == std::string::npos ? "" : line.substr(restStart);
        std::string w;
        while (words >> w) s.args.push_back(w);
        const CommandInfo *info = nullptr;
        for (const auto &c : kCommands)
            if (s.command == c.name) info = &c;
        if (!info) {
            *error = "line " + std::to_string(n) + ": unknown command \"" + s.command + "\"";
            return false;
        }
        const int count = static_cast<int>(s.args.size());
        if (count < info->minArgs || (info->maxArgs >= 0 && count > info->maxArgs)) {
            *error = "line " + std::to_string(n) + ": wrong number of arguments for \"" + s.command + "\"";
            return false;
        }
        int v;
        if ((s.command == "step" || s.command == "wait" || s.command == "click" || s.command == "rclick" ||
             s.command == "move" || s.command == "menu" || s.command == "request" || s.command == "message" ||
             s.command == "answer" || s.command == "command" || s.command == "pick" || s.command == "seed" ||
             s.command == "monitor" || s.command == "monitor-press" || s.command == "bclick" ||
             (s.command == "next" && !s.args.empty())) &&
            !ToInt(s.args[0], &v)) {
            *error = "line " + std::to_string(n) + ": \"" + s.args[0] + "\" is not a number";
            return false;
        }
        if (s.command == "random" && s.args[0] != "off" && !ToInt(s.args[0], &v)) {
            *error = "line " + std::to_string(n) + ": random wants a number or off";
            return false;
        }
        long long word;
        if (s.command == "message" && s.args.size() > 1 && !ToWord(s.args[1], &word)) {
            *error = "line " + std::to_string(n) + ": \"" + s.args[1] + "\" is not a number";
            return false;
        }
        if (s.command == "pim" && !IsSlashPimStep(s.args) && !CheckPimStep(s, error)) {
            *error = "line " + std::to_string(n) + ": " + *error;
            return false;
        }
        if (s.command == "bclick" && !ToInt(s.args[1], &v)) {
            *error = "line " + std::to_string(n) + ": \"" + s.args[1] + "\" is not a number";
            return false;
        }
        if (s.command == "screenshot" && s.args.size() > 1 && s.args[1] != "monitor") {
            *error = "line " + std::to_string(n) + ": a screenshot is of the window, or of the \"monitor\"";
            return false;
        }
        if (s.command == "dclick" || s.command == "select" || s.command == "activate") {
            for (const std::string &a : s.args) {
                if (!ToInt(a, &v) && !(s.command == "select" && a == "open" && &a == &s.args[1])) {
                    *error = "line " + std::to_string(n) + ": \"" + a + "\" is not a number";
                    return false;
                }
            }
        }
        if (s.command == "clock") {
            int y, mo, d, h, mi;
            if (std::sscanf(s.args[0].c_str(), "%d-%d-%d", &y, &mo, &d) != 3 ||
                std::sscanf(s.args[1].c_str(), "%d:%d", &h, &mi) != 2 || mo < 1 || mo > 12 || d < 1 ||
                d > calendar::DaysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 || mi > 59) {
                *error = "line " + std::to_string(n) + ": clock wants YYYY-MM-DD HH:MM";
                return false;
            }
        }
        // Files are named relative to where the tester started Pemi, not to
        // the program folder Pemi works in.
        if ((s.command == "screenshot" || s.command == "drop" || s.command == "mkfile") && !base_folder.empty()) {
            for (std::string &path : s.args)
                if (!path.empty() && path[0] != '/') path = base_folder + "/" + path;
        }
        steps->push_back(std::move(s));
    }
    return true;
}

void ApplyLeadingSetup(std::vector<AutomationStep> *steps) {
    size_t n = 0;
    for (; n < steps->size(); ++n) {
        const AutomationStep &s = (*steps)[n];
        if (s.command == "clock") {
            int y, mo, d, h, mi;
            std::sscanf(s.args[0].c_str(), "%d-%d-%d", &y, &mo, &d);
            std::sscanf(s.args[1].c_str(), "%d:%d", &h, &mi);
            SetClock(y, mo, d, h, mi);
            Transcript("clock", s.args[0] + " " + s.args[1]);
        } else if (s.command == "ctrl") {
            HoldCtrlForTester();
            Transcript("ctrl", "held at the start");
        } else if (s.command == "seed") {
            Random::Seed(static_cast<uint32_t>(std::strtoul(s.args[0].c_str(), nullptr, 10)));
            Transcript("seed", s.args[0]);
        } else {
            break;
        }
    }
    steps->erase(steps->begin(), steps->begin() + static_cast<long>(n));
}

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

// Posts a click (and for a double click the second press) at a point of a
// control, to the child under it.
void AutomationRunner::PostClicks(QWidget *w, QPoint pt, bool twice) {
    QWidget *target = w->childAt(pt) ? w->childAt(pt) : w;
    const QPointF local = target->mapFrom(w, pt);
    const QPointF global = w->mapToGlobal(QPointF(pt));
    auto post = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QCoreApplication::postEvent(target, new QMouseEvent(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier));
    };
    post(QEvent::MouseButtonPress, Qt::LeftButton);
    post(QEvent::MouseButtonRelease, Qt::NoButton);
    if (twice) {
        post(QEvent::MouseButtonDblClick, Qt::LeftButton);
        post(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

// "select ID N" clicks item N of a list, a drop-down or a calendar grid
// (whose items are its days); "activate ID N" double-clicks it.  Controls
// of their own kind answer RevealItem(N) with the item's rectangle.
bool AutomationRunner::PickItem(const AutomationStep &s, bool activate) {
    int id = 0, n = 0;
    ToInt(s.args[0], &id);
    ToInt(s.args[1], &n);
    if (!deadline_) deadline_ = NowMs() + 60000;
    QWidget *w = FindControl(id);
    if (!w) {
        if (NowMs() > deadline_) Fail("line " + std::to_string(s.line) + ": no control " + s.args[0]);
        return NowMs() > deadline_;
    }
    Transcript(s.command, s.args[0] + " " + s.args[1]);
    ++pc_;
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (s.args[1] == "open") {  // its items drop open (a screenshot shows them)
            combo->showPopup();
            return true;
        }
        combo->hidePopup();
        if (n < 0 || n >= combo->count()) Fail("line " + std::to_string(s.line) + ": no item " + s.args[1]);
        else combo->setCurrentIndex(n);
        return true;
    }
    QRect item;
    if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
        const QModelIndex index = view->model() ? view->model()->index(n, 0) : QModelIndex();
        if (index.isValid()) {
            view->scrollTo(index);
            // The part on show: a row as wide as its tab stops reaches far
            // beyond the list's right edge.
            item = view->visualRect(index)
                       .intersected(view->viewport()->rect())
                       .translated(view->viewport()->pos());
        }
    } else if (w->metaObject()->indexOfMethod("RevealItem(int)") >= 0) {
        QMetaObject::invokeMethod(w, "RevealItem", Qt::DirectConnection, Q_RETURN_ARG(QRect, item), Q_ARG(int, n));
    }
    if (item.isEmpty()) {
        Fail("line " + std::to_string(s.line) + ": no item " + s.args[1] + " in control " + s.args[0]);
        return true;
    }
    PostClicks(w, item.center(), activate);
    return true;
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

bool AutomationRunner::ChooseMenuEntry(const AutomationStep &s) {
    // Picks an entry of the pop-up menu on show, as the keyboard does (0
    // closes the menu without a choice).
    if (!deadline_) deadline_ = NowMs() + 60000;
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu) {
        if (NowMs() > deadline_) Fail("line " + std::to_string(s.line) + ": no pop-up menu to choose from");
        return NowMs() > deadline_;
    }
    int id = 0;
    ToInt(s.args[0], &id);
    Transcript("menu", s.args[0]);
    ++pc_;
    if (id == 0) {
        menu->close();
        return true;
    }
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || a->data().toInt() != id) continue;
        menu->setActiveAction(a);
        QCoreApplication::postEvent(menu, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        return true;
    }
    menu->close();
    Fail("line " + std::to_string(s.line) + ": the pop-up menu has no entry " + s.args[0]);
    return true;
}

void AutomationRunner::ClickBalloon(QWidget *top, QPointF at) {
    clicked_ = top;
    clickedOnce_ = true;
    clickedStep_ = top->property("pemiScenePanel").toBool() ? top->property("pemiSceneStep").toInt() : -1;
    const QPointF global = top->mapToGlobal(at);
    QCoreApplication::postEvent(top, new QMouseEvent(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton,
                                                     Qt::NoModifier));
    QCoreApplication::postEvent(top, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                     Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(top, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                     Qt::NoButton, Qt::NoModifier));
}

bool AutomationRunner::ClickedMovedOn() const {
    if (!clicked_ || !clicked_->isVisible()) return true;  // gone
    return clickedStep_ >= 0 && clicked_->property("pemiSceneStep").toInt() != clickedStep_;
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

bool AutomationRunner::RunStep(const AutomationStep &s) {
    const std::string &c = s.command;
    auto arg = [&](size_t i) {
        int v = 0;
        ToInt(s.args[i], &v);
        return v;
    };
    if (!started_) {
        started_ = true;
        idleCount_ = 0;
        deadline_ = 0;
        waitUntil_ = -1;
        clickedOnce_ = false;
    }

    if (c == "clock") {
        int y, mo, d, h, mi;
        std::sscanf(s.args[0].c_str(), "%d-%d-%d", &y, &mo, &d);
        std::sscanf(s.args[1].c_str(), "%d:%d", &h, &mi);
        SetClock(y, mo, d, h, mi);
        Transcript("clock", s.args[0] + " " + s.args[1]);
        return true;
    }
    if (c == "next" || c == "pick") {
        // `next` clicks the balloon on top, as a user moving on does; `pick`
        // points at answer N of the scene panel and clicks it.  Done once
        // that balloon has gone, or the panel shows something new.
        if (!deadline_) {
            deadline_ = NowMs() + (c == "pick" ? (s.args.size() > 1 ? arg(1) : 60000) : s.args.empty() ? 60000 : arg(0));
            clicked_ = nullptr;
        }
        if (clickedOnce_) return ClickedMovedOn();
        QWidget *top = TopBalloon();
        const int answer = c == "pick" ? arg(0) : 0;
        const bool ready = top && (answer == 0 || (top->property("pemiScenePanel").toBool() &&
                                                   top->property("pemiSceneAnswers").toInt() >= answer && answer > 0));
        if (!ready) {
            if (NowMs() > deadline_)
                Fail("line " + std::to_string(s.line) + (answer ? ": no scene offered answer " + s.args[0] : ": no balloon to click"));
            return NowMs() > deadline_;
        }
        Transcript(c, answer ? s.args[0] : "");
        if (answer) ClickBalloon(top, QPointF(CScenePanel::LineRect(answer - 1).left() + 10.0,
                                              CScenePanel::LineRect(answer - 1).center().y()));
        else ClickBalloon(top, QPointF(top->width() / 2.0, top->height() - 6.0));
        return false;
    }
    if (c == "seed") {
        Random::Seed(static_cast<uint32_t>(arg(0)));
        Transcript("seed", s.args[0]);
        return true;
    }
    if (c == "cpu") {
        // The processor time used so far, for the idle benchmark.
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        Transcript("cpu", std::to_string(ts.tv_sec * 1000 + ts.tv_nsec / 1000000) + " ms");
        return true;
    }
    if (c == "command") {
        Transcript("command", s.args[0]);
        ++pc_;
        if (commandHook_) commandHook_(arg(0));
        return true;
    }
    if (c == "menu") return ChooseMenuEntry(s);
    if (c == "request" || c == "message") {
        // A request's argument: a number, or else a text (a flag, a tune, a
        // name); a message's: a number.
        long long word = 0;
        std::string text;
        if (s.args.size() > 1 && !ToWord(s.args[1], &word)) text = Big5(s.args[1]);
        Transcript(c, s.rest);
        ++pc_;
        if (c == "request") SendLater(kWmPemiRequest, arg(0), static_cast<intptr_t>(word), std::move(text));
        else SendLater(kWmUser + static_cast<uint32_t>(arg(0)), static_cast<intptr_t>(word), 0);
        return true;
    }
    if (c == "pim") {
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
    if (c == "memory") {
        // Resident memory now, for the soak.
        long pages = 0, resident = 0;
        if (FILE *f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
            std::fclose(f);
        }
        Transcript("memory", std::to_string(resident * ::sysconf(_SC_PAGESIZE) / 1024) + " KB");
        return true;
    }
    if (c == "dismiss") {
        // A user who waves away whatever waits for an answer (Escape); with
        // none open, nothing.
        if (QWidget *top = TopBalloon()) {
            const auto *balloon = qobject_cast<CBalloonDialog *>(top);
            Transcript("dismiss", balloon ? std::to_string(balloon->ResourceId()) : std::string("window"));
            QCoreApplication::postEvent(top, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            QCoreApplication::postEvent(top, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        }
        return true;
    }
    if (c == "signal") {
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
    if (c == "tray") {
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
    if (c == "ctrl") {
        Fail("line " + std::to_string(s.line) + ": ctrl belongs at the top of the script (the start sees it)");
        return true;
    }
    if (c == "monitor" || c == "monitor-press" || c == "monitor-pick") {
        if (!Monitor()) {
            Fail("line " + std::to_string(s.line) + ": there is no monitor window");
            return true;
        }
        if (c == "monitor-pick") {
            // An item of one of its lists, clicked (once a list shows it).
            if (!deadline_) deadline_ = NowMs() + 10000;
            for (QListWidget *list : Monitor()->findChildren<QListWidget *>()) {
                const QList<QListWidgetItem *> found = list->findItems(QString::fromStdString(s.rest), Qt::MatchExactly);
                if (found.isEmpty()) continue;
                Transcript(c, s.rest);
                ++pc_;
                list->setCurrentItem(found.front());
                emit list->itemClicked(found.front());
                return true;
            }
            if (NowMs() > deadline_) Fail("line " + std::to_string(s.line) + ": the monitor lists no " + s.rest);
            return NowMs() > deadline_;
        }
        Transcript(c, s.rest);
        ++pc_;
        QWidget *w = MonitorControl(arg(0));
        if (c == "monitor-press") {
            auto *button = qobject_cast<QAbstractButton *>(w);
            if (!button) Fail("line " + std::to_string(s.line) + ": the monitor has no button " + s.args[0]);
            else QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
            return true;
        }
        // A field: typed as a user types (what the field refuses stays
        // out), then taken as releasing its spinner does.
        auto *edit = qobject_cast<QLineEdit *>(w);
        if (!edit) {
            Fail("line " + std::to_string(s.line) + ": the monitor has no field " + s.args[0]);
            return true;
        }
        edit->setFocus();
        edit->clear();
        for (QChar ch : QString::fromStdString(s.args[1])) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(edit, &press);
        }
        QMetaObject::invokeMethod(Monitor(), "Apply", Qt::DirectConnection, Q_ARG(int, arg(0)));
        return true;
    }
    if (c == "bclick") {
        // A click at a point of the balloon on top (its own coordinates).
        if (!deadline_) deadline_ = NowMs() + 60000;
        QWidget *top = TopBalloon();
        if (!top) {
            if (NowMs() > deadline_) Fail("line " + std::to_string(s.line) + ": no balloon to click");
            return NowMs() > deadline_;
        }
        Transcript(c, s.rest);
        ++pc_;
        const QPointF at(arg(0), arg(1));
        const QPointF global = top->mapToGlobal(at);
        QCoreApplication::postEvent(top, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(top, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                         Qt::NoButton, Qt::NoModifier));
        return true;
    }
    if (c == "log") {
        Transcript("note", s.rest);
        return true;
    }
    if (c == "wait") {
        if (VirtualTimeOn()) {
            if (waitUntil_ < 0) waitUntil_ = MonotonicMs() + arg(0);
            return MonotonicMs() >= waitUntil_;
        }
        if (!deadline_) deadline_ = NowMs() + arg(0);
        if (NowMs() >= deadline_) return true;
        // Sleep through the wait rather than polling (the idle benchmark
        // measures the program, not the runner).
        timer_.start(static_cast<int>(std::max<qint64>(1, deadline_ - NowMs())));
        return false;
    }
    if (c == "idle") {
        if (!deadline_) deadline_ = NowMs() + (s.args.empty() ? 60000 : arg(0));
        if (Idle()) return true;
        if (NowMs() > deadline_) Fail("line " + std::to_string(s.line) + ": the program did not become idle");
        return NowMs() > deadline_;
    }
    if (c == "step") {
        // One simulated minute at a time; each waits until the program has
        // done what that minute asked of it.
        if (!deadline_) {
            remaining_ = arg(0);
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
    if (c == "move") {
        const QPoint pt(arg(0), arg(1));
        QWidget *target = mainWindow_->childAt(pt);
        if (!target) target = mainWindow_;
        const QPoint local = target->mapFrom(mainWindow_, pt);
        QCursor::setPos(mainWindow_->mapToGlobal(pt));
        Transcript("move", s.args[0] + " " + s.args[1]);
        ++pc_;
        QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseMove, local, mainWindow_->mapToGlobal(QPointF(pt)),
                                                            Qt::NoButton, Qt::NoButton, Qt::NoModifier));
        return true;
    }
    if (c == "click" || c == "rclick") {
        const QPoint pt(arg(0), arg(1));
        QWidget *target = mainWindow_->childAt(pt);
        if (!target) target = mainWindow_;
        const QPoint local = target->mapFrom(mainWindow_, pt);
        const QPointF global = mainWindow_->mapToGlobal(QPointF(pt));
        const Qt::MouseButton b = c == "click" ? Qt::LeftButton : Qt::RightButton;
        Transcript(c, s.args[0] + " " + s.args[1]);
        ++pc_;
        QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, local, global, b, b, Qt::NoModifier));
        QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, local, global, b, Qt::NoButton, Qt::NoModifier));
        return true;
    }
    if (c == "dclick") {
        const QPoint pt(arg(0), arg(1));
        Transcript(c, s.args[0] + " " + s.args[1]);
        ++pc_;
        PostClicks(mainWindow_, pt, true);
        return true;
    }
    if (c == "select" || c == "activate") return PickItem(s, c == "activate");
    if (c == "pim-state") {
        QWidget *panel = mainWindow_->findChild<QWidget *>(QStringLiteral("PimPanel"));
        if (panel) QMetaObject::invokeMethod(panel, "WriteState", Qt::DirectConnection);
        else Transcript("pim-state", "none");
        return true;
    }
    if (c == "key" || c == "text") {
        // The focused control; without an active window (headless), the one
        // that has the focus in the window on top (a balloon, else her room).
        // A balloon on top takes the keys unless the focus is already inside
        // it (a headless window manager need not move the focus to it).
        QWidget *target = QApplication::focusWidget();
        if (target && target->window()->property("pemiMonitor").toBool()) target = nullptr;  // keys are for her
        QWidget *window = TopBalloon() ? TopBalloon() : mainWindow_;
        if (!target || (window != mainWindow_ && target != window && !window->isAncestorOf(target)))
            target = window->focusWidget() ? window->focusWidget() : window;
        if (target == mainWindow_ && mainWindow_->focusProxy()) target = mainWindow_->focusProxy();
        Transcript(c, s.rest);
        ++pc_;
        if (c == "key") {
            QString text;
            int key = KeyCode(s.args[0], &text);
            if (!key) {
                Fail("line " + std::to_string(s.line) + ": unknown key " + s.args[0]);
                return true;
            }
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        } else {
            for (QChar ch : QString::fromStdString(s.rest)) {
                QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch)));
                QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch)));
            }
        }
        return true;
    }
    if (c == "answer") {
        // The step ends once the click and what it posted have been handled
        // (a balloon it opens is up, a box is marked), so that the next step
        // never finds the same answer again.
        if (clickedOnce_) return PendingWork() == 0 || NowMs() > deadline_;
        if (!deadline_) {
            // Input the script queued just before (a row picked, a drop) is
            // handled first: it may enable the answer.
            deadline_ = NowMs() + (s.args.size() > 1 ? arg(1) : 60000);
            return false;
        }
        QWidget *w = FindControl(arg(0));
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (button && !button->isEnabled()) {
            Fail("line " + std::to_string(s.line) + ": answer " + s.args[0] + " is disabled");
            return true;
        }
        if (!button && qobject_cast<QAbstractButton *>(FindControl(arg(0), true))) {
            Fail("line " + std::to_string(s.line) + ": answer " + s.args[0] + " is hidden");
            return true;
        }
        if (button) {
            Transcript("answer", s.args[0]);
            clickedOnce_ = true;
            QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
            return false;
        }
        if (NowMs() > deadline_) {
            Fail("line " + std::to_string(s.line) + ": no balloon offered answer " + s.args[0]);
            return true;
        }
        return false;
    }
    if (c == "type") {
        // Keys the script queued just before are handled first.
        if (!deadline_) {
            deadline_ = NowMs() + 60000;
            return false;
        }
        QWidget *w = FindControl(arg(0));
        if (!w) {
            if (NowMs() > deadline_) Fail("line " + std::to_string(s.line) + ": no control " + s.args[0] + " to type into");
            return NowMs() > deadline_;
        }
        const size_t space = s.rest.find_first_of(" \t");
        std::string text = space == std::string::npos ? std::string() : s.rest.substr(space + 1);
        Transcript("type", s.args[0] + " " + text);
        w->setFocus();
        if (auto *le = qobject_cast<QLineEdit *>(w)) le->clear();
        if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) pe->clear();
        if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->isEditable()) cb->clearEditText();
        // Whole characters (a pair of surrogates is one key); "\n" breaks the
        // line as Ctrl+Enter does.
        const QString typed = QString::fromStdString(text);
        for (qsizetype i = 0; i < typed.size(); ++i) {
            if (typed[i] == QLatin1Char('\\') && i + 1 < typed.size() && typed[i + 1] == QLatin1Char('n')) {
                ++i;
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
                QCoreApplication::sendEvent(w, &press);
                continue;
            }
            const qsizetype n = typed[i].isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed.mid(i, n));
            QCoreApplication::sendEvent(w, &press);
            i += n - 1;
        }
        return true;
    }
    if (c == "mkfile") {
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
    if (c == "drop" || c == "drop-url") {
        // Files (or a link) dragged from the desktop onto the balloon on top
        // (onto its part that takes drops), else onto the room.
        QWidget *target = TopBalloon();
        if (target)
            for (QWidget *w : target->findChildren<QWidget *>())
                if (w->acceptDrops() && w->isVisible()) target = w;
        if (!target) target = mainWindow_->childAt(320, 240) ? mainWindow_->childAt(320, 240) : mainWindow_;
        Transcript(c, s.rest);
        ++pc_;
        QList<QUrl> urls;
        if (c == "drop-url") urls.push_back(QUrl(QString::fromStdString(s.args[0])));
        else
            for (const std::string &path : s.args) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        auto *mime = new QMimeData;
        mime->setUrls(urls);
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        delete mime;
        return true;
    }
    if (c == "random") {
        // Every draw of the program's generator answers N (off: it draws again).
        Transcript("random", s.args[0]);
        if (s.args[0] == "off") {
            Random::SetSource({});
        } else {
            const int n = arg(0);
            Random::SetSource([n] { return n; });
        }
        return true;
    }
    if (c == "abort") {
        // Ends at once, as a power cut would: nothing closes, nothing saves.
        Transcript("abort", "");
        CloseTranscript();
        std::fflush(nullptr);
        std::_Exit(0);
    }
    if (c == "screenshot") {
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
    if (c == "window") {
        // Her window minimised (as to the task bar) or restored.
        if (s.args[0] == "minimise") mainWindow_->showMinimized();
        else if (s.args[0] == "restore") mainWindow_->showNormal();
        else Fail("line " + std::to_string(s.line) + ": window minimise or restore, not " + s.args[0]);
        Transcript("window", s.args[0]);
        return true;
    }
    if (c == "quit") {
        Transcript("quit", "");
        pc_ = steps_.size();
        return true;
    }
    Fail("line " + std::to_string(s.line) + ": unhandled command " + c);
    return true;
}

}  // namespace pemi
