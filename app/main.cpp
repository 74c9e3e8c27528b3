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

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    using namespace pelapad;
    platform::useDesktopIcons();

    const QString commandLine
        = shell::commandLineFile(QCoreApplication::arguments().mid(1), QDir::currentPath());
    platform::WidgetDialogPresenter dialogs;
    // A running instance takes the file (or the empty command line) and this start ends.
    switch (platform::handOffToRunningInstance(commandLine)) {
    case platform::HandOff::Delivered:
        return 0;
    case platform::HandOff::Busy:
        dialogs.msgBox(shell::busyMessage(commandLine), platform::MsgButtons::OKOnly,
            platform::MsgIcon::Exclamation, QString::fromUtf16(platform::kProgramTitle));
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
        QCoreApplication::arguments().mid(1), mainwindow::userFontFolders());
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
        code = app.exec();
    }
    // Only now, with this instance's server gone, may the new start begin.
    restart.runIfRequested();
    return code;
}
