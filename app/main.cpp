#include "mainwindow/core/restartservice.h"
#include "mainwindow/forms/frmmain.h"
#include "platform/context/appcontext.h"
#include "platform/dialogs/widgetdialogs.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    pelapad::platform::WidgetDialogPresenter dialogs;
    pelapad::platform::AppContext context;
    context.dialogs = &dialogs;
    pelapad::mainwindow::SystemRestartService restart;

    pelapad::mainwindow::frmMain gMain(context, restart);
    dialogs.setParent(&gMain);
    gMain.show();
    // The first run may already have closed the program (restart chosen).
    if (!gMain.isVisible())
        return 0;

    // A file named on the command line opens once the frame is up.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) {
        gMain.Timer(1)->setTag(args.at(1));
        gMain.Timer(1)->setEnabled(true);
    }
    return app.exec();
}
