// The opening, the album, the profile and the monitor, as the main frame
// creates them around her life: the monitor (and the start options that
// need it) before start-up reads the clock, the others with it.
#pragma once

#include <memory>
#include <string>

namespace pemi {

class CController;
class CBalloonStage;
class CProfile;
class COpening;
class CAlbum;
class CMonitorWnd;

class CExtras {
public:
    // `tester_clock`: the automation moves the clock (the monitor then does
    // not follow the real minutes).
    CExtras(CController &controller, CBalloonStage &stage, const std::string &command_line, bool tester_clock);
    ~CExtras();

    // After start-up: the monitor shows itself with her state.
    void StartUpDone();
    bool OpeningRuns() const;
    // The window closes during the opening.
    void AbandonOpening();
    CMonitorWnd *Monitor() const { return monitor_.get(); }

private:
    std::unique_ptr<CMonitorWnd> monitor_;
    std::unique_ptr<CProfile> profile_;
    std::unique_ptr<COpening> opening_;
    std::unique_ptr<CAlbum> album_;
};

}  // namespace pemi
