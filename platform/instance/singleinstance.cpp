#include "platform/instance/singleinstance.h"

#include "platform/settings/settings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <unistd.h>

namespace pelapad::platform {

namespace {

// A hand-off is a command line: anything larger is not one of ours.
constexpr quint32 kMaxMessageBytes = 1u << 20;
constexpr char kAnswer = '\1';
// The later start's confirmation that it took the answer.
constexpr char kTaken = '\2';
// Later starts that may wait in the queue of a busy instance; the system caps it further.
constexpr int kWaitingStarts = 1024;
// Between attempts to reach an instance whose queue is full.
constexpr unsigned long kRetryPauseMs = 50;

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

// The whole message once it has arrived, and its length in *used; nullopt while incomplete. *bad
// on a malformed one.
std::optional<QString> unframe(const QByteArray &buffer, qsizetype *used, bool *bad)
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
    *used = 4 + qsizetype(size);
    return text;
}

// A socket file with nobody behind it, or none at all: no instance runs. Anything else (the
// instance's queue is full, say) is an instance that has not taken the connection yet.
bool nobodyListens(QLocalSocket::LocalSocketError error)
{
    return error == QLocalSocket::ServerNotFoundError
        || error == QLocalSocket::ConnectionRefusedError;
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

QString instanceLockName()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    const QString store = QDir::cleanPath(
        QFileInfo(settingsFilePath(settingsAppName(keys::InstanceHWnd.app))).absoluteFilePath());
    return runtime + QStringLiteral("/pelapad-instance-")
        + QString::fromLatin1(
            QCryptographicHash::hash(store.toUtf8(), QCryptographicHash::Sha1).toHex().left(16))
        + QStringLiteral(".lock");
}

struct InstanceServer::Connection
{
    QByteArray pending;
    std::optional<QString> commandLine;
    bool handed = false;
};

struct InstanceServer::Open
{
    QPointer<QLocalSocket> socket;
    std::shared_ptr<Connection> connection;
};

InstanceServer::InstanceServer(QObject *parent)
    : QObject(parent)
{ }

InstanceServer::~InstanceServer() = default;

bool InstanceServer::start()
{
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Many later starts against a busy instance wait in the queue rather than being turned away.
    m_server->setListenBacklogSize(kWaitingStarts);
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
        const auto connection = std::make_shared<Connection>();
        m_open.push_back({ socket, connection });
        connect(socket, &QLocalSocket::readyRead, this,
            [this, socket, connection] { readFrom(socket, *connection); });
        // A later start that went on its way may have sent all of its command line first.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, connection] {
            readFrom(socket, *connection);
            if (connection->commandLine && !connection->handed)
                hand(*connection, true);
            std::erase_if(m_open, [socket](const Open &open) { return open.socket == socket; });
            socket->deleteLater();
        });
        readFrom(socket, *connection);
    }
}

void InstanceServer::readFrom(QLocalSocket *socket, Connection &connection)
{
    if (connection.handed)
        return;
    connection.pending += socket->readAll();
    if (!connection.commandLine) {
        bool bad = false;
        qsizetype used = 0;
        connection.commandLine = unframe(connection.pending, &used, &bad);
        if (bad) {
            connection.handed = true;
            socket->abort();
            return;
        }
        if (!connection.commandLine)
            return;
        connection.pending.remove(0, used);
        // Answered at once: the later start ends now, however long handling the line takes.
        socket->write(&kAnswer, 1);
    }
    if (connection.pending.contains(kTaken)) {
        hand(connection, false);
        socket->disconnectFromServer();
    }
}

void InstanceServer::hand(Connection &connection, bool promised)
{
    connection.handed = true;
    m_answered.append({ *connection.commandLine, promised });
    QMetaObject::invokeMethod(this, &InstanceServer::sendOne, Qt::QueuedConnection);
}

// One call for each line handed; a call that finds none left comes after stop() took them.
void InstanceServer::sendOne()
{
    if (m_answered.isEmpty())
        return;
    const auto [line, promised] = m_answered.takeFirst();
    Q_EMIT InstanceMessage(line, promised);
}

QStringList InstanceServer::stop()
{
    const std::vector<Open> open = std::exchange(m_open, {});
    for (const Open &each : open) {
        if (!each.socket)
            continue;
        Connection &connection = *each.connection;
        if (connection.handed)
            continue;
        if (connection.commandLine) {
            // Answered: the later start ends on that answer, so the line is this copy's to keep.
            each.socket->flush();
            hand(connection, false);
        } else {
            // Not answered: the later start goes on as if no copy ran.
            connection.handed = true;
            each.socket->abort();
        }
    }
    // Starts still in the queue get no answer: each takes this copy's place once it has gone.
    if (m_server)
        m_server->close();
    QStringList lines;
    for (const auto &[line, promised] : std::exchange(m_answered, {}))
        lines << line;
    return lines;
}

namespace {

// One attempt on the instance whose id is stored, until the deadline.
HandOff handOffOnce(const QString &commandLine, const QDeadlineTimer &deadline)
{
    bool ok = false;
    const qint64 id = readSetting(keys::InstanceHWnd).trimmed().toLongLong(&ok);
    if (!ok || id == 0)
        return HandOff::NoInstance;
    const auto left = [&deadline] { return int(deadline.remainingTime()); };
    const QString name = instanceServerName(QString::number(id));
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(name);
        if (socket.waitForConnected(left()))
            break;
        if (nobodyListens(socket.error()))
            return HandOff::NoInstance;
        socket.abort();
        // Its queue stayed full: nothing of the command line went to it.
        if (deadline.hasExpired())
            return HandOff::NotHandedOver;
        QThread::msleep(std::min<unsigned long>(kRetryPauseMs, left()));
    }
    socket.write(frame(commandLine));
    const auto waiting = [&socket, &deadline] {
        return socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired();
    };
    while (socket.bytesToWrite() > 0 && waiting())
        socket.waitForBytesWritten(left());
    while (socket.bytesToWrite() == 0 && socket.bytesAvailable() < 1 && waiting())
        socket.waitForReadyRead(left());
    char answer = 0;
    if (socket.read(&answer, 1) == 1 && answer == kAnswer) {
        // Confirmed, or the instance takes this start for one that gave up: either way it
        // handles the command line.
        socket.write(&kTaken, 1);
        if (!socket.flush() || socket.bytesToWrite() > 0)
            socket.waitForBytesWritten(1000);
        return HandOff::Delivered;
    }
    // Closed without an answer: the instance is going away, and this start may take its place.
    if (socket.state() != QLocalSocket::ConnectedState)
        return HandOff::NoInstance;
    // Only a command line that went out whole waits for the instance: a part of one is dropped.
    return socket.bytesToWrite() == 0 ? HandOff::Busy : HandOff::NotHandedOver;
}

} // namespace

InstanceLock::~InstanceLock()
{
    unlock();
}

InstanceLock::Result InstanceLock::tryLock()
{
    if (isHeld())
        return Result::Taken;
    const QByteArray name = QFile::encodeName(instanceLockName());
    if (name.isEmpty())
        return Result::Unavailable;
    switch (m_lock.lock(name, 0600)) {
    case LockFile::Result::Taken:
        return Result::Taken;
    case LockFile::Result::HeldElsewhere:
        return Result::HeldElsewhere;
    case LockFile::Result::Unavailable:
    case LockFile::Result::NoLocks:
        break;
    }
    return Result::Unavailable;
}

void InstanceLock::unlock()
{
    m_lock.unlock();
}

HandOff handOffToRunningInstance(const QString &commandLine, InstanceLock &lock, int waitMs)
{
    QDeadlineTimer deadline(waitMs);
    bool waitingForServer = false;
    for (;;) {
        const HandOff handed = handOffOnce(commandLine, deadline);
        if (handed != HandOff::NoInstance)
            return handed;
        if (lock.tryLock() != InstanceLock::Result::HeldElsewhere)
            return HandOff::NoInstance;
        // Another start is becoming the instance (or one is ending): its server takes the
        // command line once it listens, however long this start waited before.
        if (!waitingForServer) {
            waitingForServer = true;
            deadline.setRemainingTime(waitMs);
        }
        if (deadline.hasExpired())
            return HandOff::NotHandedOver;
        QThread::msleep(std::min<qint64>(kRetryPauseMs, deadline.remainingTime()));
    }
}

} // namespace pelapad::platform
