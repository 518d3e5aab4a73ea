/*
 * Registers every waiter in one static map under a fresh id counting up from 1 and removes it on
 * destruction, so Find gives null for a destroyed waiter or for 0.
 */
#include "life/viewer.h"

#include <map>

namespace pemi {
namespace {

std::map<int, RoomClickWaiter *> &Waiters() {
    static std::map<int, RoomClickWaiter *> waiters;
    return waiters;
}
int g_nextId = 0;

}  // namespace

RoomClickWaiter::RoomClickWaiter() : id_(++g_nextId) { Waiters()[id_] = this; }

RoomClickWaiter::~RoomClickWaiter() { Waiters().erase(id_); }

RoomClickWaiter *RoomClickWaiter::Find(int id) {
    auto it = Waiters().find(id);
    return it == Waiters().end() ? nullptr : it->second;
}

}  // namespace pemi
