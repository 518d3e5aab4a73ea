/*
 * Shows desktop notifications through the freedesktop Notifications service on the session bus.
 * Notify returns a handle of its own at once while the Notify call runs asynchronously; when the
 * reply arrives, the server's id is stored in that handle's Sent entry. A Close that comes before
 * the reply only marks the entry, and the reply handler then completes the close. The server's
 * ActionInvoked and NotificationClosed signals are matched to entries by server id: they run the
 * activation callback or drop the entry. Each step is written to the transcript.
 */
#include "pemi/notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <map>

#include "pemi/transcript.h"

namespace pemi {
namespace {

const char *const kService = "org.freedesktop.Notifications";
const char *const kPath = "/org/freedesktop/Notifications";
const char *const kInterface = "org.freedesktop.Notifications";
constexpr int kReplyTimeoutMs = 1000;

}  // namespace

class DesktopNotifier::Impl : public QObject {
    Q_OBJECT
public:
    struct Sent {
        uint serverId = 0;         // 0 until the server has answered
        bool closeWanted = false;  // closed before the server answered
        std::function<void()> activated;
    };

    // Subscribes to the server's two signals once per Impl, on the first send made while the
    // session bus is connected; later calls just return true.
    bool Connected() {
        if (!listening_) {
            QDBusConnection bus = QDBusConnection::sessionBus();
            if (!bus.isConnected()) return false;
            bus.connect(kService, kPath, kInterface, "ActionInvoked", this, SLOT(ActionInvoked(uint, QString)));
            bus.connect(kService, kPath, kInterface, "NotificationClosed", this, SLOT(Closed(uint, uint)));
            listening_ = true;
        }
        return true;
    }

    int Send(const std::string &summary, const std::string &body, const std::string &icon,
             std::function<void()> activated) {
        if (!Connected()) {
            Transcript("notify-skipped", "no session bus");
            // 0 means nothing was sent, because real handles start at 1.
            return 0;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
        // Notify arguments in order: application name, replaces-id 0 for a new notification, icon,
        // summary, body, actions as key/label pairs with "default" for a click, no hints, and
        // expire timeout -1 for the server's default.
        call << QStringLiteral("Pemi") << uint(0) << QString::fromStdString(icon) << QString::fromUtf8(summary.c_str())
             << QString::fromUtf8(body.c_str()) << QStringList{QStringLiteral("default"), QStringLiteral("Open")}
             << QVariantMap{} << int(-1);
        const int handle = ++lastHandle_;
        // The entry exists before the reply arrives, so a Close made in the meantime can mark it.
        sent_[handle].activated = std::move(activated);
        auto *watcher = new QDBusPendingCallWatcher(
            QDBusConnection::sessionBus().asyncCall(call, kReplyTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, handle](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            QDBusPendingReply<uint> reply = *w;
            auto it = sent_.find(handle);
            if (it == sent_.end()) return;
            if (reply.isError()) {
                Transcript("notify-skipped", reply.error().name().toStdString());
                sent_.erase(it);
                return;
            }
            it->second.serverId = reply.value();
            // A Close asked for while the call was pending is carried out now that the server id
            // is known.
            if (it->second.closeWanted) Close(handle);
        });
        std::string shown = summary + " | " + body;
        // Newlines are written as backslash-n so each notification takes one transcript line; the
        // search resumes after the two characters just inserted.
        for (size_t at = shown.find('\n'); at != std::string::npos; at = shown.find('\n', at + 2))
            shown.replace(at, 1, "\\n");
        Transcript("notify", shown);
        return handle;
    }

    void Close(int handle) {
        auto it = sent_.find(handle);
        if (it == sent_.end()) return;
        // The server cannot be told yet; the reply handler closes the entry once the id arrives,
        // or drops it on an error.
        if (!it->second.serverId) {
            it->second.closeWanted = true;
            return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "CloseNotification");
        call << it->second.serverId;
        // The reply is not awaited, and the entry is erased at once, so a later NotificationClosed
        // for this id finds nothing.
        QDBusConnection::sessionBus().asyncCall(call, kReplyTimeoutMs);
        Transcript("notify-closed", std::to_string(handle));
        sent_.erase(it);
    }

private slots:
    void ActionInvoked(uint id, const QString &) {
        // Every action key runs the same callback, and the entry is kept afterwards.
        for (auto &[handle, s] : sent_) {
            if (s.serverId != id) continue;
            Transcript("notify-activated", std::to_string(handle));
            if (s.activated) s.activated();
            return;
        }
    }
    void Closed(uint id, uint) {
        // The entry is removed whatever the close reason, so its handle no longer closes or
        // activates anything.
        std::erase_if(sent_, [id](const auto &entry) { return entry.second.serverId == id; });
    }

private:
    std::map<int, Sent> sent_;
    // Handles count up from 1 for each notifier and are not reused.
    int lastHandle_ = 0;
    bool listening_ = false;
};

DesktopNotifier::DesktopNotifier() : impl_(std::make_unique<Impl>()) {}
DesktopNotifier::~DesktopNotifier() = default;

int DesktopNotifier::Notify(const std::string &summary, const std::string &body, const std::string &icon,
                            std::function<void()> activated) {
    return impl_->Send(summary, body, icon, std::move(activated));
}

void DesktopNotifier::Close(int handle) { impl_->Close(handle); }

}  // namespace pemi

#include "notifications.moc"
