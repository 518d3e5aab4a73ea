/*
 * Creates the extras around the controller's life: the monitor only when the command line asks for
 * it, then the profile, the opening and the album.
 */
#include "extras/extras.h"

#include "extras/album.h"
#include "extras/monitor.h"
#include "extras/opening.h"
#include "extras/profile.h"
#include "life/controller.h"
#include "ui/balloon_stage.h"

namespace pemi {

CExtras::CExtras(CController &controller, CBalloonStage &stage, const std::string &command_line, bool tester_clock) {
    CLife &life = controller.Life();
    if (MonitorWanted(command_line)) {
        // tester_clock is inverted here: the monitor follows real minutes only when automation is
        // not moving the clock.
        monitor_ = std::make_unique<CMonitorWnd>(life, !tester_clock);
        monitor_->ApplyStartOptions(command_line);
    }
    profile_ = std::make_unique<CProfile>(life, stage);
    // The opening is given the profile, so profile_ is declared before opening_ and is destroyed
    // after it.
    opening_ = std::make_unique<COpening>(controller, stage, *profile_);
    album_ = std::make_unique<CAlbum>(life, stage);
}

CExtras::~CExtras() = default;

void CExtras::StartUpDone() {
    if (monitor_) monitor_->Present();
}

bool CExtras::OpeningRuns() const { return opening_->Running(); }

void CExtras::AbandonOpening() { opening_->Abandon(); }

}  // namespace pemi
