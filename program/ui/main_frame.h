// The main window: a fixed 640 x 480 client area holding the room view, a
// caption with the minimise and close boxes.  It owns the program-wide
// services, the room, the stage and the controller for as long as it exists.
#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "presentation/image_bank.h"

namespace pemi {

class CRegistryStore;
class CVoiceBank;
class CMusicPlayer;
class CPemuView;
class CRoom;
class CBalloonStage;
class CController;
class CSecretaryTalks;
class CTray;
class CExtras;
struct Services;

// Where the window goes from the stored "x,y": each coordinate is taken
// only when it lies on the screen, else it falls back to 10 (x) or 30 (y).
QPoint WindowPosition(const std::string &stored, int screen_width, int screen_height);

// The words of a start refused for missing picture banks (UTF-8): which
// banks, and every path where each was looked for.
std::string MissingBanksMessage(const std::vector<MissingBank> &missing);
// Tells it: standard error and the transcript, one line per bank, and with
// show_window the message window (not under the automation: nobody would
// close it).
void ReportMissingBanks(const std::vector<MissingBank> &missing, bool show_window);

class CMainFrame : public QWidget {
    Q_OBJECT
public:
    explicit CMainFrame(const std::string &command_line);
    ~CMainFrame() override;

    // False when the picture banks could not be opened: the program cannot
    // show her and ends (ReportMissingBanks with ImageBank().Missing()).
    bool Create();
    // Under the automation the tester moves the clock (before Create).
    void SetTesterClock(bool on) { testerClock_ = on; }
    CPemuView *View() const { return view_; }
    // Create has run to its end (her start-up is done).
    bool Started() const { return started_; }
    CController &Controller() { return *controller_; }
    CBalloonStage &Stage() { return *stage_; }
    CExtras &Extras() { return *extras_; }
    CRegistryStore &Registry() { return *registry_; }
    CImageBank &ImageBank() { return *imageBank_; }
    void RaiseFromAnotherStart();
    // The session asks the program to end (a termination signal, or `by` the
    // tray menu): every balloon closes, nothing is asked, and the end is an
    // orderly one.
    void EndAsAsked(const std::string &by = "the session");
    // Her icon in the tray (none where the desktop has no tray).
    CTray &Tray() { return *tray_; }
    // Puts her window away into the tray, as minimising would (her music
    // stops); false, and she stays, while she is busy — the rule of the close
    // box.  ShowFromTray brings it back.
    bool HideToTray();
    void ShowFromTray();

protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void PlaceFromSettings();
    void SavePosition();

    std::string commandLine_;
    bool endAsked_ = false;
    bool testerClock_ = false;
    bool started_ = false;
    std::unique_ptr<CRegistryStore> registry_;
    std::unique_ptr<CImageBank> imageBank_;
    std::unique_ptr<CVoiceBank> voiceBank_;
    std::unique_ptr<CMusicPlayer> music_;
    std::unique_ptr<Services> services_;
    CPemuView *view_ = nullptr;
    std::unique_ptr<CRoom> room_;
    std::unique_ptr<CBalloonStage> stage_;
    std::unique_ptr<CController> controller_;
    // Her secretary conversations (they answer the controller's menus).
    std::unique_ptr<CSecretaryTalks> secretary_;
    std::unique_ptr<CTray> tray_;
    std::unique_ptr<CExtras> extras_;
};

}  // namespace pemi
