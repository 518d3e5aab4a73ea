#include "ui/main_frame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

#include "character/settings.h"
#include "pemi/big5.h"
#include "pemi/registry.h"
#include "pemi/transcript.h"
#include "presentation/dib.h"
#include "presentation/image_bank.h"
#include "sound/music_player.h"
#include "sound/voice.h"
#include "sound/voice_bank.h"
#include "sound/wave.h"
#include "ui/pemu_view.h"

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
    CDIB::SetBankSet(imageBank_.get());
    CWave::SetVoiceBank(voiceBank_.get());
    setWindowTitle(QStringLiteral("蓓米"));
    setFixedSize(640, 480);
    PlaceFromSettings();
}

CMainFrame::~CMainFrame() {
    delete view_;
    view_ = nullptr;
    DiscardCurrentVoice();
    music_.reset();
    CWave::SetVoiceBank(nullptr);
    voiceBank_.reset();
    CDIB::SetBankSet(nullptr);
}

bool CMainFrame::Create() {
    if (!imageBank_->Open()) return false;
    view_ = new CPemuView(this, commandLine_);
    view_->setGeometry(0, 0, 640, 480);
    view_->InitialUpdate();
    return true;
}

QPoint WindowPosition(const std::string &stored, int screen_width, int screen_height) {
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
    if (isMinimized() || isMaximized()) return;
    QPoint p = pos();
    registry_->WriteString(settings::kWindow, settings::kPosition, std::to_string(p.x()) + "," + std::to_string(p.y()));
}

void CMainFrame::RaiseFromAnotherStart() {
    Transcript("raised", "another start asked for this window");
    showNormal();
    raise();
    activateWindow();
}

void CMainFrame::closeEvent(QCloseEvent *e) {
    if (view_ && !view_->MayClose()) {
        e->ignore();
        return;
    }
    if (view_) view_->PrepareClose();
    SavePosition();
    e->accept();
}

void CMainFrame::changeEvent(QEvent *e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && view_) view_->FrameStateChanged(isMinimized());
}

}  // namespace pemi
