/*
 * Greets her on start-up and on a new morning, and says goodbye. The start greeting picks one line
 * by priority: the opening, then 22, 15 or 8 days away, then the first start of the day keyed by
 * weekday, then an abnormal close, then the ordinary line. After that it runs the day greeting,
 * which stores today's date, applies the daily recovery where due and runs the reminders' day
 * checks. Goodbye is installed as life.goodbye and chooses its line from the minutes since she
 * woke, then runs the orderly exit.
 */
#include "life/greetings.h"

#include <string>

#include "PemiPim.h"
#include "character/settings.h"
#include "life/life.h"
#include "life/reminders.h"
#include "pemi/big5.h"
#include "pemi/calendar.h"
#include "pemi/registry.h"

namespace pemi {

using namespace settings;

CGreetings::CGreetings(CLife &life, CReminders &reminders) : life_(life), reminders_(reminders) {
    life.dispatcher.On(Command::StartGreeting, [this] { StartGreeting(); });
    life.dispatcher.On(Command::MorningGreeting, [this] { DayGreeting(true); });
    life.goodbye = [this] { Goodbye(); };
}

void CGreetings::StartGreeting() {
    CLife &l = life_;
    ++l.run.busyDepth;
    CCharacter &c = l.character;
    if (c.present) {
        const int absent = l.start.daysAbsent;
        // The order matters: thirty days away matches the first absence test, 22, before 15 or 8.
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
            // DayOfWeek indexes kDays, which starts at Sunday, so it must return 0 to 6.
            l.SayKeyed(Big5("[00X]＞啟動時"), Big5(kDays[calendar::DayOfWeek(t.year, t.month, t.day)]));
        } else if (l.start.closedAbnormally) {
            l.Say(Big5("[02X]＞由關閉鍵終止後的啟動聲音"));
        } else {
            l.Say(Big5("[01X]＞第二次以後"));
        }
    }
    // Start-up ends before the day greeting, so that greeting already sees her as started.
    l.start.starting = false;
    DayGreeting(false);
    // The farewell is posted only if its "_bend" flag is not set yet; otherwise an errand in
    // progress posts the errand notice.
    if (l.LeavingActive() && !l.flags.TestFlags("_bend")) l.Post(Command::Farewell);
    else if (!l.LeavingActive() && c.awayOnErrand) l.Post(Command::FirstErrand);
    --l.run.busyDepth;
}

void CGreetings::DayGreeting(bool morning) {
    CLife &l = life_;
    ++l.run.busyDepth;
    const LocalTime t = l.Now();
    // Today's date is stored even when she is not present.
    l.svc.registry.WriteString(kStartup, kToday, DateSetting(t.year, t.month, t.day));
    CCharacter &c = l.character;
    if (c.present) {
        // A morning greeting always recovers her condition; the start-up recovers it only on the
        // day's first start.
        if (morning) {
            c.Condition().DailyRecovery();
            l.Say(Big5("[00X]＞啟動時"));
        } else if (l.FirstStartOfDay()) {
            c.Condition().DailyRecovery();
        }
        // The day's anniversaries and to-dos, once a day.
        reminders_.DayChecks();
    }
    l.run.lastMinute = 0;
    --l.run.busyDepth;
}

void CGreetings::Goodbye() {
    CLife &l = life_;
    // The minutes since she woke wrap at midnight. With a wake time of 1380 and now at 60, -1320 +
    // 1440 gives 120, so the first line is chosen. Up to 120 minutes gives the first line, under
    // 660 the second, and anything later the third.
    int m = l.NowMinutes() - l.Night().wake;
    if (m < 0) m += 1440;
    if (m <= 120) l.Say(Big5("[09X]＞道別（她起床後兩個小時內）"));
    else if (m < 660) l.Say(Big5("[10X]＞道別（白天）"));
    else l.Say(Big5("[11X]＞道別（傍晚以後）"));
    l.Run(Command::OrderlyExit);
}

}  // namespace pemi
