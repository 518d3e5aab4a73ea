/*
 * Provides a millisecond clock and timers that run either on real time or on a virtual clock. The
 * virtual clock moves only when AdvanceVirtualTime is called. A Timer picks its mode when started:
 * a QTimer in real mode, or an entry in the Armed list with a deadline in virtual mode.
 * AdvanceVirtualTime jumps to the next deadline and posts the due firings to the Qt event loop.
 * PendingWork counts queued posted calls plus any work added through AddPendingWork.
 */
#include "pemi/timebase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <vector>

namespace pemi {
namespace {

bool g_virtual = false;
int64_t g_virtualNow = 0;
int g_pending = 0;
uint64_t g_armSequence = 0;

QElapsedTimer &RealClock() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock;
}

// Counts a posted call as pending work while it is queued: until it starts
// to run (a call that waits inside is no longer pending) or is dropped.
struct PendingMark {
    PendingMark() { ++g_pending; }
    ~PendingMark() { Release(); }
    void Release() {
        if (counted) --g_pending;
        counted = false;
    }
    PendingMark(const PendingMark &) = delete;
    PendingMark &operator=(const PendingMark &) = delete;
    bool counted = true;
};

}  // namespace

struct Timer::Impl {
    explicit Impl(std::function<void()> f) : fire(std::move(f)) {}
    std::function<void()> fire;
    QTimer real;            // real time
    bool active = false;    // virtual time
    bool single = false;
    int interval = 0;
    int64_t deadline = 0;
    uint64_t sequence = 0;  // order of arming, for timers due together
    uint64_t generation = 0;
    // Posted firings hold this weakly: they find nothing once the timer is gone.
    std::shared_ptr<Impl *> self = std::make_shared<Impl *>(this);
};

namespace {

std::vector<Timer::Impl *> &Armed() {
    static std::vector<Timer::Impl *> armed;
    return armed;
}

void Disarm(Timer::Impl *t) {
    auto &armed = Armed();
    armed.erase(std::remove(armed.begin(), armed.end(), t), armed.end());
    t->active = false;
}

}  // namespace

int64_t MonotonicMs() { return g_virtual ? g_virtualNow : RealClock().elapsed(); }

void UseVirtualTime(bool on) {
    // The virtual clock starts at the current real time, so MonotonicMs does not jump back when
    // switching over.
    if (on && !g_virtual) g_virtualNow = RealClock().elapsed();
    g_virtual = on;
}

bool VirtualTimeOn() { return g_virtual; }

int PendingWork() { return g_pending; }

void AddPendingWork(int delta) { g_pending += delta; }

void PostCall(std::function<void()> fn) {
    // The mark is shared with the lambda. If the queued call is destroyed without running, the
    // mark's destructor still takes it off the count.
    auto mark = std::make_shared<PendingMark>();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [fn = std::move(fn), mark] {
            mark->Release();
            fn();
        },
        Qt::QueuedConnection);
}

// Returns -1 when no timer is armed.
int64_t NextTimerDeadline() {
    int64_t best = -1;
    for (const Timer::Impl *t : Armed())
        if (best < 0 || t->deadline < best) best = t->deadline;
    return best;
}

// Returns false when nothing moved. For example, with now 1000 and the only deadline 1200, a limit
// of 1100 just sets now to 1100. A limit of max with no armed timer returns false.
bool AdvanceVirtualTime(int64_t limit) {
    if (!g_virtual) return false;
    const int64_t next = NextTimerDeadline();
    if (next < 0 || next > limit) {
        if (limit == std::numeric_limits<int64_t>::max() || limit <= g_virtualNow) return false;
        g_virtualNow = limit;
        return true;
    }
    g_virtualNow = std::max(g_virtualNow, next);
    std::vector<Timer::Impl *> due;
    for (Timer::Impl *t : Armed())
        if (t->deadline <= g_virtualNow) due.push_back(t);
    // Due timers fire by deadline, then by arming order. For example, B armed third and A armed
    // fifth, both due at 1200, post B first.
    std::sort(due.begin(), due.end(), [](const Timer::Impl *a, const Timer::Impl *b) {
        return a->deadline != b->deadline ? a->deadline < b->deadline : a->sequence < b->sequence;
    });
    for (Timer::Impl *t : due) {
        std::weak_ptr<Timer::Impl *> weak = t->self;
        const uint64_t generation = t->generation;
        // The generation check drops a firing whose timer was stopped or restarted after posting.
        // The weak pointer drops one whose timer was destroyed.
        PostCall([weak, generation] {
            auto self = weak.lock();
            if (self && (*self)->generation == generation) (*self)->fire();
        });
        if (t->single) Disarm(t);
        else t->deadline += std::max(t->interval, 1);
    }
    return true;
}

Timer::Timer(std::function<void()> fire) : impl_(std::make_unique<Impl>(std::move(fire))) {
    QObject::connect(&impl_->real, &QTimer::timeout, [impl = impl_.get()] { impl->fire(); });
}

Timer::~Timer() { Stop(); }

void Timer::Start(int ms, bool single_shot) {
    ms = std::max(ms, 0);
    // Stop bumps the generation, cancelling firings already posted for the previous run.
    Stop();
    impl_->interval = ms;
    impl_->single = single_shot;
    if (!g_virtual) {
        impl_->real.setSingleShot(single_shot);
        // A coarse single shot may fire up to 5 % early: a tune or a hold
        // would end before its time.
        impl_->real.setTimerType(single_shot ? Qt::PreciseTimer : Qt::CoarseTimer);
        impl_->real.start(ms);
        return;
    }
    impl_->active = true;
    impl_->deadline = g_virtualNow + ms;
    impl_->sequence = ++g_armSequence;
    Armed().push_back(impl_.get());
}

void Timer::Stop() {
    ++impl_->generation;
    impl_->real.stop();
    if (impl_->active) Disarm(impl_.get());
}

// Answers for the current mode, which may differ from the mode the timer was started in.
bool Timer::Active() const { return g_virtual ? impl_->active : impl_->real.isActive(); }

int Timer::Interval() const { return impl_->interval; }

}  // namespace pemi
