/*
 * Keeps a single running copy per user and configuration folder, using a local socket whose name
 * is built from the user id and a hash of ConfigHome. Claim first connects as a client: if another
 * copy answers, it sends that copy a raise request and returns false. Otherwise it removes any
 * stale socket, listens on the name, and calls the stored raise callback for each connection it
 * receives. Impl holds the server and the callback for the lifetime of the SingleInstance.
 */
#include "pemi/instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include "pemi/paths.h"

namespace pemi {

struct SingleInstance::Impl {
    QLocalServer server;
    std::function<void()> raise;
};

SingleInstance::SingleInstance() : impl_(std::make_unique<Impl>()) {}
SingleInstance::~SingleInstance() = default;

std::string SingleInstance::ServerName() {
    QByteArray key = QByteArray::fromStdString(ConfigHome());
    // Only the first 12 hex digits of the SHA-1 are kept, which keeps the name short while still
    // telling configuration folders apart.
    QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(12);
    return "pemi-" + std::to_string(::getuid()) + "-" + hash.toStdString();
}

bool SingleInstance::Claim(std::function<void()> raise) {
    const QString name = QString::fromStdString(ServerName());
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        // A copy already listening answers within 500 ms; the raise line is flushed and written
        // out before disconnecting so that it arrives.
        if (probe.waitForConnected(500)) {
            probe.write("raise\n");
            probe.flush();
            probe.waitForBytesWritten(500);
            probe.disconnectFromServer();
            return false;
        }
    }
    // Nobody answered: a socket file left by a crash is stale.
    QLocalServer::removeServer(name);
    impl_->server.setSocketOptions(QLocalServer::UserAccessOption);
    // If listening fails, the program starts anyway, and Claim reports success as if it held the
    // name.
    if (!impl_->server.listen(name)) return true;  // run without protection
    impl_->raise = std::move(raise);
    QObject::connect(&impl_->server, &QLocalServer::newConnection, [this] {
        while (QLocalSocket *s = impl_->server.nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            // Each incoming connection triggers raise once, without reading what was sent; the
            // socket deletes itself when the peer disconnects.
            if (impl_->raise) impl_->raise();
        }
    });
    return true;
}

}  // namespace pemi
