// Her icon in the desktop's tray: a tooltip with her state (平常, 外出中,
// 睡覺中) and her next reminder, a click that shows or hides her window, and
// a menu — her window, the four PIM windows, voices, music, closing to the
// tray, quitting the orderly way.  Where the desktop has no tray there is no
// icon and the close box closes as always; the menu still exists for the
// tester automation (`tray ITEM`).
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace pemi {

class CMainFrame;

class CTray : public QObject {
    Q_OBJECT
public:
    // The icon only where `tray_available` (the desktop has a tray).
    CTray(CMainFrame &frame, bool tray_available);
    ~CTray() override;

    // The close box hides her in the tray: the setting is on and there is
    // an icon to bring her back with.
    bool ClosesToTray() const;

    // Runs a menu item by its automation name: show, hide, toggle (a click on
    // the icon), calendar, address, todo, launcher, voices, music,
    // close-to-tray, quit.  False for an unknown name.
    bool Choose(const std::string &item);
    // Her state or her reminders may have changed: the tooltip follows.
    void Refresh();

private:
    bool CloseToTraySet() const;
    void ShowPim(int command);
    void SetVoices(bool on);
    void SetMusic(bool on);
    void SyncItems();

    CMainFrame &frame_;
    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon *icon_ = nullptr;
    QAction *showHide_ = nullptr, *voices_ = nullptr, *music_ = nullptr, *closeToTray_ = nullptr;
    QString toolTip_;
};

}  // namespace pemi
