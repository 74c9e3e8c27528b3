#include "platform/desktop/desktopicons.h"
#include "platform/dialogs/widgetdialogs.h"
#include "platform/program/pluginexchange.h"
#include "platform/windows/hostedwindow.h"
#include "platform/windows/ownership.h"
#include "plugins/tembar/forms/frmfindrep.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    pelapad::platform::useDesktopIcons();
    // The captions were laid out for Tahoma; where it is missing, a narrow face keeps them whole.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
        { QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow"),
            QStringLiteral("Arial Narrow"), QStringLiteral("DejaVu Sans Condensed") });
    pelapad::platform::WidgetDialogPresenter dialogs;
    // The host passes a token on the command line, which Tembar does not need, and its window.
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    pelapad::platform::HostedWindow host(arguments);
    tembar::frmFindRep window(dialogs, pelapad::platform::PluginExchange::path());
    host.attach(&window);
    dialogs.setParent(&window);
    if (!window.Form_Load())
        return 0;
    QObject::connect(&window, &tembar::frmFindRep::endProgram, &app, &QCoreApplication::quit,
        Qt::QueuedConnection);
    host.endWith(&window, [&window] { window.endRequested(); });
    // A program of its own: it knows no window of the editor's, so it opens mid-screen.
    pelapad::platform::placeOnOwner(&window, nullptr);
    window.show();
    return app.exec();
}
