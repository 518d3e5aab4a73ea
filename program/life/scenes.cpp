/*
 * Schedules the calendar scenes through two CMemorialPlayer instances created on demand: `month_`
 * for the monthly scenes and special days, `bath_` for the bath scene. Start-up, waking and the
 * day's greeting each check for a due scene; a queued one plays through PlayQueued, at once on
 * waking, or after a random number of clicks counted down in ClickedHer. Each player is released
 * once it has finished its memorial. The constructor also handles the two tune requests, each
 * stopping the current tune before starting the new one.
 */
#include "life/scenes.h"

#include "life/life.h"
#include "life/memorial_player.h"
#include "pemi/random.h"
#include "pemi/transcript.h"
#include "sound/music_player.h"

namespace pemi {

CScenes::CScenes(CLife &life) : life_(life) {
    Dispatcher &d = life.dispatcher;
    d.On(Request::PlayTuneRepeated, [this](const RequestArgs &a) -> intptr_t {
        life_.svc.music.StopTune(true);
        life_.svc.music.PlayTune(a.Text(), true, true);
        return 0;
    });
    d.On(Request::PlayTuneOnce, [this](const RequestArgs &a) -> intptr_t {
        life_.svc.music.StopTune(true);
        life_.svc.music.PlayTune(a.Text(), true, false);
        return 0;
    });
}

CScenes::~CScenes() = default;

CMemorialPlayer &CScenes::MonthPlayer() {
    if (!month_) month_ = std::make_unique<CMemorialPlayer>(life_);
    return *month_;
}

bool CScenes::QueueAtStartUp() {
    if (MonthPlayer().CheckSpecialDay()) {
        Transcript("scene-due", month_->PendingLabel() + " at the start");
        return true;
    }
    if (!life_.FirstStartOfDay()) return false;
    // The bath player exists only on the first start of a day and is dropped again when no bath
    // scene is due.
    bath_ = std::make_unique<CMemorialPlayer>(life_);
    if (bath_->CheckBathScene()) {
        Transcript("scene-due", bath_->PendingLabel() + " at the start");
        return true;
    }
    bath_.reset();
    return false;
}

bool CScenes::Queued() const { return (month_ && month_->Queued()) || (bath_ && bath_->Queued()); }

bool CScenes::PlayQueued() {
    // A queued month scene takes precedence and returns false; only a bath scene returns true,
    // after SetResumeRoom(false).
    if (month_ && month_->Queued()) {
        month_->FinishMemorial();
        month_.reset();
        return false;
    }
    if (!bath_ || !bath_->Queued()) return false;
    bath_->SetResumeRoom(false);
    bath_->FinishMemorial();
    bath_.reset();
    return true;
}

void CScenes::WakeUp() {
    if (MonthPlayer().CheckSpecialDay()) {
        Transcript("scene-due", month_->PendingLabel() + " as she wakes");
        month_->FinishMemorial();
        month_.reset();
    }
}

void CScenes::DayGreeting() {
    if (MonthPlayer().CheckMonthlyScene()) {
        // Next() % 3 + 3 lies in 3-5: a draw of 7 gives 7 % 3 + 3 = 4 clicks.
        countdown_ = life_.svc.random.Next() % 3 + 3;
        Transcript("scene-due", month_->PendingLabel() + " after " + std::to_string(countdown_) + " clicks on her");
    } else {
        month_.reset();
        countdown_ = 0;
    }
}

void CScenes::ClickedHer() {
    // Clicks count only while a month scene is queued, the countdown is positive and it is the
    // scene's time; other clicks change nothing.
    if (!month_ || !month_->Queued() || countdown_ <= 0 || !month_->IsSceneTime()) return;
    if (--countdown_ > 0) return;
    month_->FinishMemorial();
    month_.reset();
}

}  // namespace pemi
