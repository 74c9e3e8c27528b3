#include "platform/desktop/desktopicons.h"
#include "plugins/romakan/forms/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Romakan"));
    pelapad::platform::useDesktopIcons();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    romakan::forms::Form1 form(arguments, {});
    form.show();
    return app.exec();
}
