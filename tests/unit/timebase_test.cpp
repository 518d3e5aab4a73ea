// The program's time base: virtual time moves only when asked, timers fire in
// deadline order, a stopped timer never fires, and posted work is counted
// until it starts to run.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "pemi/messages.h"
#include "pemi/timebase.h"
#include "support/life_support.h"

namespace pemi {
namespace {

constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();

class VirtualTime : public ::testing::Test {
protected:
    void SetUp() override { UseVirtualTime(true); }
    void TearDown() override { UseVirtualTime(false); }
    // Advances once and lets the posted firings run.
    void Step(int64_t limit = kNoLimit) {
        AdvanceVirtualTime(limit);
        PumpPending();
    }
};

TEST_F(VirtualTime, TimersFireInDeadlineOrderAndOnlyWhenTimeMoves) {
    std::vector<std::string> fired;
    Timer slow([&] { fired.push_back("slow@" + std::to_string(MonotonicMs())); });
    Timer fast([&] { fired.push_back("fast@" + std::to_string(MonotonicMs())); });
    const int64_t t0 = MonotonicMs();
    slow.Start(300, true);
    fast.Start(100);  // repeating
    PumpPending();
    EXPECT_TRUE(fired.empty());  // nothing moves by itself
    EXPECT_EQ(MonotonicMs(), t0);
    for (int i = 0; i < 3; ++i) Step();
    const std::vector<std::string> expected = {
        "fast@" + std::to_string(t0 + 100), "fast@" + std::to_string(t0 + 200),
        // Both due at 300: armed order.
        "slow@" + std::to_string(t0 + 300), "fast@" + std::to_string(t0 + 300)};
    EXPECT_EQ(fired, expected);
    EXPECT_FALSE(slow.Active());
    EXPECT_TRUE(fast.Active());
}

TEST_F(VirtualTime, AStoppedTimerNeverFiresEvenWhenAlreadyDue) {
    int fired = 0;
    Timer t([&] { ++fired; });
    t.Start(50, true);
    AdvanceVirtualTime(kNoLimit);  // its firing is queued now
    t.Stop();
    PumpPending();
    EXPECT_EQ(fired, 0);
    t.Start(50, true);
    AdvanceVirtualTime(kNoLimit);
    t.Start(80, true);  // restarted: the queued firing is stale
    PumpPending();
    EXPECT_EQ(fired, 0);
    Step();
    EXPECT_EQ(fired, 1);
}

TEST_F(VirtualTime, AWaitMovesTimeToItsEndWhenNoTimerComesFirst) {
    const int64_t t0 = MonotonicMs();
    int fired = 0;
    Timer t([&] { ++fired; });
    t.Start(1000, true);
    EXPECT_TRUE(AdvanceVirtualTime(t0 + 400));
    EXPECT_EQ(MonotonicMs(), t0 + 400);
    EXPECT_FALSE(AdvanceVirtualTime(t0 + 400));  // already there
    Step(t0 + 5000);
    EXPECT_EQ(MonotonicMs(), t0 + 1000);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(NextTimerDeadline(), -1);
}

TEST_F(VirtualTime, PumpForWaitsOnTheTimeBase) {
    // Someone else moves time while the wait runs (as the tester does).
    test::VirtualTimeDriver mover;
    const int64_t t0 = MonotonicMs();
    bool posted = false;
    PostCall([&] { posted = true; });
    PumpFor(250);
    EXPECT_TRUE(posted);
    EXPECT_EQ(MonotonicMs(), t0 + 250);
}

class Waiter : public MessageTarget {
public:
    std::function<void(intptr_t)> onMessage;
    intptr_t HandleMessage(uint32_t, intptr_t, intptr_t l) override {
        if (onMessage) onMessage(l);
        return 0;
    }
};

TEST(PendingWork, CountsPostedWorkUntilItStartsToRun) {
    const int before = PendingWork();
    Waiter w;
    int inside = -1;
    w.onMessage = [&](intptr_t) {
        inside = PendingWork();
        PumpFor(1);  // a handler that waits is no longer pending work
    };
    w.Post(kWmUser + 1);
    PostCall([] {});
    EXPECT_EQ(PendingWork(), before + 2);
    WaitUntil([&] { return inside >= 0 && PendingWork() == before; });
    EXPECT_EQ(inside, before + 1);  // the posted call was still queued
    {
        Waiter gone;
        gone.Post(kWmUser + 2);
        EXPECT_EQ(PendingWork(), before + 1);
    }
    EXPECT_EQ(PendingWork(), before);  // dropped with its target
}

TEST(PostText, ATextTravelsByValue) {
    Waiter w;
    std::string seen;
    w.onMessage = [&](intptr_t l) { seen = reinterpret_cast<const char *>(l); };
    {
        std::string sender = "BMPS\\ROOM_11.BMP";
        w.PostText(kWmPemiRequest, 993, sender);
        sender.assign(sender.size(), 'x');  // the sender's text changes and goes
    }
    WaitUntil([&] { return !seen.empty(); });
    EXPECT_EQ(seen, "BMPS\\ROOM_11.BMP");
}

}  // namespace
}  // namespace pemi
