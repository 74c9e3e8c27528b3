#include "platform/instance/singleinstance.h"

#include "platform/settings/settings.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QVariant>

#include <optional>

namespace pelapad::platform {

namespace {

// A hand-off is a command line: anything larger is not one of ours.
constexpr quint32 kMaxMessageBytes = 1u << 20;
constexpr char kAnswer = '\1';

QByteArray frame(const QString &text)
{
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << text;
    }
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << quint32(payload.size());
    message += payload;
    return message;
}

// The whole message once it has arrived; nullopt while incomplete. *bad on a malformed one.
std::optional<QString> unframe(const QByteArray &buffer, bool *bad)
{
    *bad = false;
    if (buffer.size() < 4)
        return std::nullopt;
    quint32 size = 0;
    QDataStream header(buffer);
    header >> size;
    if (size > kMaxMessageBytes) {
        *bad = true;
        return std::nullopt;
    }
    if (quint32(buffer.size()) < 4 + size)
        return std::nullopt;
    QDataStream in(buffer.mid(4, size));
    QString text;
    in >> text;
    if (in.status() != QDataStream::Ok) {
        *bad = true;
        return std::nullopt;
    }
    return text;
}

QString freshId()
{
    // The process id keeps ids distinct between running programs; the count keeps them
    // distinct between servers of one process.
    static int made = 0;
    const qint64 pid = QCoreApplication::instance() ? QCoreApplication::applicationPid() : 1;
    return QString::number(pid * 100 + (made++ % 100));
}

} // namespace

QString instanceServerName(const QString &id)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/pelapad-instance-") + id;
}

InstanceServer::InstanceServer(QObject *parent)
    : QObject(parent)
{ }

InstanceServer::~InstanceServer() = default;

bool InstanceServer::start()
{
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_id = freshId();
    const QString name = instanceServerName(m_id);
    // A socket left by a crashed run with the same id would block the name.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name)) {
        m_id.clear();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::accept);
    return writeSetting(keys::InstanceHWnd, m_id);
}

void InstanceServer::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // A later start that went on its way may have sent all of its command line first.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            readFrom(socket);
            socket->deleteLater();
        });
        readFrom(socket);
    }
}

void InstanceServer::readFrom(QLocalSocket *socket)
{
    if (socket->property("answered").toBool())
        return;
    const QByteArray buffer = socket->property("pending").toByteArray() + socket->readAll();
    bool bad = false;
    const std::optional<QString> text = unframe(buffer, &bad);
    if (!text && !bad) {
        socket->setProperty("pending", buffer);
        return;
    }
    socket->setProperty("answered", true);
    socket->setProperty("pending", QVariant());
    if (bad) {
        socket->abort();
        return;
    }
    // Answered at once: the later start ends now, however long handling the command line takes.
    socket->write(&kAnswer, 1);
    socket->disconnectFromServer();
    QMetaObject::invokeMethod(
        this, [this, line = *text] { Q_EMIT InstanceMessage(line); }, Qt::QueuedConnection);
}

HandOff handOffToRunningInstance(const QString &commandLine, int waitMs)
{
    bool ok = false;
    const qint64 id = readSetting(keys::InstanceHWnd).trimmed().toLongLong(&ok);
    if (!ok || id == 0)
        return HandOff::NoInstance;
    const QDeadlineTimer deadline(waitMs);
    const auto left = [&deadline] { return int(deadline.remainingTime()); };
    QLocalSocket socket;
    socket.connectToServer(instanceServerName(QString::number(id)));
    if (!socket.waitForConnected(left()))
        return socket.error() == QLocalSocket::SocketTimeoutError ? HandOff::Busy
                                                                  : HandOff::NoInstance;
    socket.write(frame(commandLine));
    const auto waiting = [&socket, &deadline] {
        return socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired();
    };
    while (socket.bytesToWrite() > 0 && waiting())
        socket.waitForBytesWritten(left());
    while (socket.bytesToWrite() == 0 && socket.bytesAvailable() < 1 && waiting())
        socket.waitForReadyRead(left());
    char answer = 0;
    if (socket.read(&answer, 1) == 1 && answer == kAnswer)
        return HandOff::Delivered;
    // Closed without an answer: the instance is going away, and this start takes its place.
    return socket.state() == QLocalSocket::ConnectedState ? HandOff::Busy : HandOff::NoInstance;
}

} // namespace pelapad::platform
