#include "platform/dialogs/widgetdialogs.h"
#include "platform/program/program.h"
#include "plugins/tembar/forms/frmfindrep.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    pelapad::platform::WidgetDialogPresenter dialogs;
    // The host passes a token on the command line; Tembar does not need it.
    tembar::frmFindRep window(dialogs, pelapad::platform::programFile(u"Sinhala.rtf"));
    dialogs.setParent(&window);
    if (!window.Form_Load())
        return 0;
    QObject::connect(&window, &tembar::frmFindRep::endProgram, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return app.exec();
}
