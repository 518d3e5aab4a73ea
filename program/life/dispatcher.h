// One dispatcher for the controller's vocabulary: each subsystem registers
// the commands, requests, PIM notices and timers it handles, so adding a
// subsystem touches no switch anywhere.  A number belongs to one handler.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "life/protocol.h"

namespace pemi {

// The argument of a request: a number, or the address of a Big5 text that
// lives as long as the request is handled (a posted text travels by value,
// see MessageTarget::PostText).
struct RequestArgs {
    intptr_t value = 0;
    int Int() const { return static_cast<int>(value); }
    std::string Text() const { return value ? std::string(reinterpret_cast<const char *>(value)) : std::string(); }
};

class Dispatcher {
public:
    using CommandHandler = std::function<void()>;
    using RequestHandler = std::function<intptr_t(const RequestArgs &)>;
    using TimerHandler = std::function<void()>;
    using MessageHandler = std::function<intptr_t(intptr_t wparam, intptr_t lparam)>;

    void On(Command command, CommandHandler handler);
    void On(Request request, RequestHandler handler);
    void On(PimNotice notice, RequestHandler handler);
    void OnTimer(int id, TimerHandler handler);
    void On(Message message, MessageHandler handler);
    // Commands that are part of the vocabulary and do nothing on purpose.
    void Ignore(Command command);

    // False when no subsystem takes the command (it does nothing).
    bool RunCommand(int id) const;
    // 0 for codes nobody takes.
    intptr_t RunRequest(int code, intptr_t arg) const;
    bool RunTimer(int id) const;
    // 0 for messages nobody takes.
    intptr_t RunMessage(uint32_t message, intptr_t wparam, intptr_t lparam) const;

    bool Handles(Command command) const { return commands_.count(ToInt(command)) != 0; }
    bool Handles(Request request) const { return requests_.count(ToInt(request)) != 0; }
    bool Handles(PimNotice notice) const { return requests_.count(ToInt(notice)) != 0; }

private:
    std::map<int, CommandHandler> commands_;
    std::map<int, RequestHandler> requests_;
    std::map<int, TimerHandler> timers_;
    std::map<uint32_t, MessageHandler> messages_;
};

}  // namespace pemi
