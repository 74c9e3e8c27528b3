#pragma once

// One running instance per user. The running instance listens on a local socket that only
// this user can reach and stores its id in Instance/hWnd; a later start finds the server from
// that id and hands over its command line. The running instance answers as soon as the whole
// command line has arrived and handles it afterwards, from its event loop, so that a later
// start never waits on a question or a load, and no connection is in use while it is handled.
// The later start confirms the answer; one that went away unanswered has told its user that the
// file opens once the running instance is free, and the running instance learns so.
// Only a stored id with no socket, or a socket nobody listens on, means that no instance runs.

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace pelapad::platform {

// The socket of an instance id, in the user's private runtime folder.
QString instanceServerName(const QString &id);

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

Q_SIGNALS:
    // A later start's command line, sent from the event loop once the later start has taken the
    // answer, or has gone without it (promised: it told its user that the file opens as soon as
    // this instance is free).
    void InstanceMessage(const QString &commandLine, bool promised);

private:
    struct Connection;
    void accept();
    void readFrom(QLocalSocket *socket, Connection &connection);
    void hand(Connection &connection, bool promised);

    QLocalServer *m_server = nullptr;
    QString m_id;
};

enum class HandOff {
    Delivered, // the running instance took the command line
    Busy, // an instance runs but did not answer in time; it reads the command line once free
    NoInstance, // no id stored, no socket under it, or nobody listens: run as a full instance
};

// How long a later start waits for the running instance's answer.
inline constexpr int kHandOffWaitMs = 10000;

// The later start's side. Blocks until the running instance has answered, at most waitMs; a
// running instance too busy to take the connection yet is tried again within that time.
HandOff handOffToRunningInstance(const QString &commandLine, int waitMs = kHandOffWaitMs);

} // namespace pelapad::platform
