// The opening: the first start of a user.  A sound logo, the maker's logo
// with its jingle, her question for the user's family name, the story of
// how they met (TEXT_OPENING, the name written into it), her questions of
// the profile, a short epilogue (TEXT_OPENING_2), then the ordinary start
// with her whole story from the beginning.  Its steps run on the start
// timer (310) while the start-up's running mark is set.
#pragma once

#include <memory>
#include <string>

namespace pemi {

class CLife;
class CController;
class CProfile;
class CScenePlayer;
class BalloonHost;

class COpening {
public:
    COpening(CController &controller, BalloonHost &host, CProfile &profile);
    ~COpening();

    bool Running() const;
    int StepNumber() const { return step_; }
    // The window closes meanwhile: the opening ends where it is (it comes
    // back at the next start, as long as no given name was stored).
    void Abandon();

    // One step (an expiry of timer 310): runs it and arms the timer for the
    // next one.
    void Step();

private:
    void Next(int step, int delay_ms);
    void AskFamilyName();
    void Finish();

    CController &controller_;
    CLife &life_;
    BalloonHost &host_;
    CProfile &profile_;
    std::unique_ptr<CScenePlayer> player_;
    int step_ = 0;
    std::string userName_;
    bool abandoned_ = false;
};

}  // namespace pemi
