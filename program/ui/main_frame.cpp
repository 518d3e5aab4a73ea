/*
 * Builds the main window and everything that lives in it. The constructor makes the registry
 * store, the banks, the music player and the Services bundle from the install folder stored in the
 * settings. Create then builds the view, room, stage, controller, secretary talks, extras and tray
 * on top of them, but only if the picture bank opens. closeEvent decides each close from endAsked_
 * (set by EndAsAsked), a running opening, the controller's MayClose and the tray's close-to-tray
 * choice. HideToTray and ShowFromTray switch Qt's quit-on-last-window-closed, so a window put away
 * in the tray does not end the program.
 */
#include "ui/main_frame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSystemTrayIcon>

#include <cstdio>

#include "character/settings.h"
#include "extras/extras.h"
#include "conversations/secretary_talks.h"
#include "life/controller.h"
#include "life/services.h"
#include "pemi/clock.h"
#include "pemi/messages.h"
#include "pemi/random.h"
#include "pemi/registry.h"
#include "pemi/timebase.h"
#include "pemi/transcript.h"
#include "presentation/image_bank.h"
#include "presentation/room.h"
#include "sound/music_player.h"
#include "sound/voice.h"
#include "sound/voice_bank.h"
#include "ui/balloon_stage.h"
#include "ui/pemu_view.h"
#include "ui/tray.h"

namespace pemi {

CMainFrame::CMainFrame(const std::string &command_line)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      commandLine_(command_line) {
    // The program-wide services, owned here until the frame goes.
    registry_ = std::make_unique<CRegistryStore>();
    const std::string install = registry_->Read(settings::kInitial, settings::kCdrom);
    imageBank_ = std::make_unique<CImageBank>(install);
    voiceBank_ = std::make_unique<CVoiceBank>(install);
    music_ = std::make_unique<CMusicPlayer>(install);
    services_ = std::unique_ptr<Services>(
        new Services{*registry_, imageBank_.get(), voiceBank_.get(), *music_, ProgramClock(), ProgramRandom()});
    setWindowTitle(QStringLiteral("蓓米"));
    setFixedSize(640, 480);
    PlaceFromSettings();
}

CMainFrame::~CMainFrame() {
    // Her life first (it closes the PIM library and saves her condition),
    // then what it used.
    tray_.reset();
    extras_.reset();
    controller_.reset();
    stage_.reset();
    room_.reset();
    // view_ is a child widget held by a raw pointer. Deleting it here ends it right after the
    // room, stage and controller it was attached to, instead of in the QWidget base destructor,
    // which runs only after every member is gone.
    delete view_;
    view_ = nullptr;
    DiscardCurrentVoice();
    music_.reset();
    voiceBank_.reset();
}

std::string MissingBanksMessage(const std::vector<MissingBank> &missing) {
    // With an empty list only the two fixed sentences remain. Otherwise each bank gets a block
    // that names it and lists its searched paths, each indented by four spaces.
    std::string text = "找不到蓓米的圖片庫，沒辦法讓她出現在房間裡。\n";
    for (const MissingBank &bank : missing) {
        text += "\n缺少：" + bank.name + "\n找過的地方：\n";
        for (const std::string &path : bank.searched) text += "    " + path + "\n";
    }
    text += "\n請重新安裝蓓米，或把圖片庫放回程式所在的資料夾。";
    return text;
}

void ReportMissingBanks(const std::vector<MissingBank> &missing, bool show_window) {
    for (const MissingBank &bank : missing) {
        std::string where;
        // The comma goes only between paths: {"a", "b"} gives "a, b", and a bank with no searched
        // paths ends its line after "looked in ".
        for (const std::string &path : bank.searched) where += (where.empty() ? "" : ", ") + path;
        const std::string line = "her picture bank " + bank.name + " was not found; looked in " + where;
        std::fprintf(stderr, "Pemi: %s\n", line.c_str());
        Transcript("error", line);
    }
    if (show_window) QMessageBox::critical(nullptr, QStringLiteral("蓓米"), QString::fromStdString(MissingBanksMessage(missing)));
}

bool CMainFrame::Create() {
    // A false return leaves view_, room_, stage_, controller_, extras_ and tray_ unset, so after
    // it only the constructor's services, ImageBank() among them, may be used.
    if (!imageBank_->Open()) return false;
    view_ = new CPemuView(this);
    view_->setGeometry(0, 0, 640, 480);
    setFocusProxy(view_);
    room_ = std::make_unique<CRoom>(imageBank_.get());
    stage_ = std::make_unique<CBalloonStage>(view_);
    controller_ = std::make_unique<CController>(*services_, *stage_, *room_, commandLine_);
    // The controller takes the stage by reference when it is built, and only then does the stage
    // learn the controller and its life, so these two lines cannot swap.
    stage_->Attach(&controller_->Life(), controller_.get());
    secretary_ = std::make_unique<CSecretaryTalks>(controller_->Life(), controller_->Secretary(), *stage_);
    view_->Attach(room_.get(), controller_.get(), stage_.get());
    // testerClock_ is read here, which is why SetTesterClock has to come before Create.
    extras_ = std::make_unique<CExtras>(*controller_, *stage_, commandLine_, testerClock_);
    controller_->InitialUpdate();
    tray_ = std::make_unique<CTray>(*this, QSystemTrayIcon::isSystemTrayAvailable());
    extras_->StartUpDone();
    started_ = true;
    return true;
}

QPoint WindowPosition(const std::string &stored, int screen_width, int screen_height) {
    // Worked on a 1024 x 768 screen: "300,200" gives (300, 200); "2000,200" gives (10, 200); "50"
    // gives (50, 30); text that sscanf cannot read gives (10, 30). Only the right and bottom edges
    // are compared.
    int x = 10, y = 30, px = 0, py = 0;
    const int n = std::sscanf(stored.c_str(), "%d,%d", &px, &py);
    if (n >= 1 && px < screen_width) x = px;
    if (n == 2 && py < screen_height) y = py;
    return {x, y};
}

void CMainFrame::PlaceFromSettings() {
    const std::string pos = registry_->Read(settings::kWindow, settings::kPosition, settings::kPositionDefault);
    QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
    move(WindowPosition(pos, screen.width(), screen.height()));
}

void CMainFrame::SavePosition() {
    // What is stored is therefore the last position of a normal window.
    if (isMinimized() || isMaximized()) return;
    QPoint p = pos();
    registry_->WriteString(settings::kWindow, settings::kPosition, std::to_string(p.x()) + "," + std::to_string(p.y()));
}

void CMainFrame::RaiseFromAnotherStart() {
    Transcript("raised", "another start asked for this window");
    ShowFromTray();
}

bool CMainFrame::HideToTray() {
    if (!isVisible()) return true;
    if (controller_ && !controller_->MayClose()) {
        Transcript("note", "she is busy: her window stays");
        return false;
    }
    SavePosition();
    // Her balloons may close while she is away: that must not end the program.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    hide();
    Transcript("window", "hidden in the tray");
    if (controller_) controller_->FrameStateChanged(true);
    return true;
}

void CMainFrame::ShowFromTray() {
    QGuiApplication::setQuitOnLastWindowClosed(true);
    const bool wasHidden = !isVisible();
    showNormal();
    raise();
    activateWindow();
    // A window that was already visible is only raised and activated, so a second start reports no
    // state change to the controller.
    if (!wasHidden) return;
    Transcript("window", "shown");
    if (controller_) controller_->FrameStateChanged(false);
}

void CMainFrame::EndAsAsked(const std::string &by) {
    Transcript("note", "asked to end by " + by);
    // endAsked_ makes closeEvent skip the busy check and the tray, and store the close as
    // kCloseExit.
    endAsked_ = true;
    SetShuttingDown(true);  // every wait returns
    if (stage_) stage_->DismissEverything();
    // Once the handlers that were running have returned.
    PostCall([this] { close(); });
}

void CMainFrame::closeEvent(QCloseEvent *e) {
    // Worked cases. A spontaneous close-box click, with close-to-tray on and her idle, is ignored
    // and hides the window. Any close after EndAsAsked is accepted. A close during the opening is
    // accepted even with the tray. A close while MayClose is false, outside the opening and
    // without endAsked_, is ignored.
    const bool opening = !endAsked_ && extras_ && extras_->OpeningRuns();
    if (opening) {
        // A close ends the opening where it is (its scene as by Escape) and
        // the program, also for a user who closes into the tray; the opening
        // comes back at the next start, as long as no given name was stored.
        Transcript("note", "closed during the opening");
        extras_->AbandonOpening();
        SetShuttingDown(true);
        stage_->DismissEverything();
    } else if (!endAsked_ && controller_ && !controller_->MayClose()) {
        e->ignore();
        return;
    }
    // spontaneous() holds only for a close that comes from the window system, so close() called
    // from code, as the automation's finish does, is never turned into hiding.
    if (!opening && !endAsked_ && tray_ && tray_->ClosesToTray() && e->spontaneous()) {
        e->ignore();
        HideToTray();
        return;
    }
    if (controller_) controller_->PrepareClose();
    if (endAsked_) registry_->WriteString(settings::kLast, settings::kClose, settings::kCloseExit);
    SavePosition();
    e->accept();
    // Closed while put away in the tray: no window is left to close last.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    if (!isVisible()) QCoreApplication::quit();
}

void CMainFrame::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && controller_) controller_->FrameStateChanged(isMinimized());
}

}  // namespace pemi
