#pragma once

// The program's start as a full instance: folders, the start-up window, the single-instance
// server, then (from the start-up window's first tick) the main window, the command-line file
// and the requirement message. Later starts' files arrive through WindowProc.

#include "mainwindow/forms/frmmain.h"
#include "platform/instance/singleinstance.h"
#include "shell/forms/frmstart.h"
#include "shell/forms/frmtip.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace pelapad::platform {
struct AppContext;
}
namespace pelapad::mainwindow {

struct Services;

// What the requirement check looks at.
struct SystemFacts
{
    QSize screen; // pixels
    QStringList fontFolders;
    static SystemFacts current();
};

class StartUp : public QObject
{
    Q_OBJECT

public:
    StartUp(platform::AppContext &context, const Services &services, const QString &commandLine,
        const SystemFacts &facts, QObject *parent = nullptr);
    ~StartUp() override;

    void Main();
    void InitApplication();
    // A later start's command line. A promised one (its start gave up waiting and told its user
    // that the file opens once this copy is free) waits until the main window takes files again
    // instead of being refused.
    void WindowProc(const QString &path, bool promised = false);

    frmMain *mainWindow() const { return m_main.get(); }
    shell::frmStart *startWindow() const { return m_start; }
    // The tip of the day shown at this start, while it is open.
    shell::frmTip *tipWindow() const { return m_tip; }
    const platform::InstanceServer &server() const { return m_server; }

Q_SIGNALS:
    void mainCreated(pelapad::mainwindow::frmMain *main);
    void ShowTip();
    // The program must end (it runs from the root folder, or its first run closed it).
    void ended();

private:
    bool mainAcceptsFiles() const;
    void openPromised();
    void refuse(const QStringList &paths);
    void end();
    void stopTakingFiles();
    void keep(const QStringList &paths);
    void reportOpenProblem(const QString &path, const QString &problem);
    void showTipWindow();
    void ownFileHandled();
    platform::AppContext &m_context;
    const Services &m_services;
    QString m_commandLine;
    SystemFacts m_facts;
    platform::InstanceServer m_server;
    QPointer<shell::frmStart> m_start;
    QPointer<shell::frmTip> m_tip;
    std::unique_ptr<frmMain> m_main;
    bool m_mainCreated = false;
    // This start's own file waits in the main window's Timer1: files handed over meanwhile wait
    // for it, so that it goes where a start alone puts it (into the empty window the main window
    // opened with) and they open after it.
    bool m_ownFilePending = false;
    QStringList m_earlyHandOffs; // each answered already: promised when it is opened
    QStringList m_promised;
    // Files refused while the message about earlier ones is open: the next message names them.
    QStringList m_refused;
    bool m_refusing = false;
    // This copy is ending (its main window closes, or it never made one): it takes no more files.
    bool m_ending = false;
    // Looks for the main window to be free while promised files wait.
    QTimer m_promisedTimer;
};

} // namespace pelapad::mainwindow
