// The tester automation's input steps: what a user does with the mouse and
// the keyboard (clicks on her room and her balloons, keys, typed texts,
// answers, menu entries, list items, files dropped) and the monitor's
// controls.
#include "ui/automation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QUrl>
#include <QWidget>

#include "conversations/balloon_dialog.h"
#include "conversations/scene_panel.h"
#include "pemi/messages.h"
#include "pemi/timebase.h"
#include "pemi/transcript.h"
#include "ui/automation_util.h"

namespace pemi {
namespace {

using automation::NowMs;
using automation::ToInt;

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

bool AutomationRunner::StepMenu(const AutomationStep &s) {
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

bool AutomationRunner::StepNext(const AutomationStep &s) {
    // `next` clicks the balloon on top, as a user moving on does; `pick`
    // points at answer N of the scene panel and clicks it.  Done once
    // that balloon has gone, or the panel shows something new.
    const std::string &c = s.command;
    if (!deadline_) {
        deadline_ = NowMs() + (c == "pick" ? (s.args.size() > 1 ? Arg(s, 1) : 60000) : s.args.empty() ? 60000 : Arg(s, 0));
        clicked_ = nullptr;
    }
    if (clickedOnce_) return ClickedMovedOn();
    QWidget *top = TopBalloon();
    const int answer = c == "pick" ? Arg(s, 0) : 0;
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

bool AutomationRunner::StepDismiss(const AutomationStep &) {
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

bool AutomationRunner::StepMonitor(const AutomationStep &s) {
    const std::string &c = s.command;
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
    QWidget *w = MonitorControl(Arg(s, 0));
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
    QMetaObject::invokeMethod(Monitor(), "Apply", Qt::DirectConnection, Q_ARG(int, Arg(s, 0)));
    return true;
}

bool AutomationRunner::StepBalloonClick(const AutomationStep &s) {
    // A click at a point of the balloon on top (its own coordinates).
    const std::string &c = s.command;
    if (!deadline_) deadline_ = NowMs() + 60000;
    QWidget *top = TopBalloon();
    if (!top) {
        if (NowMs() > deadline_) Fail("line " + std::to_string(s.line) + ": no balloon to click");
        return NowMs() > deadline_;
    }
    Transcript(c, s.rest);
    ++pc_;
    const QPointF at(Arg(s, 0), Arg(s, 1));
    const QPointF global = top->mapToGlobal(at);
    QCoreApplication::postEvent(top, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                     Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(top, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                     Qt::NoButton, Qt::NoModifier));
    return true;
}

bool AutomationRunner::StepMove(const AutomationStep &s) {
    const QPoint pt(Arg(s, 0), Arg(s, 1));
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

bool AutomationRunner::StepClick(const AutomationStep &s) {
    const std::string &c = s.command;
    const QPoint pt(Arg(s, 0), Arg(s, 1));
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

bool AutomationRunner::StepDoubleClick(const AutomationStep &s) {
    const std::string &c = s.command;
    const QPoint pt(Arg(s, 0), Arg(s, 1));
    Transcript(c, s.args[0] + " " + s.args[1]);
    ++pc_;
    PostClicks(mainWindow_, pt, true);
    return true;
}

bool AutomationRunner::StepSelect(const AutomationStep &s) {
    const std::string &c = s.command;
    return PickItem(s, c == "activate");
}

bool AutomationRunner::StepKey(const AutomationStep &s) {
    // The focused control; without an active window (headless), the one
    // that has the focus in the window on top (a balloon, else her room).
    // A balloon on top takes the keys unless the focus is already inside
    // it (a headless window manager need not move the focus to it).
    const std::string &c = s.command;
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

bool AutomationRunner::StepAnswer(const AutomationStep &s) {
    // The step ends once the click and what it posted have been handled
    // (a balloon it opens is up, a box is marked), so that the next step
    // never finds the same answer again.
    if (clickedOnce_) return PendingWork() == 0 || NowMs() > deadline_;
    if (!deadline_) {
        // Input the script queued just before (a row picked, a drop) is
        // handled first: it may enable the answer.
        deadline_ = NowMs() + (s.args.size() > 1 ? Arg(s, 1) : 60000);
        return false;
    }
    QWidget *w = FindControl(Arg(s, 0));
    auto *button = qobject_cast<QAbstractButton *>(w);
    if (button && !button->isEnabled()) {
        Fail("line " + std::to_string(s.line) + ": answer " + s.args[0] + " is disabled");
        return true;
    }
    if (!button && qobject_cast<QAbstractButton *>(FindControl(Arg(s, 0), true))) {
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

bool AutomationRunner::StepType(const AutomationStep &s) {
    // Keys the script queued just before are handled first.
    if (!deadline_) {
        deadline_ = NowMs() + 60000;
        return false;
    }
    QWidget *w = FindControl(Arg(s, 0));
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

bool AutomationRunner::StepDrop(const AutomationStep &s) {
    // Files (or a link) dragged from the desktop onto the balloon on top
    // (onto its part that takes drops), else onto the room.
    const std::string &c = s.command;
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

}  // namespace pemi
