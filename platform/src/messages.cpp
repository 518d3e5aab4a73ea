#include "pemi/messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <map>
#include <unordered_map>

#include "pemi/timebase.h"

namespace pemi {
namespace {

const QEvent::Type kMessageEvent = static_cast<QEvent::Type>(QEvent::User + 130);

// Counted as pending work from posting until it is handled (or dropped with
// its target).
struct MessageEvent : QEvent {
    MessageEvent(uint32_t m, intptr_t w, intptr_t l) : QEvent(kMessageEvent), msg(m), wparam(w), lparam(l) {
        AddPendingWork(1);
    }
    ~MessageEvent() override { Delivered(); }
    // Handled now: a handler that waits inside is no longer pending work.
    void Delivered() {
        if (pending) AddPendingWork(-1);
        pending = false;
    }
    bool pending = true;
    uint32_t msg;
    intptr_t wparam, lparam;
    bool hasText = false;  // PostText: lparam is the text's address when handled
    std::string text;
};

std::unordered_map<const void *, MessageTarget *> &WindowTargets() {
    static std::unordered_map<const void *, MessageTarget *> map;
    return map;
}

int g_waitDepth = 0;
bool g_shuttingDown = false;

}  // namespace

// The Qt side of a target: receives its posted messages; its timers run on
// the program's time base.  Qt drops the events still queued for an object
// when it is deleted, which gives the "dropped when the target is gone" rule
// for free.
struct MessageTarget::Impl : QObject {
    explicit Impl(MessageTarget *t) : target(t) {}
    MessageTarget *target;
    std::map<int, std::unique_ptr<Timer>> timers;  // our id -> its timer

    bool event(QEvent *e) override {
        if (e->type() == kMessageEvent) {
            auto *m = static_cast<MessageEvent *>(e);
            m->Delivered();
            target->HandleMessage(m->msg, m->wparam,
                                  m->hasText ? reinterpret_cast<intptr_t>(m->text.c_str()) : m->lparam);
            return true;
        }
        return QObject::event(e);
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

bool MessageTarget::PostText(uint32_t msg, intptr_t wparam, std::string text) {
    auto *e = new MessageEvent(msg, wparam, 0);
    e->hasText = true;
    e->text = std::move(text);
    QCoreApplication::postEvent(impl_.get(), e);
    return true;
}

void MessageTarget::SetTimer(int id, int ms) {
    std::unique_ptr<Timer> &t = impl_->timers[id];
    if (!t) t = std::make_unique<Timer>([this, id] { HandleMessage(kWmTimer, id, 0); });
    t->Start(ms < 0 ? 0 : ms);
}

// Stopped, not destroyed: a handler may kill the timer that called it.
void MessageTarget::KillTimer(int id) {
    auto it = impl_->timers.find(id);
    if (it != impl_->timers.end()) it->second->Stop();
}

bool MessageTarget::HasTimer(int id) const {
    auto it = impl_->timers.find(id);
    return it != impl_->timers.end() && it->second->Active();
}

int MessageTarget::TimerInterval(int id) const { return HasTimer(id) ? impl_->timers.at(id)->Interval() : -1; }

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
    bool over = false;
    Timer t([&over] { over = true; });
    t.Start(ms, true);
    WaitUntil([&] { return over; });
}

void PumpPending() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void SetShuttingDown(bool on) { g_shuttingDown = on; }
bool ShuttingDown() { return g_shuttingDown; }

}  // namespace pemi
