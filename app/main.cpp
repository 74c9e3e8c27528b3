#include "mainwindow/core/restartservice.h"
#include "mainwindow/forms/frmmain.h"
#include "mainwindow/forms/startup.h"
#include "platform/context/appcontext.h"
#include "platform/desktop/desktopicons.h"
#include "platform/dialogs/widgetdialogs.h"
#include "platform/instance/singleinstance.h"
#include "platform/process/process.h"
#include "platform/program/program.h"
#include "shell/core/startup.h"

#include <QApplication>
#include <QDir>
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
    mainwindow::PelapadRestartService restart(processes, QCoreApplication::applicationFilePath(),
        QCoreApplication::arguments().mid(1), mainwindow::userFontFolders());

    int code = 0;
    {
        mainwindow::StartUp startUp(context, restart, commandLine, mainwindow::SystemFacts::current());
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
