#pragma once

// One running instance per user. The running instance listens on a local socket that only
// this user can reach and stores its id in Instance/hWnd; a later start finds the server from
// that id, hands over its command line and waits until the running instance has dealt with it.
// A stored id whose server does not answer means that no instance runs.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace pelapad::platform {

// The socket of an instance id, in the user's private runtime folder.
QString instanceServerName(const QString &id);

// The command line as handed over: the arguments joined by blanks, every double quote removed.
QString handOffText(const QStringList &arguments);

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
    // A later start's command line. The later start is answered once every handler returned.
    void InstanceMessage(const QString &commandLine);

private:
    void accept();
    void readFrom(QLocalSocket *socket);

    QLocalServer *m_server = nullptr;
    QString m_id;
};

enum class HandOff {
    Delivered, // the running instance took the command line and answered
    NoInstance, // no id stored, or nobody answered under it: run as a full instance
};

// The later start's side. Blocks until the running instance has answered.
HandOff handOffToRunningInstance(const QString &commandLine);

} // namespace pelapad::platform
