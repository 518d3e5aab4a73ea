/*
 * Builds her tray menu and, where the desktop has a tray, the icon that carries it and her
 * tooltip. Every menu action, and a left click on the icon, runs Choose with an automation name,
 * so a click by the user and a `tray ITEM` from automation take the same path. Refresh re-reads
 * the window, the voice and music switches and the close-to-tray setting into the menu, and
 * rebuilds the tooltip. It runs when the menu opens, when her life reports a new status, and after
 * each known Choose. The menu is owned through a unique_ptr, while the icon has the tray as its Qt
 * parent.
 */
#include "ui/tray.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "character/settings.h"
#include "life/controller.h"
#include "life/her_status.h"
#include "life/protocol.h"
#include "pemi/qt_bridge.h"
#include "pemi/registry.h"
#include "pemi/resources.h"
#include "pemi/transcript.h"
#include "sound/music_player.h"
#include "sound/voice.h"
#include "sound/voice_bank.h"
#include "ui/autostart.h"
#include "ui/main_frame.h"

namespace pemi {
namespace {

// Her icon: the desktop's theme has it once she is installed; from the
// build folder, the copies in the program's resources.
QIcon HerIcon() {
    // Each size is added only when its resource exists and decodes as PNG, so sizes that are
    // missing are skipped, and the theme icon is preferred with these pixmaps as the fallback.
    QIcon own;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        const ResourceBytes png = ProgramResources().Find("PNG", "ICON_" + std::to_string(size));
        QPixmap pixmap;
        if (png && pixmap.loadFromData(png.data, static_cast<uint>(png.size), "PNG")) own.addPixmap(pixmap);
    }
    return QIcon::fromTheme(QString::fromLatin1(DesktopId()), own);
}

// A reminder on today's date shows 今天, any other day shows month/day (for example 3/7), and the
// time is zero-padded, so 9:05 reads 09:05.
QString ReminderText(const Reminder &r, const LocalTime &now) {
    const QString day = (r.year == now.year && r.month == now.month && r.day == now.day)
                            ? QStringLiteral("今天")
                            : QStringLiteral("%1/%2").arg(r.month).arg(r.day);
    return QStringLiteral("下一個提醒：%1 %2:%3 %4")
        .arg(day)
        .arg(r.hour, 2, 10, QLatin1Char('0'))
        .arg(r.minute, 2, 10, QLatin1Char('0'))
        .arg(ToQString(r.text));
}

}  // namespace

// `name` is kept as a pointer inside each connection, so the automation names given below must
// outlive the menu.
CTray::CTray(CMainFrame &frame, bool tray_available) : frame_(frame), menu_(std::make_unique<QMenu>()) {
    auto item = [this](const QString &text, const char *name) {
        QAction *a = menu_->addAction(text);
        connect(a, &QAction::triggered, this, [this, name] { Choose(name); });
        return a;
    };
    auto toggle = [this](const QString &text, const char *name) {
        QAction *a = menu_->addAction(text);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, name] { Choose(name); });
        return a;
    };
    showHide_ = item(QStringLiteral("隱藏蓓米"), "toggle");
    menu_->addSeparator();
    item(QStringLiteral("行程表"), "calendar");
    item(QStringLiteral("通訊錄"), "address");
    item(QStringLiteral("待辦事項"), "todo");
    item(QStringLiteral("登錄器"), "launcher");
    menu_->addSeparator();
    voices_ = toggle(QStringLiteral("語音"), "voices");
    music_ = toggle(QStringLiteral("音樂"), "music");
    closeToTray_ = toggle(QStringLiteral("關閉視窗時收進系統匣"), "close-to-tray");
    menu_->addSeparator();
    item(QStringLiteral("結束"), "quit");
    // Refreshing just before the menu opens makes the Show/Hide label and the check marks match
    // changes made elsewhere, for instance the window being hidden by its close box.
    connect(menu_.get(), &QMenu::aboutToShow, this, [this] { Refresh(); });

    // Without a tray, icon_ stays null, which keeps ClosesToTray false and lets Refresh skip
    // setting a tooltip.
    if (tray_available) {
        icon_ = new QSystemTrayIcon(HerIcon(), this);
        icon_->setContextMenu(menu_.get());
        connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
            // Only a plain click toggles the window, while the context menu is opened by Qt
            // itself.
            if (why == QSystemTrayIcon::Trigger) Choose("toggle");
        });
        icon_->show();
    }
    Transcript("tray", icon_ ? "icon shown" : "no tray on this desktop");
    // Her life calls this on every status report; the destructor clears it again.
    frame_.Controller().Life().statusReported = [this] { Refresh(); };
    Refresh();
}

// Clearing the callback stops her life from calling Refresh on a tray that no longer exists.
CTray::~CTray() { frame_.Controller().Life().statusReported = nullptr; }

bool CTray::CloseToTraySet() const {
    // Only a stored 1 counts as on; a missing value reads as 0.
    return frame_.Registry().ReadInt(settings::kWindow, settings::kCloseToTray, 0) == 1;
}

bool CTray::ClosesToTray() const { return icon_ && CloseToTraySet(); }

void CTray::Refresh() {
    SyncItems();
    // SyncItems has already run because the menu exists even without an icon, but the tooltip text
    // is built only when the icon or the transcript would use it.
    if (!icon_ && !TranscriptActive()) return;  // nobody to read the tooltip
    CLife &life = frame_.Controller().Life();
    QString tip = QStringLiteral("蓓米：") + QString::fromUtf8(StateWord(life.Status()));
    if (const std::optional<Reminder> next = NextReminder(life)) tip += QLatin1Char('\n') + ReminderText(*next, life.Now());
    // Comparing with the last tip means the transcript logs only changes, written on one line with
    // the breaks turned into " | ".
    if (tip != toolTip_) {
        toolTip_ = tip;
        if (icon_) icon_->setToolTip(tip);
        Transcript("tray", QString(tip).replace(QLatin1Char('\n'), QStringLiteral(" | ")).toStdString());
    }
}

void CTray::SyncItems() {
    const Services &svc = frame_.Controller().Life().svc;
    showHide_->setText(frame_.isVisible() ? QStringLiteral("隱藏蓓米") : QStringLiteral("顯示蓓米"));
    // With no voice bank at all, the item shows as unchecked.
    voices_->setChecked(svc.voices && svc.voices->Enabled());
    music_->setChecked(svc.music.Enabled());
    closeToTray_->setChecked(CloseToTraySet());
}

// Each toggle reads its current state and writes the opposite, so calling it twice restores the
// original state.
bool CTray::Choose(const std::string &item) {
    const Services &svc = frame_.Controller().Life().svc;
    if (item == "show") frame_.ShowFromTray();
    else if (item == "hide") frame_.HideToTray();
    else if (item == "toggle") frame_.isVisible() ? (void)frame_.HideToTray() : frame_.ShowFromTray();
    else if (item == "calendar") ShowPim(ToInt(Command::CalendarIcon));
    else if (item == "address") ShowPim(ToInt(Command::AddressIcon));
    else if (item == "todo") ShowPim(ToInt(Command::ToDoIcon));
    else if (item == "launcher") ShowPim(ToInt(Command::LauncherIcon));
    else if (item == "voices") SetVoices(!(svc.voices && svc.voices->Enabled()));
    else if (item == "music") SetMusic(!svc.music.Enabled());
    else if (item == "close-to-tray")
        frame_.Registry().WriteString(settings::kWindow, settings::kCloseToTray, CloseToTraySet() ? "0" : "1");
    else if (item == "quit") {
        // The orderly end, as at logout: every balloon closes, nothing is asked.
        frame_.ShowFromTray();
        frame_.EndAsAsked("the tray menu");
        // Returns before the Refresh below, because the frame is ending.
        return true;
    } else
        return false;
    Refresh();
    return true;
}

void CTray::ShowPim(int command) {
    // The window is shown first so the PIM window opened by the posted command has her window
    // behind it.
    frame_.ShowFromTray();
    frame_.Controller().PostCommand(command);
}

void CTray::SetVoices(bool on) {
    CVoiceBank *voices = frame_.Controller().Life().svc.voices;
    // The current voice is dropped before the bank is disabled, not after.
    if (!on) DiscardCurrentVoice();  // its bank is about to be let go
    if (voices) voices->SetEnabled(on);
    // Stored as the string "1" or "0", whether or not a voice bank exists.
    frame_.Registry().WriteString(settings::kInitial, settings::kWave, on ? "1" : "0");
}

void CTray::SetMusic(bool on) {
    CMusicPlayer &music = frame_.Controller().Life().svc.music;
    music.SetEnabled(on);
    frame_.Registry().WriteString(settings::kInitial, settings::kBgm, on ? "1" : "0");
    // The tune of the hour starts at once, unless her window is put away.
    if (!on) frame_.Controller().PostCommand(ToInt(Command::MidiStop));
    else if (frame_.isVisible() && !frame_.isMinimized()) frame_.Controller().PostCommand(ToInt(Command::MidiStart));
}

}  // namespace pemi
