#include "mainwindow/core/filecommands.h"
#include "mainwindow/core/restartservice.h"
#include "mainwindow/core/services.h"
#include "mainwindow/core/wordconverter.h"
#include "mainwindow/forms/frmmain.h"
#include "mainwindow/forms/printservice.h"
#include "mainwindow/forms/startup.h"
#include "platform/context/appcontext.h"
#include "platform/desktop/desktopicons.h"
#include "platform/desktop/desktopopener.h"
#include "platform/dialogs/widgetdialogs.h"
#include "platform/instance/singleinstance.h"
#include "platform/process/process.h"
#include "platform/program/program.h"
#include "platform/richtext/fontfamilies.h"
#include "shell/core/startup.h"
#include "shell/core/systemprinter.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include <vector>

int main(int argc, char *argv[])
{
    using namespace pelapad;
    // The file's name from the bytes the system gave, before Qt decodes them or takes a word such
    // as "-reverse" for one of its options: Qt sees only the program's name (and a session
    // manager's id).
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    const shell::ProgramArguments given = shell::programArguments(arguments);
    int qtArgc = 1 + given.forQt;
    std::vector<char *> qtArgv(argv, argv + qtArgc);
    qtArgv.push_back(nullptr);
    QApplication app(qtArgc, qtArgv.data());
    platform::useDesktopIcons();

    const QString title = QString::fromUtf16(platform::kProgramTitle);
    platform::WidgetDialogPresenter dialogs;
    QString commandLine = shell::commandLineFile(given.words, QDir::currentPath());
    // No file of that name could be opened or saved: the start goes on without it.
    const bool refused = !given.usable;
    if (refused) {
        dialogs.msgBox(mainwindow::openFailedMessage(commandLine, shell::unusableNameText()),
            platform::MsgButtons::OKOnly, platform::MsgIcon::Critical, title);
        commandLine.clear();
    }
    // A running instance takes the file (or the empty command line) and this start ends. Of
    // the starts that find none, the one that takes the lock runs, holding it until its server
    // is gone.
    platform::InstanceLock lock;
    switch (platform::handOffToRunningInstance(commandLine, lock)) {
    case platform::HandOff::Delivered:
        return refused ? 2 : 0;
    case platform::HandOff::Busy:
        dialogs.msgBox(shell::busyMessage(commandLine), platform::MsgButtons::OKOnly,
            platform::MsgIcon::Exclamation, title);
        return 2;
    case platform::HandOff::NotHandedOver:
        dialogs.msgBox(shell::notHandedOverMessage(commandLine), platform::MsgButtons::OKOnly,
            platform::MsgIcon::Exclamation, title);
        return 2;
    case platform::HandOff::NoInstance:
        break;
    }

    platform::AppContext context;
    context.dialogs = &dialogs;
    platform::QProcessService processes;
    platform::SystemDesktopOpener desktop(processes);
    mainwindow::LibreOfficeWordConverter word(processes);
    mainwindow::SystemPrintService printer;
    shell::SystemPrinter printerPage;
    mainwindow::PelapadRestartService restart(processes, QCoreApplication::applicationFilePath(),
        refused ? QStringList() : given.words, mainwindow::userFontFolders());
    mainwindow::Services services;
    services.processes = &processes;
    services.desktop = &desktop;
    services.word = &word;
    services.printer = &printer;
    services.printerPage = &printerPage;
    services.restart = &restart;
    services.findExecutable
        = [](const QString &name) { return QStandardPaths::findExecutable(name); };
    services.installedFaces = [] { return richtext::installedFamilies(); };
    services.commands.beep = [] { QApplication::beep(); };

    int code = 0;
    {
        mainwindow::StartUp startUp(
            context, services, commandLine, mainwindow::SystemFacts::current());
        QObject::connect(&startUp, &mainwindow::StartUp::mainCreated, &app,
            [&dialogs](mainwindow::frmMain *main) { dialogs.setParent(main); });
        QObject::connect(
            &startUp, &mainwindow::StartUp::ended, &app, [] { QCoreApplication::exit(0); },
            Qt::QueuedConnection);
        startUp.Main();
        // Without a server nothing could reach this copy: later starts run on their own.
        if (startUp.server().id().isEmpty())
            lock.unlock();
        code = app.exec();
    }
    // Only now, with this instance's server gone, may the new start begin.
    lock.unlock();
    restart.runIfRequested();
    return code;
}
