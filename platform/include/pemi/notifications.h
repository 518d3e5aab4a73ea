// Desktop notifications: the freedesktop notification service on the
// session bus.  Everything is asynchronous — nothing waits for the desktop —
// and without a session bus the notification is skipped at once; a server
// that is missing or silent (no answer within a second) skips it too.  The
// transcript notes each notification sent ("notify"), closed
// ("notify-closed") or skipped ("notify-skipped" and the reason).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pemi {

class DesktopNotifier {
public:
    DesktopNotifier();
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier &) = delete;
    DesktopNotifier &operator=(const DesktopNotifier &) = delete;

    // Sends one notification (texts in UTF-8) with the icon named `icon`;
    // `activated` runs when the user picks it (its default action).  The
    // handle names it for Close; 0 when it was skipped.
    int Notify(const std::string &summary, const std::string &body, const std::string &icon,
               std::function<void()> activated);
    // Takes the notification off the desktop (once the server has answered,
    // when it has not yet).
    void Close(int handle);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pemi
