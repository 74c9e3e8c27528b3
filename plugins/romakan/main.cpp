#include "platform/desktop/desktopicons.h"
#include "platform/windows/hostedwindow.h"
#include "platform/windows/ownership.h"
#include "plugins/romakan/forms/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Romakan"));
    pelapad::platform::useDesktopIcons();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    pelapad::platform::HostedWindow host(arguments);
    romakan::forms::Form1::Services services;
    // Owned by the host's window from the start, so the question it asks on loading is too.
    services.hosted = [&host](QWidget *window) { host.attach(window); };
    romakan::forms::Form1 form(arguments, services);
    // A program of its own: it knows no window of the editor's, so it opens mid-screen.
    pelapad::platform::placeOnOwner(&form, nullptr);
    form.show();
    // Only the host ends a plug-in this way; a stand-alone window goes as any program does.
    if (form.pluginMode())
        host.endWith(&form, [&form] { form.endRequested(); });
    return app.exec();
}
