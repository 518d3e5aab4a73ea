/*
 * Brings her life up and down: the constructor handles the start timer, the busy and asleep
 * requests and the music settings; InitialUpdate reads the stored state and places her in the
 * first room; the start tick one second later decides whether she is home or out on an errand,
 * then posts the music and greeting commands. MayClose and PrepareClose decide whether the window
 * may close and what closing writes, and FrameStateChanged stops or restarts the music with
 * minimising. Registry values under kLast and kInitial carry state from one run to the next: the
 * last boot time, the close mark, the sleep lock and the wake-up minute.
 */
#include "life/startup.h"

#include <cstdio>
#include <cstdlib>

#include "PemiPim.h"
#include "character/settings.h"
#include "life/life.h"
#include "pemi/calendar.h"
#include "pemi/messages.h"
#include "pemi/random.h"
#include "pemi/registry.h"
#include "pemi/transcript.h"
#include "sound/music_player.h"
#include "sound/voice.h"
#include "sound/voice_bank.h"

namespace pemi {

using namespace settings;

CStartup::CStartup(CLife &life) : life_(life) {
    Dispatcher &d = life.dispatcher;
    d.OnTimer(timer_id::kStart, [this] { StartTick(); });
    d.On(Command::Start, [this] { StartTick(); });
    // The frame is told busy (1) whenever MayClose refuses.
    d.On(Request::IsBusy, [this](const RequestArgs &) -> intptr_t { return MayClose() ? 0 : 1; });
    d.On(Request::IsAsleep, [this](const RequestArgs &) -> intptr_t { return life_.character.asleep ? 1 : 0; });

    // Voices and music follow their switches; the music of the time of day
    // follows her leaving; a missing profile (or "-start") calls for the
    // opening.
    CRegistryStore &reg = life.svc.registry;
    if (life.svc.voices) life.svc.voices->ReadSetting(reg);
    life.svc.music.ReadSetting(reg);
    // The tune of the day follows the current hour and whether leaving is active; the callback's
    // argument is not used.
    life.svc.music.SetDailyTune([this](int) {
        int h = 0;
        life_.NowMinutes(&h);
        return TuneForHour(h, life_.LeavingActive());
    });
    // No stored name, or the "-start" option: the close is recorded as a normal exit and the
    // opening is due.
    if (reg.Read(kInitial, kName2).empty() || life.Option("-start")) {
        reg.WriteString(kLast, kClose, kCloseExit);
        life.start.openingDue = true;
    }
}

void CStartup::ReadLastBoot() {
    std::string s = life_.svc.registry.Read(kLast, kBoot);
    // The separators written at boot become spaces so sscanf reads five numbers; a value that
    // fails to parse, or has a month outside 1-12 or a day outside 1-31, leaves lastBootDay as it
    // was.
    for (char &c : s)
        if (c == '/' || c == ':') c = ' ';
    int n[5];
    if (std::sscanf(s.c_str(), "%d %d %d %d %d", &n[0], &n[1], &n[2], &n[3], &n[4]) == 5 && n[1] >= 1 &&
        n[1] <= 12 && n[2] >= 1 && n[2] <= 31)
        life_.start.lastBootDay = calendar::DaysCount(n[0], n[1], n[2]);
}

void CStartup::InitialUpdate() {
    CLife &l = life_;
    CRegistryStore &reg = l.svc.registry;
    CCharacter &c = l.character;
    // 2-3.
    if (l.Option("-Speed")) c.SetFast(true);
    if (l.Option("-First")) reg.WriteString(kLast, kBoot, "");
    // 4-6. The previous start and the days since.
    ReadLastBoot();
    const LocalTime t = l.Now();
    const int today = l.Today();
    const int now = t.hour * 60 + t.minute;
    // Without a recorded earlier boot no days of absence are counted.
    l.start.daysAbsent = l.start.lastBootDay > 0 ? today - l.start.lastBootDay : 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%d", t.year, t.month, t.day, t.hour, t.minute);
    // Stored before anything else can fail, so the next run measures its absence from this start.
    reg.WriteString(kLast, kBoot, buf);
    // 7. The sleep lock.
    const long nowAbs = static_cast<long>(today) * 1440 + now;
    const std::string lock = reg.Read(kInitial, kSleepLock);
    if (!lock.empty()) {
        const long until = std::atol(lock.c_str());
        l.start.sleepLocked = nowAbs < until;
        // A lock more than 1440 minutes ahead is erased and does not lock.
        if (nowAbs + 1440 < until) {
            l.start.sleepLocked = false;
            reg.WriteString(kInitial, kSleepLock, "");
        }
    }
    // 8. Her condition, the flags, the lines.
    c.Condition().notify = [](int code, int v) {
        Transcript(code == ToInt(MonitorNotice::Mood) ? "mood" : "friendship", std::to_string(v));
    };
    c.Condition().Load(reg);
    l.flags.Load();
    // Without her line table she goes on without words (an incomplete build).
    if (!l.lines.Load()) Transcript("note", "no line table");
    // 9. The leaving flag.
    if (l.flags.TestFlags("goodend")) {
        c.Condition().SetGoodEnding(true);
        l.flags.ClearFlag("fend");
    } else if (l.start.bootErased) {
        l.flags.ClearFlag("fend");
    } else if (l.start.daysAbsent > 21) {
        l.flags.SetFlag("fend");
    }
    // "_job" is kept only together with "_jmsg".
    if (l.flags.TestFlags("_job") && !l.flags.TestFlags("_jmsg")) l.flags.ClearFlag("_job");
    // 10. Her bedtime.
    c.bedtime = BedtimeFromSettings(reg.Read(kInitial, kBedHour, kBedHourDefault),
                                    reg.Read(kInitial, kBedMinute, kBedMinuteDefault));
    // 11. Waking up and the calls of the night.
    const long wakeup = std::atol(reg.Read(kInitial, kWakeup, kWakeupDefault).c_str());
    // The night's call count survives only while a stored wake-up minute lies within the next 480
    // minutes; otherwise the count and the wake-up are reset.
    if (nowAbs < wakeup && wakeup < nowAbs + 480) {
        l.night.calls = reg.ReadInt(kInitial, kCallCount, 0);
    } else {
        l.night.calls = 0;
        reg.WriteString(kInitial, kCallCount, "0");
        reg.WriteString(kInitial, kWakeup, "");
    }
    l.night.lastBackgroundChange = now;
    if (l.Asleep(now)) {
        c.asleep = true;
        // Asleep with a negative friendship, she is not in her room.
        if (c.Condition().Friendship() < 0) c.inRoom = false;
        reg.WriteString(kInitial, kWakeup, std::to_string(l.Night().WakeUpMinute(today, now)));
    }
    // 12. Did the last run end properly?
    l.start.closedAbnormally = reg.Read(kLast, kClose).empty();
    // An empty close mark means the last run did not write one; the first such start sets
    // kCloseDown, and a second in a row lowers her mood by 1 and clears it.
    if (l.start.closedAbnormally) {
        if (!reg.Read(kLast, kCloseDown).empty()) {
            reg.WriteString(kLast, kCloseDown, "");
            c.Condition().ChangeMood(-1, true);
        } else {
            reg.WriteString(kLast, kCloseDown, "1");
        }
    }
    // Emptied now, so the next start sees an empty mark unless something writes it before then.
    reg.WriteString(kLast, kClose, "");
    // 13. Absence.
    if (l.start.daysAbsent >= 22) {
        c.Condition().SetFriendship(-2);
        c.Condition().ChangeFriendship(-1);
    } else if (l.start.daysAbsent >= 15) {
        c.LowerFriendship(-1);
    } else if (l.start.daysAbsent >= 8) {
        c.Condition().SetMood(-1);
    }
    // 14. The first background.
    Room first = BandRoom(t.hour, false);
    // Leaving wins over being outdoors, which wins over sleeping; otherwise the hour's room is
    // shown.
    if (l.LeavingActive()) first = Room::Leaving;
    else if (!c.inRoom) first = Room::Outdoor;
    else if (c.asleep) first = Room::Asleep1;
    l.ShowRoom(first);
    c.Place();
    l.iconBar.Create();
    l.SetTimer(timer_id::kAnimation, 50);
    l.run.animationRunning = true;
    // 15. The PIM library, its panel at (19, 100).
    OpenPim(l.stage.PimHostWindow(), 19, 100, static_cast<int>(kWmPemiRequest));
    l.ShowPimWindow(0);
    // 17. The errand schedule.
    if (l.errands.LoadSchedule(l.ErrandToday())) {
        Transcript("note", "next errand " + std::to_string(l.errands.NextDate()) + " weekday " +
                               std::to_string(l.errands.NextWeekday()));
    }
    // 19.
    l.run.idleMark = now;
    if (l.start.openingDue) Transcript("note", "opening due (no profile yet)");
    // StartTick kills this timer, so it fires only once.
    l.SetTimer(timer_id::kStart, 1000);
}

void CStartup::StartTick() {
    // Killed first, since Command::Start can run the tick too.
    life_.KillTimer(timer_id::kStart);
    StartOfDay();
    life_.Post(Command::MidiStart);
    life_.Post(Command::StartGreeting);
}

void CStartup::StartOfDay() {
    CLife &l = life_;
    CCharacter &c = l.character;
    // No errand before she has even met the user.
    if (!l.start.sleepLocked && !c.asleep && !l.start.openingDue &&
        l.errands.Check(l.ErrandToday(), l.FirstStartOfDay(), l.Night(), l.start.sleepLocked, l.start.errandCommit)) {
        c.awayOnErrand = true;
        l.Monitor("外出");
    } else {
        c.awayOnErrand = false;
        if (!l.LeavingActive() && !c.asleep) {
            int h = 0;
            l.NowMinutes(&h);
            l.SetBackground(RoomForHour(h, false));
            c.ShowResting(true, true, false);  // present before she greets
        }
    }
    // The errand commitment holds for one start of the day only.
    l.start.errandCommit = false;
}

bool CStartup::MayClose() const {
    // Busy while a wait for her runs or a scene waits for a click; a
    // conversation in progress must be finished first too.
    return life_.character.WaitDepth() == 0 && WaitDepth() == 0 && !life_.viewerId && !life_.stage.AnyBalloonOpen();
}

void CStartup::PrepareClose() {
    if (life_.character.asleep) life_.svc.registry.WriteString(kLast, kClose, kCloseExit);
    life_.Run(Command::MidiStop);
    life_.Run(Command::StopAnimation);
    DiscardCurrentVoice();
}

void CStartup::FrameStateChanged(bool minimised) {
    // Restarting is asked for only when a tune has been opened before.
    if (minimised) life_.Post(Command::MidiStop);
    else if (!life_.svc.music.CurrentTune().empty()) life_.Post(Command::MidiStart);  // music had been opened
}

}  // namespace pemi
