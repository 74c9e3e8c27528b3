#pragma once

// One running instance per user. The running instance listens on a local socket that only
// this user can reach and stores its id in Instance/hWnd; a later start finds the server from
// that id and hands over its command line. The running instance answers as soon as the whole
// command line has arrived and handles it afterwards, from its event loop, so that a later
// start never waits on a question or a load, and no connection is in use while it is handled.
// The later start confirms the answer; one that went away unanswered has told its user that the
// file opens once the running instance is free, and the running instance learns so. An answer is
// a promise: an instance that begins to end answers no more, and hands on what it answered.
// Only a stored id with no socket, or a socket nobody listens on, means that no instance runs;
// and of the starts that find none, the one that takes the instance lock runs as the instance,
// while the others wait for its server and hand their command lines to it.

#include "platform/program/lockfile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace pelapad::platform {

// The socket of an instance id, in the user's private runtime folder.
QString instanceServerName(const QString &id);
// The instance lock's file, in the same folder, for the settings store in use.
QString instanceLockName();

class InstanceServer : public QObject
{
    Q_OBJECT

public:
    explicit InstanceServer(QObject *parent = nullptr);
    ~InstanceServer() override;

    // Listens under a fresh id and stores the id in Instance/hWnd. False when no server could
    // be made (the program then runs without taking hand-offs).
    bool start();
    QString id() const { return m_id; }
    // This copy is ending: no later start is answered from now on (each waits for the next copy,
    // or runs as one itself). Returns every command line answered already and not yet sent, in
    // order: the event loop that would send it may never run again.
    QStringList stop();

Q_SIGNALS:
    // A later start's command line, sent from the event loop once the later start has taken the
    // answer, or has gone without it (promised: it told its user that the file opens as soon as
    // this instance is free).
    void InstanceMessage(const QString &commandLine, bool promised);

private:
    struct Connection;
    struct Open;
    void accept();
    void readFrom(QLocalSocket *socket, Connection &connection);
    void hand(Connection &connection, bool promised);
    void sendOne();

    QLocalServer *m_server = nullptr;
    QString m_id;
    std::vector<Open> m_open;
    // Answered, not yet sent: (command line, promised).
    QList<std::pair<QString, bool>> m_answered;
};

// The right to run as the one instance: a lock on a file in the user's runtime folder, one for
// each settings store (the starts that share a stored id share it). The system lets go of it
// when its holder ends, however that ends, so a copy that was killed leaves nothing to clear.
class InstanceLock
{
public:
    enum class Result {
        Taken, // this start holds it (also when it did already)
        HeldElsewhere, // another process holds it
        Unavailable, // no lock can be made here: each start runs on its own, as without one
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    Result tryLock();
    bool isHeld() const { return m_lock.isHeld(); }
    void unlock();

private:
    LockFile m_lock;
};

enum class HandOff {
    Delivered, // the running instance took the command line
    Busy, // the command line was sent but not answered in time; the instance reads it once free
    NotHandedOver, // an instance runs, or is starting, but took no connection in time: the
                   // command line was not sent
    NoInstance, // none runs, and this start took the instance lock (or none can be made): it runs
                // as the instance
};

// How long a later start waits for the running instance's answer.
inline constexpr int kHandOffWaitMs = 10000;

// The start's side. Blocks until the running instance has answered, at most waitMs; a running
// instance too busy to take the connection yet is tried again within that time. When none runs,
// the start that takes `lock` goes on as the instance; the others wait, at most waitMs more, for
// its server to listen.
HandOff handOffToRunningInstance(
    const QString &commandLine, InstanceLock &lock, int waitMs = kHandOffWaitMs);

} // namespace pelapad::platform
