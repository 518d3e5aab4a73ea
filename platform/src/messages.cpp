#include "pemi/messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QTimerEvent>

#include <map>
#include <unordered_map>

namespace pemi {
namespace {

const QEvent::Type kMessageEvent = static_cast<QEvent::Type>(QEvent::User + 130);

struct MessageEvent : QEvent {
    MessageEvent(uint32_t m, intptr_t w, intptr_t l) : QEvent(kMessageEvent), msg(m), wparam(w), lparam(l) {}
    uint32_t msg;
    intptr_t wparam, lparam;
};

std::unordered_map<const void *, MessageTarget *> &WindowTargets() {
    static std::unordered_map<const void *, MessageTarget *> map;
    return map;
}

int g_waitDepth = 0;
bool g_shuttingDown = false;

}  // namespace

// The Qt side of a target: receives its posted messages and its timers.
// Qt drops the events still queued for an object when it is deleted, which
// gives the "dropped when the target is gone" rule for free.
struct MessageTarget::Impl : QObject {
    explicit Impl(MessageTarget *t) : target(t) {}
    MessageTarget *target;
    std::map<int, int> timers;  // our id -> Qt timer id
    std::map<int, int> periods;  // our id -> period in ms
    std::unordered_map<int, int> ids;  // Qt timer id -> our id

    bool event(QEvent *e) override {
        if (e->type() == kMessageEvent) {
            auto *m = static_cast<MessageEvent *>(e);
            target->HandleMessage(m->msg, m->wparam, m->lparam);
            return true;
        }
        return QObject::event(e);
    }
    void timerEvent(QTimerEvent *e) override {
        auto it = ids.find(e->timerId());
        if (it != ids.end()) target->HandleMessage(kWmTimer, it->second, 0);
    }
};

MessageTarget::MessageTarget() : impl_(std::make_unique<Impl>(this)) {}

MessageTarget::~MessageTarget() {
    for (auto it = WindowTargets().begin(); it != WindowTargets().end();) {
        if (it->second == this) it = WindowTargets().erase(it);
        else ++it;
    }
}

bool MessageTarget::Post(uint32_t msg, intptr_t wparam, intptr_t lparam) {
    QCoreApplication::postEvent(impl_.get(), new MessageEvent(msg, wparam, lparam));
    return true;
}

void MessageTarget::SetTimer(int id, int ms) {
    KillTimer(id);
    int qt = impl_->startTimer(ms < 0 ? 0 : ms);
    if (qt == 0) return;
    impl_->timers[id] = qt;
    impl_->ids[qt] = id;
    impl_->periods[id] = ms;
}

void MessageTarget::KillTimer(int id) {
    auto it = impl_->timers.find(id);
    if (it == impl_->timers.end()) return;
    impl_->killTimer(it->second);
    impl_->ids.erase(it->second);
    impl_->timers.erase(it);
    impl_->periods.erase(id);
}

bool MessageTarget::HasTimer(int id) const { return impl_->timers.count(id) != 0; }

int MessageTarget::TimerInterval(int id) const {
    auto it = impl_->periods.find(id);
    return it == impl_->periods.end() ? -1 : it->second;
}

void RegisterWindowTarget(const void *window, MessageTarget *target) { WindowTargets()[window] = target; }

void UnregisterWindowTarget(const void *window) { WindowTargets().erase(window); }

MessageTarget *TargetForWindow(const void *window) {
    auto it = WindowTargets().find(window);
    return it == WindowTargets().end() ? nullptr : it->second;
}

bool WaitUntil(const std::function<bool()> &done) {
    // While any wait runs a short timer keeps the loop from sleeping past a
    // condition that changed without an event of its own.
    static QTimer *wake = nullptr;
    if (!wake) {
        wake = new QTimer(QCoreApplication::instance());
        wake->setInterval(5);
    }
    ++g_waitDepth;
    if (g_waitDepth == 1) wake->start();
    bool ok = true;
    while (!done()) {
        if (g_shuttingDown) {
            ok = false;
            break;
        }
        // Messages posted before the handler that waits began are still
        // queued behind it: deliver those too, not only new events.
        QCoreApplication::sendPostedEvents();
        if (done()) break;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    if (--g_waitDepth == 0) wake->stop();
    return ok;
}

int WaitDepth() { return g_waitDepth; }

void PumpFor(int ms) {
    QElapsedTimer t;
    t.start();
    WaitUntil([&] { return t.elapsed() >= ms; });
}

void PumpPending() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void SetShuttingDown(bool on) { g_shuttingDown = on; }
bool ShuttingDown() { return g_shuttingDown; }

}  // namespace pemi
