/*
 * Handles her day through commands registered with the dispatcher. The minute script first drops
 * an expired sleep lock, then chooses one of four branches from whether she is marked asleep and
 * whether the clock says she should be. Bedtime, waking and night pictures go to CNight, and daily
 * checks go to CReminders. While she is awake and absent, the errand check decides whether she
 * stays out or comes home; coming home plays a story the first time and a mood-dependent line
 * after that. Calling her runs the main menu and may send her to bed.
 */
#include "life/day.h"

#include <cstdlib>

#include "PemiPim.h"
#include "character/settings.h"
#include "life/dialog_ids.h"
#include "life/life.h"
#include "life/night.h"
#include "life/reminders.h"
#include "pemi/big5.h"
#include "pemi/random.h"
#include "pemi/registry.h"

namespace pemi {
namespace {

using namespace settings;

const char *const kLongPim = "[61X]打開ＰＩＭ超過３小時以上";  // UTF-8: through Big5() when said

}  // namespace

CDay::CDay(CLife &life, CNight &night, CReminders &reminders) : life_(life), night_(night), reminders_(reminders) {
    Dispatcher &d = life.dispatcher;
    d.On(Command::MinuteScript, [this] { MinuteScript(); });
    d.On(Command::CallHer, [this] { CallHer(); });
    d.On(Command::FirstErrand, [this] { FirstErrandNotice(); });
    d.On(Command::BandRoom, [this] { life_.BandRoom(false); });
    d.On(Command::BandRoomChecked, [this] { life_.BandRoom(true); });
    d.On(Command::Appear, [this] { life_.Appear(); });
    d.On(Command::Disappear, [this] { life_.Disappear(); });
    d.On(Command::UserOut, [this] { life_.UserOut(); });
    d.On(Command::UserIn, [this] { life_.UserIn(); });
}

void CDay::MinuteScript() {
    CLife &l = life_;
    // Nothing of the day runs while the leaving is active, not even the sleep-lock check.
    if (l.LeavingActive()) return;
    CRegistryStore &reg = l.svc.registry;
    if (l.start.sleepLocked) {
        const long lock = std::atol(reg.Read(kInitial, kSleepLock).c_str());
        const long now = l.NowAbsolute();
        // The lock is dropped once its stored minute has passed, or when it lies more than a day
        // (1440 minutes) ahead. For example, with now 1000 and a lock of 2500, 2500 > 2440, so the
        // lock is cleared.
        if (lock <= now || lock > now + 1440) {
            l.start.sleepLocked = false;
            reg.WriteString(kInitial, kSleepLock, "");
        }
    }
    // Every branch below falls through to the decrement at the end with no early return, so the
    // busy depth stays balanced.
    ++l.run.busyDepth;
    CCharacter &c = l.character;
    const int t = l.NowMinutes();
    const bool sleeping = l.Asleep(t);
    // The four cases are: awake and should be; awake at bedtime; asleep when it is time to wake;
    // asleep and should be.
    if (!c.asleep && !sleeping) {
        if (c.present) {
            l.Monitor("平常");
            l.BandRoom(false);
            reminders_.DayChecks();
            l.Run(Command::ScheduleReminders);
            IdleReaction(t);
        } else if (l.errands.Check(l.ErrandToday(), l.FirstStartOfDay(), l.Night(), l.start.sleepLocked, false)) {
            l.Monitor("外出中");
        } else {
            ComingHome();
        }
    } else if (!c.asleep && sleeping) {
        night_.Bedtime(t);
    } else if (c.asleep && !sleeping) {
        night_.WakeUp(t);
    } else {
        l.Monitor("睡覺中");
        night_.NightPictures(t);
    }
    --l.run.busyDepth;
}

void CDay::ComingHome() {
    CLife &l = life_;
    CCharacter &c = l.character;
    l.Monitor("外出後回來");
    // The errand is cleared before anything is said, so the next minute script finds her no longer
    // away.
    l.errands.Clear();
    c.awayOnErrand = false;
    // The first homecoming only tells the story and sets "_jmsg". It skips Appear, the mood roll
    // and the day checks for that call.
    if (!l.flags.TestFlags("_jmsg")) {
        FirstErrandStory();
        l.flags.SetFlag("_jmsg");
        return;
    }
    l.Appear();
    // A draw of 0 lowers her mood by one and a draw of 1 raises it; any other value leaves it
    // alone.
    const int r = l.svc.random.Next() % 10;
    if (r == 0) c.Condition().ChangeMood(-1, true);
    else if (r == 1) c.Condition().ChangeMood(1, true);
    const bool good = c.Condition().Mood() > 0;
    // The "mfd1" flag chooses the pair of lines, and a mood above 0 chooses the first line of the
    // pair.
    if (l.flags.TestFlags("mfd1")) l.Say(good ? "[15X]" : "[16X]");
    else l.Say(good ? "[13X]" : "[14X]");
    reminders_.DayChecks();
}

// Back from her first errand ever, she explains herself.
void CDay::FirstErrandStory() {
    CLife &l = life_;
    CCharacter &c = l.character;
    c.ShowExpressionChecked(21, true, true, false);
    l.SayKeyed("[12X]", "2");
    l.SayKeyed("[12X]", "3");
    const int r = AskChoice(l.stage, "[12X]-4", "可以，不過到底是什麼事呀？", "要問清理由才行", "你隨便離開我會很困擾耶");
    // Only the second and third answers have branches of their own. The first answer, and anything
    // else the balloon returns, takes the last branch.
    if (r == answer::kChoice2) {
        l.SayKeyed("[12X]", "21");
        l.SayKeyed("[12X]", "22");
        c.Condition().ChangeMood(-1, true);
    } else if (r == answer::kChoice3) {
        l.SayKeyed("[12X]", "31");
        c.LowerFriendship(-1);
        l.SayKeyed("[12X]", "32");
    } else {
        l.SayKeyed("[12X]", "11");
        l.SayKeyed("[12X]", "12");
        l.SayKeyed("[12X]", "13");
    }
}

void CDay::IdleReaction(int t) {
    CLife &l = life_;
    // A negative mark means no idle reaction is pending. Otherwise the reaction waits until more
    // than 5 minutes have passed: with a mark of 600, t = 605 returns and t = 606 reacts.
    if (l.run.idleMark < 0 || l.run.idleMark + 5 >= t) return;
    const int e = l.svc.random.Next() % 2 ? 2 : 1;  // Ａ01 or Ａ02
    // Expression 2 pulls her chair out before it is shown.
    if (e == 2) l.character.ChairOut();
    l.character.ShowExpressionChecked(e, true, false, false);
    // The mark is cleared so each mark gives at most one reaction.
    l.run.idleMark = -1;
}

void CDay::FirstErrandNotice() {
    CLife &l = life_;
    // The notice runs only between setting "_job" and setting "_jmsg".
    if (!l.flags.TestFlags("_job") || l.flags.TestFlags("_jmsg")) return;
    for (const char *thought : {"咦？蓓米不在．．．", "．．．．．．", "．．．．．．．．．", "去哪了呢？",
                                "該不會出去了吧？", "還是再等等看吧", "．．．．．．．．．．"})
        l.Say(Big5(thought));
    l.SayKeyed("[12X]", "1");
    l.errands.noticeShown = true;
    // The minute script is posted, not run, so it comes after this notice with noticeShown already
    // set.
    l.Post(Command::MinuteScript);
}

void CDay::CallHer() {
    CLife &l = life_;
    if (l.LeavingActive()) return;
    CCharacter &c = l.character;
    if (c.present) {
        // Without a main menu, r is 0 and counts as not saying goodbye.
        const int r = l.mainMenu ? l.mainMenu() : 0;
        const int t = l.NowMinutes();
        // If the clock says she should sleep and it is not early night, any answer except goodbye
        // sends her to bed.
        if (r != answer::kGoodbye && l.Asleep(t) && !l.Night().EarlyNight(t)) {
            l.Say(Big5(kLongPim));
            c.inRoom = false;
            night_.GoToBed();
        }
    } else if (c.asleep) {
        night_.CallWhileAsleep();
    }
    // This runs after either branch, so leaving the room by going to bed also reports the user out
    // at once.
    if (!c.inRoom) l.Run(Command::UserOut);
    // The menu may have started the leaving, so the farewell is posted for after this command
    // ends.
    if (l.LeavingActive()) l.Post(Command::Farewell);
}

}  // namespace pemi
