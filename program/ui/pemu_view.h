// The controller view: draws her room through the off-screen view and runs
// her life — start-up, the 50 ms tick and the minute script, her day and
// night, the commands and requests every other part sends it, and the
// balloons' needs.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "character/daily_cycle.h"
#include "conversations/balloon_dialog.h"
#include "pemi/messages.h"
#include "presentation/dib.h"
#include "presentation/osb_view.h"
#include "presentation/sprite.h"

namespace pemi {

class CMainFrame;
class CCharacter;
class CLineTable;
class CStoryFlags;
class CHiddenWords;
class CIconBar;

// A window waiting for a click in the room (a scene showing a picture):
// request 980 names it, a click in the room releases it.
class RoomClickWaiter {
public:
    virtual ~RoomClickWaiter() = default;
    virtual void RoomClicked() = 0;
};

// Commands of the controller.
namespace cmd {
constexpr int kCallHer = 32826, kStartGreeting = 32827, kScheduleReminders = 32829, kTodoReminders = 32830;
constexpr int kMinuteScript = 32831, kAppear = 32837, kDisappear = 32838, kGesture = 32839, kBlink = 32840;
constexpr int kMidiStop = 32842, kMidiStart = 32843, kStopAnimation = 32846, kUserOut = 32848, kUserIn = 32849;
constexpr int kConfig = 32850, kAnniversaryReminders = 32851, kCloseAll = 32854, kBandRoom = 32864;
constexpr int kBandRoomChecked = 32865, kMorningGreeting = 32868, kLetter = 32869, kOrderlyExit = 32870;
constexpr int kFarewell = 32871, kFarewellDone = 32872, kAnimationRequest = 32874, kForcedStart = 32875;
constexpr int kFarewellStep2 = 32876, kFarewellStep3 = 32877, kStart = 32878, kFirstErrand = 32879;
constexpr int kViewerWatch = 32880, kLetterDone = 32881;
}  // namespace cmd

class CPemuView : public QWidget, public COSBView, public MessageTarget, public BalloonHost {
    Q_OBJECT
public:
    CPemuView(CMainFrame *frame, std::string command_line);
    ~CPemuView() override;

    void InitialUpdate();
    // The frame's close request: false while she is busy (the frame then
    // refuses); otherwise writes what an end while asleep means and stops
    // music and animation.
    bool MayClose();
    void PrepareClose();
    void FrameStateChanged(bool minimised);

    // Room pictures: at once with a background effect (0 plain, 1-4 darker,
    // 5 black), or faded out and in.
    bool SetBackground(const std::string &picture, int effect);
    void SetBackgroundFaded(const std::string &picture);
    const std::string &BackgroundName() const { return backgroundName_; }

    intptr_t HandleMessage(uint32_t msg, intptr_t wparam, intptr_t lparam) override;
    void Render(const Rect &r, int effect) override;

    // Nothing is under way but waiting for the user.
    bool IsIdle() const;
    // Runs the minute check now (the automation's clock steps).
    void MinuteCheckNow();
    // Every balloon closes with 2 and no new one opens: the program ends.
    void DismissEverything();

    CCharacter &Character() { return *character_; }
    CIconBar &IconBar() { return *iconBar_; }
    // Switches the visible PIM window: 0 none, 1 calendar, 2 address book,
    // 3 to-do list, 4 launcher.
    void ShowPimWindow(int kind);
    int VisiblePimWindow() const { return visiblePim_; }
    CStoryFlags &Flags() { return *flags_; }
    CLineTable &Lines() { return *lines_; }

    // Time: the day number (and date) and the minute of the day.
    int GetToday(int *year = nullptr, int *month = nullptr, int *day = nullptr, int *hour = nullptr,
                 int *minute = nullptr);
    int GetNowMinutes(int *hour = nullptr, int *minute = nullptr);
    long NowAbsolute();

    bool LeavingActive();
    // She says one line in a balloon of her own.
    int SayLine(const std::string &code, bool detached = false, int hold_seconds = 0);
    int SayLineKeyed(const std::string &code, const std::string &key, bool detached = false, int hold_seconds = 0);

    // BalloonHost
    MessageTarget *HostTarget() override { return this; }
    QWidget *HostWindow() override { return window(); }
    SpokenLine LookUpLine(std::string_view code) override;
    std::optional<SpokenLine> LookUpLineExact(std::string_view code, std::string_view key) override;
    bool Dismissing() const override { return dismissing_; }
    bool EndingReached() override { return LeavingActive(); }
    void AddOpenBalloon(CBalloonDialog *b) override;
    void RemoveOpenBalloon(CBalloonDialog *b) override;
    void SetViewInput(bool enabled) override { inputEnabled_ = enabled; }
    int NowMinutes() override { return GetNowMinutes(); }
    int Bedtime() override;
    bool CharacterBusy() override;
    bool CharacterOnStage() override;
    bool CharacterAsleep() override;
    int Mood() override;
    int Friendship() override;
    bool VoicesEnabled() override;
    bool SpeakCode(const std::string &code) override;
    bool VoiceExists() override;
    bool VoicePlaying() override;
    bool VoiceHeld() override;
    void StopVoice() override;
    void SayOwnLine(const std::string &code, bool detached, int hold_seconds) override {
        SayLine(code, detached, hold_seconds);
    }
    int TodayDayNumber() override { return GetToday(); }

protected:
    void Present(const Rect &r) override;
    void DirtyAdded() override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // start-up and the main loop
    bool Option(const char *option) const;
    void ReadLastBoot();
    void StartTick();
    void StartOfDay();
    void OnTimer(int id);
    void OnCommand(int id);
    intptr_t OnRequest(int code, intptr_t arg);
    void Monitor(const char *status);
    ErrandDay Today();
    NightWindows Night() const;
    bool FirstStartOfDay() const { return lastBootDay_ == 0 || daysAbsent_ != 0; }
    bool Asleep(int t) const;

    // her day
    void MinuteScript();
    void ComingHome();
    void Bedtime(int t);
    void BedtimeAnswers();
    void GoToBed();
    void WakeUp(int t);
    void NightPictures(int t);
    void CallHer();
    void CallWhileAsleep();
    void PimVisit();
    void IdleReaction(int t);
    void ViewerWatch();
    void FirstErrandNotice();
    void StartGreeting();
    void DayGreeting(bool morning);
    void UserOut();
    void UserIn();
    void Appear();
    void Disappear();
    void BandRoom(bool checked);
    int MainMenu();
    void Knock();
    void CloseAllBalloons();
    void Activity();

    CMainFrame *frame_;
    std::string commandLine_;
    CDIB background_;
    std::string backgroundName_;
    CSpriteList sprites_{this};
    std::unique_ptr<CStoryFlags> flags_;
    std::unique_ptr<CCharacter> character_;
    std::unique_ptr<CLineTable> lines_;
    std::unique_ptr<CErrands> errands_;
    std::unique_ptr<CHiddenWords> hiddenWords_;
    std::unique_ptr<CIconBar> iconBar_;
    bool flushPosted_ = false;
    QElapsedTimer tickClock_;

    // start-up state
    bool starting_ = true;
    int busyDepth_ = 0;
    bool albumBusy_ = false;
    int lastMinute_ = -1;
    int idleMark_ = 0;
    bool openingDue_ = false;
    bool openingRan_ = false;  // the opening played in this run (it comes with its own part)
    int lastBoot_[5] = {};
    int lastBootDay_ = 0;
    int daysAbsent_ = 0;
    bool sleepLocked_ = false;
    bool closedAbnormally_ = false;
    bool bootErased_ = false;  // the start-date dialog of "-wait" erased the last start
    int visiblePim_ = -1;
    bool animationRunning_ = false;
    int tickPeriod_ = 50;
    void PaceTicks();

    // her day and night
    int nightCalls_ = 0;
    int lastBackgroundChange_ = 0;
    bool errandCommit_ = true;
    int pimVisitStart_ = -1;

    // balloons
    bool dismissing_ = false;
    bool closeAllMark_ = false;
    bool inputEnabled_ = true;
    std::vector<CBalloonDialog *> openBalloons_;

    // a scene window waiting for a click in the room
    RoomClickWaiter *viewer_ = nullptr;
    int viewerStart_ = 0;
    void ReleaseViewer();
};

// The evening question at bedtime (dialog 292): answers itself with 1
// after 30 seconds and then says that it timed out.
class CEveningQuestion : public CBalloonDialog {
public:
    CEveningQuestion(BalloonHost *view, std::string line_code) : CBalloonDialog(292, view, nullptr, std::move(line_code)) {}
    bool TimedOut() const { return timedOut_; }

protected:
    void OnInit() override { SetTimer(292, 30000); }
    void OnTimer(int id) override {
        if (id != 292) return;
        KillTimer(292);
        timedOut_ = true;
        EndWith(1);
    }

private:
    bool timedOut_ = false;
};

}  // namespace pemi
