// A stand-in for the desktop's notification server on a private session
// bus: it takes the name org.freedesktop.Notifications, answers Notify with
// ids counting from 1, and writes every call it gets into a log, one line
// each:  "Notify ID | app | icon | summary | body | actions" (line breaks of
// the body as "\n") and "CloseNotification ID".  "ready" once the name is
// taken.  Usage: pemi_notify_stub LOG
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTextStream>
#include <QVariantMap>

class Server : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit Server(QFile *log) : log_(log) {}
    void Write(const QString &line) {
        QTextStream(log_) << line << "\n";
        log_->flush();
    }

public slots:
    uint Notify(const QString &app, uint, const QString &icon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &, int) {
        QString oneLine = body;
        oneLine.replace("\n", "\\n");
        Write(QString("Notify %1 | %2 | %3 | %4 | %5 | %6")
                  .arg(++last_)
                  .arg(app, icon, summary, oneLine, actions.join(",")));
        return last_;
    }
    void CloseNotification(uint id) { Write(QString("CloseNotification %1").arg(id)); }
    QStringList GetCapabilities() { return {"actions", "body"}; }
    QString GetServerInformation(QString &vendor, QString &version, QString &protocolVersion) {
        vendor = "Pemi tests";
        version = "1";
        protocolVersion = "1.2";
        return "notify_stub";
    }

private:
    QFile *log_;
    uint last_ = 0;
};

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    QFile log(argv[1]);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return 2;
    Server server(&log);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots) ||
        !bus.registerService("org.freedesktop.Notifications"))
        return 1;
    server.Write("ready");
    return app.exec();
}

#include "notify_stub.moc"
