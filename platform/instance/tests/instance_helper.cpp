// A later start in miniature: hands its arguments to the running instance.
// Exit 0: delivered and answered; 3: no instance runs.

#include "platform/instance/singleinstance.h"
#include "platform/program/program.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    pelapad::platform::setExecutableFileNameForTesting(QStringLiteral("pelapad"));
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const auto result
        = pelapad::platform::handOffToRunningInstance(pelapad::platform::handOffText(args));
    return result == pelapad::platform::HandOff::Delivered ? 0 : 3;
}
