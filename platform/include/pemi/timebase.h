// The program's own time base: a monotonic millisecond clock, the timers
// that run on it and the calls posted to the user-interface thread.
//
// Normally this is real time.  Under the tester automation it can be
// virtual time instead: it stands still while the program works and moves
// only when the tester waits for the program, then straight to the next
// timer that is due.  Everything that waits for time to pass in the program
// (balloon holds, voice ends of the silent sound output, tune ends, dissolve
// frames, the animation tick) runs on this clock, so a scripted night passes
// in seconds while every timer still fires in the same order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace pemi {

// Milliseconds since an arbitrary start, never going back.
int64_t MonotonicMs();

// Switches to virtual time (before any timer is armed) or back.
void UseVirtualTime(bool on);
bool VirtualTimeOn();

// Calls and messages posted to the user-interface thread and not handled
// yet (posted messages of targets, posted calls, due timers of virtual
// time).  Zero means the program has nothing queued of its own.
int PendingWork();

// Virtual time only: the earliest deadline of an armed timer (-1 when none).
int64_t NextTimerDeadline();
// Virtual time only: moves the clock to the earliest deadline not after
// `limit` and posts the timers that fall due then; when no deadline comes
// before `limit`, moves the clock to `limit` (unless that lies in the past).
// True when the clock moved or a timer fell due.
bool AdvanceVirtualTime(int64_t limit);

// A timer on the program's time base.  `fire` runs on the user-interface
// thread, never from inside Start or Stop; a stopped or destroyed timer
// never fires again, even when its firing was already due.
class Timer {
public:
    explicit Timer(std::function<void()> fire);
    ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    // (Re)starts: every `ms` milliseconds, or once after `ms`.
    void Start(int ms, bool single_shot = false);
    void Stop();
    bool Active() const;
    int Interval() const;

    struct Impl;  // the time base's own bookkeeping

private:
    std::unique_ptr<Impl> impl_;
};

// Runs `fn` later on the user-interface thread (counted as pending work
// until it has run or was dropped at exit).
void PostCall(std::function<void()> fn);

// Internal: bookkeeping of pending work for the message layer.
void AddPendingWork(int delta);

}  // namespace pemi
