/*
 * Runs her night. Bedtime stores the wake-up minute and marks her asleep; after an early bedtime
 * it also asks the bedtime questions and puts her to bed. WakeUp undoes this and posts the morning
 * greeting. Calls while she is asleep are counted, and each one is answered according to the night
 * window and her friendship and mood; an answer may let the user in for a PIM visit through the
 * main menu. A one-second timer drives WatchViewer while a scene window waits for a click in the
 * room.
 */
#include "life/night.h"

#include <cstdlib>

#include "character/settings.h"
#include "life/dialog_ids.h"
#include "life/life.h"
#include "pemi/big5.h"
#include "pemi/random.h"
#include "pemi/registry.h"
#include "sound/voice.h"

namespace pemi {
namespace {

using namespace settings;

// UTF-8: through Big5() when said.
const char *const kLongPim = "[61X]打開ＰＩＭ超過３小時以上";
const char *const kLongPimVisit = "[61X]打開ＰＩＭ超過３小時以上的情況";
const char *const kBeforeWaking = "[62X]起床時間前３０分鐘便按蓓米或門";

}  // namespace

CNight::CNight(CLife &life) : life_(life) {
    life.dispatcher.On(Command::ViewerWatch, [this] { WatchViewer(); });
    // The timer kills itself and posts the command, so WatchViewer runs from the queue;
    // WatchViewer arms the timer again when it keeps watching.
    life.dispatcher.OnTimer(timer_id::kViewerWatch, [this] {
        life_.KillTimer(timer_id::kViewerWatch);
        life_.Post(Command::ViewerWatch);
    });
}

void CNight::Bedtime(int t) {
    CCharacter &c = life_.character;
    // This status is one of the entries StateWord maps.
    life_.Monitor("就寢開始");
    life_.night.calls = 0;
    // The wake-up minute is computed from today's day number and the bedtime minute t, then stored
    // as text.
    life_.svc.registry.WriteString(kInitial, kWakeup, std::to_string(life_.Night().WakeUpMinute(life_.Today(), t)));
    c.asleep = true;
    life_.night.lastBackgroundChange = t;
    if (!life_.Night().EarlyNight(t)) return;  // a late bedtime: she stays in view until called
    c.inRoom = true;
    BedtimeAnswers();
    GoToBed();
}

void CNight::BedtimeAnswers() {
    CCharacter &c = life_.character;
    // The cases by friendship f and mood m: f < 0 sends her out at once; f > 0 with m >= 0 gets
    // only a line; f > 0 with m < 0 asks; f == 0 with m > 0 asks; f == 0 with m <= 0 asks, and she
    // goes out whatever the answer.
    const int f = c.Condition().Friendship(), m = c.Condition().Mood();
    auto ask = [this](const char *code) {
        AskRequest request;
        request.code = code;
        request.timeoutMs = 30000;
        // A question left unanswered for 30 s counts as going to sleep; r.timedOut tells the two
        // cases apart below.
        request.timeoutAnswer = answer::kGoToSleep;
        return life_.stage.Ask(dialog::kEveningQuestion, request);
    };
    // `out` marks her as outside the room.
    auto out = [&c] { c.inRoom = false; };
    if (f < 0) {
        life_.Say("[41X]");
        out();
    } else if (f > 0 && m >= 0) {
        life_.Say("[30X]");
    } else if (f > 0) {
        const AskResult r = ask("[31X]");
        if (r.answer == answer::kGoToSleep) {
            life_.Say(r.timedOut ? "[93X]" : "[33X]");
        } else {
            life_.Say("[34X]");
            out();
        }
    } else if (m > 0) {
        if (ask("[32X]").answer == answer::kGoToSleep) {
            life_.Say("[33X]");
        } else {
            life_.Say("[34X]");
            out();
        }
    } else {
        const AskResult r = ask(m == 0 ? "[35X]" : "[38X]");
        life_.Say(r.answer == answer::kGoToSleep ? "[36X]" : "[37X]");
        out();
    }
}

void CNight::GoToBed() { life_.Disappear(); }

void CNight::WakeUp(int t) {
    CCharacter &c = life_.character;
    life_.Monitor("起床");
    life_.night.calls = 0;
    // Storing the wake minute replaces any -1, so Activity's idle-reaction test starts afresh.
    life_.run.idleMark = t;
    life_.svc.registry.WriteString(kInitial, kCallCount, "0");
    c.asleep = false;
    c.inRoom = true;
    // Run executes UserIn and Appear at once, while the morning greeting is posted and runs after
    // the current handler.
    life_.Run(Command::UserIn);
    life_.Run(Command::Appear);
    life_.Post(Command::MorningGreeting);
}

void CNight::NightPictures(int t) {
    CCharacter &c = life_.character;
    // Nothing changes when the outdoor room is on show, she is present, her friendship is not
    // positive, or fewer than 60 minutes (as an absolute difference) have passed since the last
    // change.
    if (IsRoom(life_.Background(), Room::Outdoor) || c.present || c.Condition().Friendship() <= 0 ||
        std::abs(t - life_.night.lastBackgroundChange) < 60)
        return;
    static const Room kNights[] = {Room::Asleep1, Room::Asleep2, Room::Asleep3};
    // One of the three sleeping rooms, chosen by a random value modulo 3.
    life_.ShowRoom(kNights[life_.svc.random.Next() % 3]);
    life_.night.lastBackgroundChange = t;
}

// She lets the user in for a PIM visit (from her room the user steps out
// first and knocks).
void CNight::LetIn(bool step_out_first) {
    if (step_out_first) life_.Run(Command::UserOut);
    life_.Say("[53X]");
    SpeakFile("doa.wav", false, life_.svc.voices);
    life_.Run(Command::UserIn);
    life_.Run(Command::Appear);
    PimVisit();
}

void CNight::CallWhileAsleep() {
    CLife &l = life_;
    CCharacter &c = l.character;
    ++l.night.calls;
    // The count is written at once; WakeUp resets it to 0.
    l.svc.registry.WriteInt(kInitial, kCallCount, l.night.calls);
    const int t = l.NowMinutes();
    const NightWindows night = l.Night();
    const int f = c.Condition().Friendship(), m = c.Condition().Mood();
    auto askAtNight = [&l](const char *code) {
        AskRequest request;
        request.code = code;
        return l.stage.Ask(dialog::kNightCall, request).answer;
    };
    // The cases are checked in order: before waking, then outside the early night, then six or
    // more calls, then by where she is and her friendship and mood.
    if (night.BeforeWaking(t)) {
        if (!c.inRoom) l.Knock();
        l.Say(Big5(kBeforeWaking));
    } else if (!night.EarlyNight(t)) {
        if (c.inRoom) {
            l.Say(Big5(kLongPim));
            c.inRoom = false;
        } else {
            l.Knock();
        }
    } else if (l.night.calls >= 6) {
        if (!c.inRoom) l.Knock();
        if (l.night.calls <= 10) {
            l.Say(Big5(kLongPim));
            c.inRoom = false;
        } else if (l.night.calls == 11) {
            c.Condition().ChangeMood(-1, true);
            c.LowerFriendship(-1);
        }
    } else if (c.inRoom) {
        // She refuses when f < 0, or when f == 0 and m <= 0.
        if (f < 0 || (f == 0 && m <= 0)) {
            l.Say("[52X]");
            c.inRoom = false;
        } else {
            const int r = askAtNight("[48X]");
            if (r == answer::kLetHerInForPim) {
                l.Say("[49X]");
                LetIn(true);
            } else if (r == answer::kJustChat) {
                l.Say("[50X]");
            } else {
                l.Say("[51X]");
                c.Condition().ChangeMood(-1, true);
            }
        }
    } else {
        l.Knock();
        if (f < 0) {
            l.Say("[47X]");
        } else if (m <= 0) {
            l.Say("[46X]");
        } else {
            const int r = askAtNight("[42X]");
            if (r == answer::kLetHerInForPim) {
                // The line is held for 120 seconds plus Next() % 60, which is 120 to 179 seconds
                // for a non-negative draw.
                l.Say("[43X]", 120 + l.svc.random.Next() % 60);
                LetIn(false);
            } else if (r == answer::kJustChat) {
                l.Say("[44X]");
            } else {
                c.Condition().ChangeMood(-1, true);
                l.Say("[45X]");
            }
        }
    }
}

void CNight::PimVisit() {
    CLife &l = life_;
    CCharacter &c = l.character;
    l.night.pimVisitStart = l.NowMinutes();
    // Without a main menu, the visit ends at once with answer 0.
    const int r = l.mainMenu ? l.mainMenu() : 0;
    const int t = l.NowMinutes();
    // After a goodbye nothing more is said. Otherwise, if she is still asleep at the minute the
    // menu returns, she reacts, and then she goes back to bed.
    if (r != answer::kGoodbye && l.Asleep(t)) {
        if (!l.Night().EarlyNight(t)) {
            l.Say(Big5(kLongPimVisit));
            c.inRoom = false;
        } else {
            const int f = c.Condition().Friendship(), m = c.Condition().Mood();
            if (f > 0 && m >= 0) {
                l.Say("[54X]");
            } else if (f > 0) {
                l.Say("[55X]");
                c.inRoom = false;
            } else if (f == 0 && m > 0) {
                l.Say("[56X]");
            } else {
                l.Say("[57X]");
                c.inRoom = false;
            }
        }
        GoToBed();
    }
    // Both fields are cleared on every return, so the next visit starts afresh.
    l.night.pimVisitStart = -1;
    l.night.closeAllMark = false;
}

void CNight::WatchViewer() {
    CLife &l = life_;
    // With no viewer waiting, the timer is not armed again, which ends the watch.
    if (!l.viewerId) return;
    const int t = l.NowMinutes();
    const NightWindows night = l.Night();
    if (l.Asleep(t) && !night.EarlyNight(t)) {
        l.Run(Command::CloseAll);
        return;
    }
    if (night.EarlyNight(t)) {
        int elapsed = t - l.viewerStart;
        // Handles midnight: a start at 1438 and t = 2 give 4 minutes elapsed.
        if (elapsed < 0) elapsed += 1440;
        // After 6 minutes she asks the idle question. Good night closes everything, not yet
        // restarts the 6-minute count, and any other answer stops the watch without arming the
        // timer again.
        if (elapsed >= 6) {
            AskRequest request;
            request.code = "[58X]";
            const int r = l.stage.Ask(dialog::kIdleQuestion, request).answer;
            if (r == answer::kGoodNight) {
                l.Run(Command::CloseAll);
                return;
            }
            if (r != answer::kNotYet) return;
            l.viewerStart = t;
        }
    }
    // Checks again one second later.
    l.SetTimer(timer_id::kViewerWatch, 1000);
}

}  // namespace pemi
