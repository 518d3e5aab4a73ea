/*
 * Runs the opening as a chain of steps on the start timer. The constructor hooks Step into the
 * life's openingStep only when the start marks the opening as due. Each Step disarms the timer,
 * runs the case for step_, and arms the timer again through Next. Steps 0 to 3 play two sounds and
 * poll once a second until each has ended. Step 4 asks the family name in a modal balloon, 5 and 7
 * play the opening scripts, and 6 runs the profile questions. Finish writes a first run's settings
 * and posts the ordinary start, while Abandon stops the chain wherever it stands.
 */
#include "extras/opening.h"

#include "character/settings.h"
#include "conversations/balloon_dialog.h"
#include "extras/extras_templates.h"
#include "extras/profile.h"
#include "life/controller.h"
#include "life/dialog_ids.h"
#include "life/events.h"
#include "life/life.h"
#include "life/scene_player.h"
#include "pemi/big5.h"
#include "pemi/messages.h"
#include "pemi/registry.h"
#include "pemi/transcript.h"
#include "sound/voice.h"

namespace pemi {

using namespace settings;

namespace {

// The name balloon (291): "確認" only while the field holds a name.
class CNameBalloon : public CBalloonDialog {
public:
    CNameBalloon(BalloonHost *host, std::string prefill) : CBalloonDialog(291, host), prefill_(std::move(prefill)) {}
    const std::string &Name() const { return name_; }

protected:
    void OnInit() override {
        SetControlText(1156, prefill_);
        // Running the edit check once after prefilling makes 確認 start enabled for a stored name
        // and disabled for an empty one.
        OnEditChanged(1156);
    }
    void OnEditChanged(int id) override {
        if (id == 1156) EnableControl(1, !ControlText(1156).empty());
    }
    void OnOk() override {
        name_ = ControlText(1156);
        // An empty name keeps the balloon open; only a non-empty one ends it with 1, which
        // AskFamilyName takes as a confirmed name.
        if (!name_.empty()) EndWith(1);
    }

private:
    std::string prefill_, name_;
};

}  // namespace

COpening::COpening(CController &controller, BalloonHost &host, CProfile &profile)
    : controller_(controller), life_(controller.Life()), host_(host), profile_(profile) {
    AddExtrasTemplates();
    // Without a due opening, no scene player is made and the life's openingStep hook is left as it
    // was.
    if (!life_.start.openingDue) return;
    player_ = std::make_unique<CScenePlayer>(life_, dialog::kScenePanelOpening);
    life_.openingStep = [this] { Step(); };
}

// Clears the hook so the life no longer calls Step on a destroyed opening.
COpening::~COpening() { life_.openingStep = nullptr; }

bool COpening::Running() const { return life_.start.openingRunning; }

void COpening::Abandon() {
    abandoned_ = true;
    // Killing the timer drops the pending step; abandoned_ also keeps Next from arming it again
    // and makes a Step still called return at once.
    life_.KillTimer(timer_id::kStart);
}

void COpening::Next(int step, int delay_ms) {
    step_ = step;
    // step_ is recorded even when the timer stays off, so StepNumber reports where the opening
    // stopped.
    if (!abandoned_ && !ShuttingDown()) life_.SetTimer(timer_id::kStart, delay_ms);
}

void COpening::Step() {
    // Only the Next at the end of a step arms the timer again, so a step that returns without Next
    // ends the chain.
    life_.KillTimer(timer_id::kStart);
    if (abandoned_) return;
    CVoiceBank *voices = life_.svc.voices;
    switch (step_) {
        case 0:
            // The logos are no room of hers: no chair, no icons.
            life_.character.ChairOut();
            life_.iconBar.Show(false);
            SpeakResource("WAVE_EPISODE", voices);
            return Next(1, 1000);
        case 1:
        case 3:
            // Once the sound has ended (or there is none), on to the next step.
            if (VoicePlaying()) return Next(step_, 1000);
            if (CurrentVoice()) DiscardCurrentVoice();
            return Next(step_ + 1, 1000);
        case 2:
            life_.ShowRoom(Room::Logo);
            SpeakResource("WAVE_OPENG", voices);
            return Next(3, 1000);
        case 4:
            AskFamilyName();
            // The name balloon runs its own modal loop, during which Abandon can be called; the
            // room is then left as it is.
            if (abandoned_) return;
            life_.ShowRoom(Room::Black);
            return Next(5, 100);
        case 5:
            player_->SetSubstitutionName(userName_);
            if (player_->LoadScript("TEXT_OPENING")) player_->PlayLabel(std::nullopt, ScenePlacement::Bottom);
            // PlayLabel returns only after the scene, so the window may have been abandoned or
            // begun shutting down meanwhile.
            if (abandoned_ || ShuttingDown()) return;
            life_.ShowRoom(Room::Opening);
            life_.character.ChairIn();
            life_.character.ShowResting(true, true, false);
            return Next(6, 100);
        case 6: {
            Profile p;
            if (profile_.AskProfile(&p)) {
                WriteProfileAnswers(life_.svc.registry, p);
                // Bedtime is kept as minutes after midnight: 22:30 gives 22 * 60 + 30 = 1350.
                life_.character.bedtime = p.bedHour * 60 + p.bedMinute;
                life_.errands.ScheduleNext(life_.ErrandToday());
            }
            if (abandoned_ || ShuttingDown()) return;
            life_.PauseRoom();
            life_.ShowRoom(Room::Black);
            return Next(7, 100);
        }
        case 7:
            if (player_->LoadScript("TEXT_OPENING_2")) player_->PlayLabel(std::nullopt, ScenePlacement::Bottom);
            if (abandoned_ || ShuttingDown()) return;
            // Step 7 ends the opening at once, without another round of the timer.
            [[fallthrough]];
        default:
            Finish();
            return;
    }
}

void COpening::AskFamilyName() {
    CRegistryStore &reg = life_.svc.registry;
    // The balloon starts with the family name the settings already hold.
    CNameBalloon balloon(&host_, reg.Read(kInitial, kName1));
    if (balloon.RunModal() == 1) {
        reg.WriteString(kInitial, kName1, balloon.Name());
        userName_ = balloon.Name();
    } else {
        // Declining keeps the stored name and writes "**" into TEXT_OPENING in place of a name.
        userName_ = "**";
    }
}

void COpening::Finish() {
    CLife &l = life_;
    CRegistryStore &reg = l.svc.registry;
    // Step 8 lies past every numbered case, and nothing arms the timer again after Finish.
    step_ = 8;
    reg.WriteString(kLast, kClose, kCloseExit);
    // No sleeping for the next 24 hours.
    reg.WriteString(kInitial, kSleepLock, std::to_string(l.NowAbsolute() + 1440));
    l.start.sleepLocked = true;
    reg.WriteString(kInitial, kCallCount, "0");
    reg.WriteString(kInitial, kWakeup, "");
    l.BandRoom(false);
    l.Post(Command::ForcedStart);
    // With lastMinute at -1, the controller's Tick posts no minute script until the minute is set
    // again.
    l.run.lastMinute = -1;
    controller_.Events().Talk().ResetEvents();
    l.errands.ScheduleNext(l.ErrandToday());
    l.start.openingRunning = false;
    l.start.openingRan = true;
    Transcript("note", "the opening has ended");
    l.Post(Command::Start);
}

}  // namespace pemi
