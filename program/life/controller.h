// The controller: the one target of her commands, requests and timers.  It
// owns her life and its subsystems and runs the main loop — the 50 ms tick
// that animates her and, once a minute, posts the minute script.  The UI
// builds it with the services, the stage (balloons) and the room, registers
// its own subsystems with the dispatcher and forwards input.
#pragma once

#include <memory>
#include <string>

#include "life/life.h"
#include "pemi/messages.h"

namespace pemi {

class CStartup;
class CNight;
class CDay;
class CGreetings;
class CReminders;
class CPimWindows;
class CPimDispatch;
class CRoomInput;

class CController : public MessageTarget {
public:
    CController(Services &services, Stage &stage, CRoom &room, std::string command_line);
    ~CController() override;

    CLife &Life() { return *life_; }
    Dispatcher &Dispatch() { return life_->dispatcher; }
    CRoomInput &Input() { return *input_; }
    CNight &Night() { return *night_; }
    CDay &Day() { return *day_; }
    CGreetings &Greetings() { return *greetings_; }
    CReminders &Reminders() { return *reminders_; }
    CPimDispatch &Secretary() { return *pimDispatch_; }

    void InitialUpdate();
    bool MayClose() const;
    void PrepareClose();
    void FrameStateChanged(bool minimised);

    // Nothing of her own is under way (no wait, animation, voice, start-up);
    // balloons are the stage's to judge.
    bool IsIdle() const;
    // Runs the tick now (the automation's clock steps).
    void MinuteCheckNow() { Tick(); }

    intptr_t HandleMessage(uint32_t msg, intptr_t wparam, intptr_t lparam) override;

private:
    void RegisterVocabulary();
    void RunCommand(int id);
    void Tick();
    void PaceTicks();
    void ContinueExit();

    std::unique_ptr<CLife> life_;
    std::unique_ptr<CStartup> startup_;
    std::unique_ptr<CNight> night_;
    std::unique_ptr<CDay> day_;
    std::unique_ptr<CReminders> reminders_;
    std::unique_ptr<CGreetings> greetings_;
    std::unique_ptr<CPimWindows> pimWindows_;
    std::unique_ptr<CPimDispatch> pimDispatch_;
    std::unique_ptr<CRoomInput> input_;
    int tickPeriod_ = 50;
};

}  // namespace pemi
