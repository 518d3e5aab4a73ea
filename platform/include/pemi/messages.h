// Messages and timers.  Everything runs on the user-interface thread.  A
// MessageTarget receives numbered messages: commands (kWmCommand, the command
// number in wparam), requests (kWmPemiRequest, code in wparam, argument in
// lparam), timer ticks (kWmTimer, timer id in wparam) and the controls' own
// notices (kWmUser + n).  Work is chained by posting messages to oneself;
// answers come back from Send.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pemi {

constexpr uint32_t kWmCommand = 0x0111;
constexpr uint32_t kWmTimer = 0x0113;
constexpr uint32_t kWmHScroll = 0x0114;
constexpr uint32_t kWmUser = 0x0400;
// The controller's request message: the PIM library, balloons, scene players
// and the monitor ask through it.
constexpr uint32_t kWmPemiRequest = kWmUser + 130;

class MessageTarget {
public:
    MessageTarget();
    virtual ~MessageTarget();
    MessageTarget(const MessageTarget &) = delete;
    MessageTarget &operator=(const MessageTarget &) = delete;

    // Handles one message; the result is what Send returns.
    virtual intptr_t HandleMessage(uint32_t msg, intptr_t wparam, intptr_t lparam) = 0;

    intptr_t Send(uint32_t msg, intptr_t wparam = 0, intptr_t lparam = 0) {
        return HandleMessage(msg, wparam, lparam);
    }
    // Queues the message; it is handled after the current handler returns.
    // A message still queued when the target is destroyed is dropped.
    bool Post(uint32_t msg, intptr_t wparam = 0, intptr_t lparam = 0);
    void PostCommand(int id) { Post(kWmCommand, id, 0); }
    // Queues a message whose argument is a text: the text travels by value,
    // and the handler gets its address as lparam, valid while it handles the
    // message (a sender gone meanwhile leaves nothing dangling).
    bool PostText(uint32_t msg, intptr_t wparam, std::string text);

    // Timers repeat every `ms` until killed; arming an id that runs restarts
    // it with the new period.
    void SetTimer(int id, int ms);
    void KillTimer(int id);
    bool HasTimer(int id) const;
    // The period a running timer was armed with; -1 when it is not running.
    int TimerInterval(int id) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Windows that take messages register themselves so that a library handed a
// window (the PIM library gets the host's QWidget*) can reach its target.
void RegisterWindowTarget(const void *window, MessageTarget *target);
void UnregisterWindowTarget(const void *window);
MessageTarget *TargetForWindow(const void *window);

// Keeps timers, input and posted messages flowing until `done` answers true.
// Re-entrant: a handler run from inside a wait may wait again.  Returns false
// when the application is shutting down before `done` held.
bool WaitUntil(const std::function<bool()> &done);
// Number of WaitUntil calls running now.
int WaitDepth();
// Waits about `ms` milliseconds while keeping messages flowing.
void PumpFor(int ms);
// Handles what is queued now without waiting.
void PumpPending();

// Set when the program is closing; every running wait then returns.
void SetShuttingDown(bool on);
bool ShuttingDown();

}  // namespace pemi
