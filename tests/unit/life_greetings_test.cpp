// Her start greeting as a table over how the last run ended and how long the
// user stayed away, against a scripted stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "life/greetings.h"
#include "pemi/calendar.h"
#include "support/life_support.h"

namespace pemi {
namespace {

using Lines = std::vector<std::string>;

TEST(Greetings, StartGreetingByAbsenceAndTheLastEnd) {
    struct Case {
        bool openingRan;
        int daysAbsent;  // -1: no previous start recorded
        bool closedAbnormally;
        const char *said;
    } cases[] = {
        {true, 30, true, "「我從今天起，會在你身邊替你做許多事情，請多多指教」"},
        {false, 22, false, "[04X]＞放置一個月後啟動時的對話"},
        {false, 15, false, "[04X]"},
        {false, 21, true, "[04X]"},
        {false, 8, false, "[03X]＞放置一週後啟動時的對話"},
        {false, 14, true, "[03X]＞放置一週後啟動時的對話"},
        {false, 1, true, "[00X]＞啟動時 星期日"},   // a new day wins over the close box
        {false, -1, false, "[00X]＞啟動時 星期日"},  // the very first start
        {false, 0, true, "[02X]＞由關閉鍵終止後的啟動聲音"},
        {false, 0, false, "[01X]＞第二次以後"},
    };
    for (const Case &c : cases) {
        test::LifeFixture fx;
        fx.clock.Set(2026, 12, 13, 10, 0);  // a Sunday
        fx.AtHome(0, 0);
        const int today = calendar::DaysCount(2026, 12, 13);
        fx.life->start.openingRan = c.openingRan;
        fx.life->start.lastBootDay = c.daysAbsent < 0 ? 0 : today - c.daysAbsent;
        fx.life->start.daysAbsent = c.daysAbsent < 0 ? 0 : c.daysAbsent;
        fx.life->start.closedAbnormally = c.closedAbnormally;
        fx.controller.Greetings().StartGreeting();
        ASSERT_FALSE(fx.stage.said.empty()) << c.daysAbsent;
        EXPECT_EQ(fx.stage.said.front(), c.said) << c.daysAbsent << " " << c.closedAbnormally;
        EXPECT_FALSE(fx.life->start.starting);
    }
}

TEST(Greetings, NothingSaidWhileSheIsAway) {
    test::LifeFixture fx;
    fx.clock.Set(2026, 12, 14, 10, 0);
    fx.life->start.daysAbsent = 9;
    fx.life->start.lastBootDay = 1;
    fx.controller.Greetings().StartGreeting();  // never placed: not present
    EXPECT_TRUE(fx.stage.said.empty());
    EXPECT_FALSE(fx.life->start.starting);
}

}  // namespace
}  // namespace pemi
