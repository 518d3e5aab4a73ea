/*
 * Keeps four maps from numbers to handlers. Requests and PIM notices share one map, so their
 * numbers must not collide. Registration asserts that each number is taken once; with asserts
 * compiled out, a second registration replaces the first. Each Run method looks the number up,
 * copies the handler and calls it. A missing number gives false or 0 and does nothing.
 */
#include "life/dispatcher.h"

#include <cassert>
#include <string>

#include "pemi/transcript.h"

namespace pemi {

void Dispatcher::On(Command command, CommandHandler handler) {
    assert(!commands_.count(ToInt(command)) && "a command belongs to one subsystem");
    commands_[ToInt(command)] = std::move(handler);
}

void Dispatcher::On(Request request, RequestHandler handler) {
    assert(!requests_.count(ToInt(request)) && "a request belongs to one subsystem");
    requests_[ToInt(request)] = std::move(handler);
}

// A notice goes into the requests map, so Handles and RunRequest treat it just like a request.
void Dispatcher::On(PimNotice notice, RequestHandler handler) {
    assert(!requests_.count(ToInt(notice)) && "a notice belongs to one subsystem");
    requests_[ToInt(notice)] = std::move(handler);
}

void Dispatcher::OnTimer(int id, TimerHandler handler) {
    assert(!timers_.count(id) && "a timer belongs to one subsystem");
    timers_[id] = std::move(handler);
}

void Dispatcher::On(Message message, MessageHandler handler) {
    assert(!messages_.count(ToUint(message)) && "a message belongs to one subsystem");
    messages_[ToUint(message)] = std::move(handler);
}

// An empty handler makes RunCommand return true and skips the "taken by nobody" transcript note.
void Dispatcher::Ignore(Command command) { On(command, [] {}); }

bool Dispatcher::RunCommand(int id) const {
    auto it = commands_.find(id);
    if (it == commands_.end()) {
        // A command of the vocabulary whose subsystem is not here yet.
        Transcript("note", "command " + std::to_string(id) + " taken by nobody");
        return false;
    }
    // A copy: the handler may register or run further commands.
    CommandHandler h = it->second;
    h();
    return true;
}

intptr_t Dispatcher::RunRequest(int code, intptr_t arg) const {
    auto it = requests_.find(code);
    // A missing code and a handler that returns 0 look the same here; Handles tells them apart.
    if (it == requests_.end()) return 0;
    RequestHandler h = it->second;
    return h(RequestArgs{arg});
}

bool Dispatcher::RunTimer(int id) const {
    auto it = timers_.find(id);
    // An unknown timer is not transcribed; it only returns false.
    if (it == timers_.end()) return false;
    TimerHandler h = it->second;
    h();
    return true;
}

intptr_t Dispatcher::RunMessage(uint32_t message, intptr_t wparam, intptr_t lparam) const {
    auto it = messages_.find(message);
    if (it == messages_.end()) return 0;
    MessageHandler h = it->second;
    return h(wparam, lparam);
}

}  // namespace pemi
