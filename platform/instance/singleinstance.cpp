#include "platform/instance/singleinstance.h"

#include "platform/settings/settings.h"

#include <QCoreApplication>
#include <QDataStream>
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

QString handOffText(const QStringList &arguments)
{
    QString text = arguments.join(u' ');
    text.remove(u'"');
    return text;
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
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void InstanceServer::readFrom(QLocalSocket *socket)
{
    QByteArray buffer = socket->property("pending").toByteArray() + socket->readAll();
    bool bad = false;
    const std::optional<QString> text = unframe(buffer, &bad);
    if (bad) {
        socket->abort();
        return;
    }
    if (!text) {
        socket->setProperty("pending", buffer);
        return;
    }
    socket->setProperty("pending", QByteArray());
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    // A handler may run a nested event loop (a message box) during which the caller may go.
    QPointer<QLocalSocket> guard(socket);
    Q_EMIT InstanceMessage(*text);
    if (!guard)
        return;
    guard->write(&kAnswer, 1);
    guard->flush();
    guard->disconnectFromServer();
}

HandOff handOffToRunningInstance(const QString &commandLine)
{
    bool ok = false;
    const qint64 id = readSetting(keys::InstanceHWnd).trimmed().toLongLong(&ok);
    if (!ok || id == 0)
        return HandOff::NoInstance;
    QLocalSocket socket;
    socket.connectToServer(instanceServerName(QString::number(id)));
    if (!socket.waitForConnected(5000))
        return HandOff::NoInstance;
    socket.write(frame(commandLine));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(-1))
            return HandOff::NoInstance;
    }
    // As long as the running instance needs: it may be asking its user something.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(-1))
            break;
    }
    char answer = 0;
    if (socket.read(&answer, 1) != 1 || answer != kAnswer)
        return HandOff::NoInstance;
    return HandOff::Delivered;
}

} // namespace pelapad::platform
