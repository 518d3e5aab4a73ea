/*
 * These tests cover the message layer. Send calls a target's handler at once and returns its
 * answer. PostCommand queues a command message that is handled only when WaitUntil or PumpFor
 * turns the loop. Timers fire repeatedly until killed, and waits can nest inside handlers. A
 * pointer can be registered to find a target and unregistered again.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <vector>

#include "pemi/messages.h"

namespace pemi {
namespace {

// The recorder logs each message's type and first argument and calls the optional hook. It answers
// 45000 to request 990 only, so Send's return value can be checked.
class Recorder : public MessageTarget {
public:
    std::vector<std::pair<uint32_t, intptr_t>> seen;
    std::function<void(uint32_t, intptr_t)> onMessage;
    intptr_t HandleMessage(uint32_t msg, intptr_t w, intptr_t) override {
        seen.emplace_back(msg, w);
        if (onMessage) onMessage(msg, w);
        return msg == kWmPemiRequest && w == 990 ? 45000 : 0;
    }
};

// The posts are still unhandled after PostCommand returns. Once the loop is pumped, they arrive as
// command messages in the order they were posted.
TEST(Messages, SendAnswersAtOncePostWaitsItsTurn) {
    Recorder r;
    EXPECT_EQ(r.Send(kWmPemiRequest, 990), 45000);
    r.PostCommand(32843);
    r.PostCommand(32827);
    EXPECT_EQ(r.seen.size(), 1u);
    WaitUntil([&] { return r.seen.size() == 3; });
    EXPECT_EQ(r.seen[1], std::make_pair(kWmCommand, intptr_t{32843}));
    EXPECT_EQ(r.seen[2], std::make_pair(kWmCommand, intptr_t{32827}));
}

// The 5 ms timer repeats until the handler kills it on the third tick. The extra 40 ms of pumping
// shows that no further tick arrives.
TEST(Messages, TimersRepeatUntilKilled) {
    Recorder r;
    int ticks = 0;
    r.onMessage = [&](uint32_t m, intptr_t id) {
        if (m == kWmTimer && id == 310 && ++ticks == 3) r.KillTimer(310);
    };
    r.SetTimer(310, 5);
    EXPECT_TRUE(r.HasTimer(310));
    WaitUntil([&] { return ticks == 3; });
    PumpFor(40);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(r.HasTimer(310));
}

// Each timer is killed on its first tick. The inner wait runs one level deeper than the test's
// own, so the second timer's tick is handled before the outer handler resumes.
TEST(Messages, WaitsNestInsideHandlers) {
    // A timer handler that itself waits for a second timer: the outer wait
    // keeps the loop turning, the inner one finishes first.
    Recorder r;
    std::vector<std::string> order;
    bool innerDone = false;
    r.onMessage = [&](uint32_t m, intptr_t id) {
        if (m != kWmTimer) return;
        r.KillTimer(static_cast<int>(id));
        if (id == 1) {
            order.push_back("outer tick");
            r.SetTimer(2, 5);
            EXPECT_EQ(WaitDepth(), 1);  // the test's own wait
            WaitUntil([&] { return innerDone; });
            order.push_back("inner wait over");
        } else {
            innerDone = true;
            order.push_back("inner tick");
        }
    };
    r.SetTimer(1, 1);
    WaitUntil([&] { return order.size() == 3; });
    EXPECT_EQ(order, (std::vector<std::string>{"outer tick", "inner tick", "inner wait over"}));
    EXPECT_EQ(WaitDepth(), 0);
}

// The target is destroyed before any pumping, so its queued post never reaches the handler.
TEST(Messages, PostsToAGoneTargetAreDropped) {
    auto r = std::make_unique<Recorder>();
    bool reached = false;
    r->onMessage = [&](uint32_t, intptr_t) { reached = true; };
    r->PostCommand(1);
    r.reset();
    PumpFor(20);
    EXPECT_FALSE(reached);
}

TEST(Messages, WindowsFindTheirTargets) {
    Recorder r;
    int window = 0;
    RegisterWindowTarget(&window, &r);
    EXPECT_EQ(TargetForWindow(&window), &r);
    UnregisterWindowTarget(&window);
    EXPECT_EQ(TargetForWindow(&window), nullptr);
}

}  // namespace
}  // namespace pemi

namespace pemi {
namespace {

// Post 2 is queued before handler 1 starts waiting. That nested wait dispatches it, so the wait
// ends.
TEST(Messages, AWaitInsideAPostedHandlerSeesMessagesPostedBeforeIt) {
    Recorder r;
    bool second = false, waited = false;
    r.onMessage = [&](uint32_t, intptr_t w) {
        if (w == 1) {
            WaitUntil([&] { return second; });  // 2 was queued before this handler ran
            waited = true;
        }
        if (w == 2) second = true;
    };
    r.PostCommand(1);
    r.PostCommand(2);
    WaitUntil([&] { return waited; });
    EXPECT_TRUE(second);
}

}  // namespace
}  // namespace pemi
