#include "life/greetings.h"

#include <string>

#include "PemiPim.h"
#include "character/settings.h"
#include "life/life.h"
#include "life/scenes.h"
#include "pemi/big5.h"
#include "pemi/calendar.h"
#include "pemi/registry.h"

namespace pemi {

using namespace settings;

CGreetings::CGreetings(CLife &life, CScenes &scenes) : life_(life), scenes_(scenes) {
    life.dispatcher.On(Command::StartGreeting, [this] { StartGreeting(); });
    life.dispatcher.On(Command::MorningGreeting, [this] { DayGreeting(true); });
}

void CGreetings::StartGreeting() {
    CLife &l = life_;
    ++l.run.busyDepth;
    CCharacter &c = l.character;
    // She has left: no greeting (the farewell follows below).
    if (c.present && !l.LeavingActive()) {
        const int absent = l.start.daysAbsent;
        if (l.start.openingRan) {
            l.Say(Big5("「我從今天起，會在你身邊替你做許多事情，請多多指教」"));
        } else if (absent >= 22) {
            l.Say(Big5("[04X]＞放置一個月後啟動時的對話"));
        } else if (absent >= 15) {
            l.Say("[04X]");
        } else if (absent >= 8) {
            l.Say(Big5("[03X]＞放置一週後啟動時的對話"));
        } else if (l.FirstStartOfDay()) {
            static const char *const kDays[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
            const LocalTime t = l.Now();
            l.SayKeyed(Big5("[00X]＞啟動時"), Big5(kDays[calendar::DayOfWeek(t.year, t.month, t.day)]));
        } else if (l.start.closedAbnormally) {
            l.Say(Big5("[02X]＞由關閉鍵終止後的啟動聲音"));
        } else {
            l.Say(Big5("[01X]＞第二次以後"));
        }
    }
    l.start.starting = false;
    DayGreeting(false);
    if (l.LeavingActive() && !l.flags.TestFlags("_bend")) l.Post(Command::Farewell);
    else if (!l.LeavingActive() && c.awayOnErrand) l.Post(Command::FirstErrand);
    --l.run.busyDepth;
}

void CGreetings::DayGreeting(bool morning) {
    CLife &l = life_;
    ++l.run.busyDepth;
    const LocalTime t = l.Now();
    l.svc.registry.WriteString(kStartup, kToday,
                               std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day));
    scenes_.DayGreeting();
    CCharacter &c = l.character;
    if (c.present) {
        if (morning) {
            c.Condition().DailyRecovery();
            l.Say(Big5("[00X]＞啟動時"));
        } else if (l.FirstStartOfDay()) {
            c.Condition().DailyRecovery();
        }
        if (l.FirstStartOfDay()) {
            int ids[1], days[1];
            if (GetPimMemoriCall(ids, days, 1, t.year, t.month, t.day) > 0) l.Run(Command::AnniversaryReminders);
            PimToDoInfo todos[100];
            const int n = GetPimToDoList(t.year, t.month, t.day, todos, 100);
            for (int i = 0; i < n; ++i) {
                if (!todos[i].finished) {
                    l.Run(Command::ToDoReminders);
                    break;
                }
            }
        }
    }
    l.run.lastMinute = 0;
    --l.run.busyDepth;
}

}  // namespace pemi
