// The monitor window over her life: it makes the one clock simulated, its
// fields show and set that clock (clamped and carried), the notices set it
// and the requests answer from it, and it follows the real minutes passed
// (a suspend included) except under the tester.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include "extras/monitor.h"
#include "life/protocol.h"
#include "pemi/clock.h"
#include "support/life_support.h"

namespace pemi {
namespace {

constexpr int kTimer = 244;

QString Field(CMonitorWnd &m, int id) { return qobject_cast<QLineEdit *>(m.Control(id))->text(); }

struct ClockReset {
    ~ClockReset() { ResetClock(); }
};

TEST(Monitor, FollowsTheRealMinutesOnOneClock) {
    test::LifeFixture fx;
    ClockReset reset;
    SetClock(2000, 12, 31, 23, 59);
    int64_t real = 5'000'000;
    {
        CMonitorWnd m(*fx.life, true, [&real] { return real; });
        EXPECT_EQ(fx.life->monitor, &m);
        EXPECT_EQ(FormatTime(Now()), "2000-12-31 23:59");  // the tester's clock is kept
        real += 60'000;
        m.Send(kWmTimer, kTimer);
        EXPECT_EQ(FormatTime(Now()), "2001-01-01 00:00");
        EXPECT_EQ(Field(m, 1111), "2001");
        EXPECT_EQ(Field(m, 1113), "1");
        EXPECT_EQ(Field(m, 1118), "0");
        // Three hours of suspend: three hours on.
        real += 3 * 3'600'000;
        m.Send(kWmTimer, kTimer);
        EXPECT_EQ(FormatTime(Now()), "2001-01-01 03:00");
        EXPECT_EQ(m.Send(kWmPemiRequest, ToInt(Request::Today)), 20010101);
        EXPECT_EQ(m.Send(kWmPemiRequest, ToInt(Request::Minute)), 180);
        // The notices of the start date set the same clock.
        m.Send(kWmPemiRequest, ToInt(MonitorNotice::Date), 20260314);
        m.Send(kWmPemiRequest, ToInt(MonitorNotice::Minute), 75);
        EXPECT_EQ(FormatTime(Now()), "2026-03-14 01:15");
        // A minute typed past the spinner's range is its end: one hour on.
        qobject_cast<QLineEdit *>(m.Control(1119))->setText("75");
        m.Apply(1119);
        EXPECT_EQ(FormatTime(Now()), "2026-03-14 02:00");
        EXPECT_EQ(Field(m, 1119), "0");
        EXPECT_EQ(m.Send(kWmPemiRequest, ToInt(Request::Minute)), 120);
    }
    EXPECT_EQ(fx.life->monitor, nullptr);
}

TEST(Monitor, UnderTheTesterOnlyTheTesterMovesTheClock) {
    test::LifeFixture fx;
    ClockReset reset;
    SetClock(2026, 12, 13, 20, 0);
    int64_t real = 0;
    CMonitorWnd m(*fx.life, false, [&real] { return real; });
    real += 3'600'000;
    m.Send(kWmTimer, kTimer);
    EXPECT_EQ(FormatTime(Now()), "2026-12-13 20:00");
    // The fields follow the clock within a tick.
    AdvanceClock(5);
    m.Send(kWmTimer, kTimer);
    EXPECT_EQ(Field(m, 1119), "5");
}

TEST(Monitor, FlagListAndNotices) {
    test::LifeFixture fx;
    ClockReset reset;
    CMonitorWnd m(*fx.life, false);
    EXPECT_TRUE(ClockSimulated());  // at the real time
    const std::string flags = ",talk1,abc,";
    m.Send(kWmPemiRequest, ToInt(MonitorNotice::Flags), reinterpret_cast<intptr_t>(flags.c_str()));
    auto *list = qobject_cast<QListWidget *>(m.Control(1733));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), "abc");  // the last one selected
    m.Send(kWmPemiRequest, ToInt(MonitorNotice::Mood), -3);
    EXPECT_EQ(Field(m, 1034), "-3");
    EXPECT_EQ(qobject_cast<QListWidget *>(m.Control(1745))->count(), 35);
}

}  // namespace
}  // namespace pemi
