// The stage as the user sees it: her lines and questions as balloon dialogs
// over the room, the list of balloons open now, closing them all.  It is
// also what every balloon asks of the program (BalloonHost).
#pragma once

#include <vector>

#include "conversations/balloon_dialog.h"
#include "life/stage.h"
#include "pemi/messages.h"
#include "pemi/notifications.h"

class QWidget;

namespace pemi {

class CLife;

class CBalloonStage : public Stage, public BalloonHost, public MessageTarget {
public:
    // `room_view` is the window balloons stand over; `life` is attached once
    // the controller exists.
    explicit CBalloonStage(QWidget *room_view);
    void Attach(CLife *life, MessageTarget *controller) {
        life_ = life;
        controller_ = controller;
    }

    // Stage
    int Say(const std::string &code, int hold_seconds = 0, bool detached = false) override;
    int SayKeyed(const std::string &code, const std::string &key) override;
    AskResult Ask(int dialog, const AskRequest &request) override;
    void CancelAllBalloons() override;
    int PopupMenu(int menu, Point at) override;
    bool AnyBalloonOpen() const override;
    void CloseWindow() override;
    Point Pointer() const override;
    void *PimHostWindow() const override;

    // Every balloon closes with 2 and no new one opens: the program ends.
    void DismissEverything();
    // No balloon is busy by itself (speaking, or about to close on its own).
    bool BalloonsIdle() const;
    bool ViewInputEnabled() const { return inputEnabled_; }

    // BalloonHost
    MessageTarget *HostTarget() override { return controller_; }
    QWidget *HostWindow() override;
    SpokenLine LookUpLine(std::string_view code) override;
    std::optional<SpokenLine> LookUpLineExact(std::string_view code, std::string_view key) override;
    bool Dismissing() const override { return dismissing_; }
    bool EndingReached() override;
    void AddOpenBalloon(CBalloonDialog *b) override;
    void RemoveOpenBalloon(CBalloonDialog *b) override;
    void SetViewInput(bool enabled) override { inputEnabled_ = enabled; }
    int NowMinutes() override;
    int Bedtime() override;
    bool CharacterBusy() override { return false; }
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
        Say(code, hold_seconds, detached);
    }
    int TodayDayNumber() override;

    intptr_t HandleMessage(uint32_t msg, intptr_t wparam, intptr_t lparam) override;

private:
    // A reminder while her window is not seen: the desktop shows it too (the
    // handle of the notification, 0 when none was sent).
    int TellDesktop(const std::string &big5);

    QWidget *roomView_;
    CLife *life_ = nullptr;
    MessageTarget *controller_ = nullptr;
    bool dismissing_ = false;
    bool inputEnabled_ = true;
    std::vector<CBalloonDialog *> openBalloons_;
    DesktopNotifier notifier_;
};

}  // namespace pemi
