#include "life/controller.h"

#include <algorithm>

#include "PemiPim.h"
#include "character/settings.h"
#include "life/day.h"
#include "life/greetings.h"
#include "life/night.h"
#include "life/pim_dispatch.h"
#include "life/pim_windows.h"
#include "life/reminders.h"
#include "life/room_input.h"
#include "life/startup.h"
#include "pemi/clock.h"
#include "pemi/registry.h"
#include "pemi/timebase.h"
#include "pemi/transcript.h"
#include "sound/music_player.h"
#include "sound/voice.h"

namespace pemi {

CController::CController(Services &services, Stage &stage, CRoom &room, std::string command_line)
    : life_(std::make_unique<CLife>(services, stage, room, *this, std::move(command_line))) {
    CLife &l = *life_;
    l.character.animationStarted = [this] {
        if (life_->run.animationRunning && tickPeriod_ != 50) {
            tickPeriod_ = 50;
            SetTimer(timer_id::kAnimation, 50);
        }
    };
    l.character.letterVoice = [] { return false; };
    startup_ = std::make_unique<CStartup>(l);
    night_ = std::make_unique<CNight>(l);
    reminders_ = std::make_unique<CReminders>(l);
    day_ = std::make_unique<CDay>(l, *night_, *reminders_);
    greetings_ = std::make_unique<CGreetings>(l, *reminders_);
    pimWindows_ = std::make_unique<CPimWindows>(l);
    pimDispatch_ = std::make_unique<CPimDispatch>(l);
    input_ = std::make_unique<CRoomInput>(l);
    RegisterVocabulary();
    RegisterWindowTarget(stage.PimHostWindow(), this);
}

CController::~CController() {
    KillTimer(timer_id::kAnimation);
    KillTimer(timer_id::kStart);
    KillTimer(timer_id::kOrderlyExit);
    ClosePim();
    // Her condition is saved as she goes; once more at the end.
    life_->character.Condition().Save(life_->svc.registry);
    UnregisterWindowTarget(life_->stage.PimHostWindow());
}

// What every part of the program may ask of her, beyond the subsystems' own.
void CController::RegisterVocabulary() {
    CLife &l = *life_;
    Dispatcher &d = l.dispatcher;
    CCharacter &her = l.character;
    d.On(Command::Gesture, [&her] { her.PlayGesture(); });
    d.On(Command::Blink, [&her] { her.PlayBlink(); });
    d.On(Command::AnimationRequest, [&her] { her.RequestGesture(); });
    d.On(Command::MidiStop, [&l] { l.svc.music.StopTune(true); });
    d.On(Command::MidiStart, [&l] { l.svc.music.PlayDaily(0); });
    d.On(Command::ForcedStart, [&l] { l.svc.music.PlayDaily(0); });
    d.On(Command::StopAnimation, [this] {
        KillTimer(timer_id::kAnimation);
        life_->run.animationRunning = false;
    });
    d.On(Command::CloseAll, [&l] {
        if (l.night.pimVisitStart >= 0 && l.stage.AnyBalloonOpen()) l.night.closeAllMark = true;
        l.stage.CancelAllBalloons();
        if (l.viewerId) {
            l.night.closeAllMark = true;
            l.ReleaseViewer();
        }
    });
    // An orderly exit (goodbye, the pop-up menu's 32870) waits until the
    // handlers running now have returned (a balloon, a wait): the window then
    // closes, and only then is the orderly end written.
    d.On(Command::OrderlyExit, [this] {
        life_->run.exitPending = true;
        ContinueExit();
    });
    d.OnTimer(timer_id::kOrderlyExit, [this] { ContinueExit(); });
    d.On(Command::Exit, [&l] { l.stage.CloseWindow(); });
    for (Command c : {Command::DropStart, Command::Opening, Command::BasicAnniversaries, Command::About})
        d.Ignore(c);

    d.On(Request::UserActivity, [&l](const RequestArgs &) -> intptr_t {
        l.Activity();
        return 0;
    });
    d.On(Request::WatchViewer, [&l](const RequestArgs &a) -> intptr_t {
        // A scene waits for a click in the room; at night it is watched.
        l.viewerId = a.Int();
        if (l.viewerId) {
            l.viewerStart = l.NowMinutes();
            l.SetTimer(timer_id::kViewerWatch, 1000);
        }
        return 0;
    });
    d.On(Request::Reaction, [&her](const RequestArgs &a) -> intptr_t {
        if (a.value < 0) her.RefreshIfPending();
        else her.ShowReaction(a.Int(), false);
        return 0;
    });
    d.On(Request::Today, [&l](const RequestArgs &) -> intptr_t { return l.Today(); });
    // The minute of the day; while the schedule check looks at a minute that
    // went by, that minute.
    d.On(Request::Minute, [&l](const RequestArgs &) -> intptr_t {
        return l.run.checkMinute >= 0 ? l.run.checkMinute : l.NowMinutes();
    });
    d.On(Request::Say, [&l](const RequestArgs &a) -> intptr_t {
        l.Say(a.Text());
        return 0;
    });
    d.On(Request::SetBackground, [&l](const RequestArgs &a) -> intptr_t {
        l.SetBackground(a.Text());
        return 0;
    });
    d.On(Request::SetBackgroundFaded, [&l](const RequestArgs &a) -> intptr_t {
        l.SetBackgroundFaded(a.Text());
        return 0;
    });
    d.On(Request::ChangeFriendship, [&her](const RequestArgs &a) -> intptr_t {
        her.Condition().ChangeFriendship(a.Int());
        return 0;
    });
    d.On(Request::SetFriendship, [&her](const RequestArgs &a) -> intptr_t {
        her.SetFriendshipAndRefresh(a.Int());
        return 0;
    });
    d.On(Request::SetMood, [&her](const RequestArgs &a) -> intptr_t {
        her.SetMoodAndRefresh(a.Int());
        return 0;
    });
    d.On(Request::ClearFlag, [&l](const RequestArgs &a) -> intptr_t {
        l.flags.ClearFlag(a.Text());
        return 0;
    });
    d.On(Request::SetFlag, [&l](const RequestArgs &a) -> intptr_t {
        l.flags.SetFlag(a.Text());
        return 0;
    });
    d.OnTimer(timer_id::kAnimation, [this] { Tick(); });
}

void CController::InitialUpdate() {
    startup_->InitialUpdate();
    reminders_->StartMark();
}

void CController::ContinueExit() {
    if (!startup_->MayClose()) {
        SetTimer(timer_id::kOrderlyExit, 50);
        return;
    }
    KillTimer(timer_id::kOrderlyExit);
    life_->svc.registry.WriteString(settings::kLast, settings::kClose, settings::kCloseExit);
    life_->stage.CloseWindow();
}
bool CController::MayClose() const { return startup_->MayClose(); }
void CController::PrepareClose() { startup_->PrepareClose(); }
void CController::FrameStateChanged(bool minimised) { startup_->FrameStateChanged(minimised); }

intptr_t CController::HandleMessage(uint32_t msg, intptr_t wparam, intptr_t lparam) {
    switch (msg) {
        case kWmTimer: life_->dispatcher.RunTimer(static_cast<int>(wparam)); return 0;
        case kWmCommand: RunCommand(static_cast<int>(wparam)); return 0;
        case kWmPemiRequest: return life_->dispatcher.RunRequest(static_cast<int>(wparam), lparam);
        default: return life_->dispatcher.RunMessage(msg, wparam, lparam);
    }
}

void CController::RunCommand(int id) {
    CLife &l = *life_;
    const bool handled = l.dispatcher.RunCommand(id);
    // The event a click posted has run: clicks start events again.
    if (id == l.PendingEvent()) {
        if (!handled) Transcript("note", "event " + std::to_string(id) + " has no handler yet");
        l.EventDone();
    }
}

void CController::Tick() {
    CLife &l = *life_;
    l.character.AnimationTick(MonotonicMs());
    if (!l.start.starting && l.character.pimDepth == 0 && l.run.busyDepth == 0 && !l.run.albumBusy &&
        !l.run.exitPending) {
        const int t = l.NowMinutes();
        if (l.run.lastMinute >= 0 && l.run.lastMinute != t) {
            l.run.lastMinute = t;
            l.Post(Command::MinuteScript);
        }
    }
    PaceTicks();
}

void CController::PaceTicks() {
    // The tick runs every 50 ms while something moves.  While she sits still
    // it only has to come back for the next idle gesture or blink and for the
    // turn of the minute, so it sleeps until then (a new animation brings the
    // 50 ms back at once): an idle Pemi costs next to nothing.
    if (!life_->run.animationRunning) return;
    int period = 50;
    if (!life_->character.NeedsTicks()) {
        int64_t wait = life_->character.UntilIdleCheck(MonotonicMs());
        if (!ClockSimulated()) wait = std::min<int64_t>(wait, MsToNextMinute() + 5);
        period = static_cast<int>(std::clamp<int64_t>(wait, 50, 2000));
    }
    if (period != tickPeriod_) {
        tickPeriod_ = period;
        SetTimer(timer_id::kAnimation, period);
    }
}

bool CController::IsIdle() const {
    return WaitDepth() == 0 && !life_->character.AnySlotAnimating() && !pemi::VoicePlaying() &&
           !life_->start.starting;
}

}  // namespace pemi
