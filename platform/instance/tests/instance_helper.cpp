// A later start in miniature: hands its arguments, joined by blanks, to the running instance.
// Exit 0: delivered and answered; 3: no instance runs; 4: no answer in time. The wait is
// INSTANCE_HELPER_WAIT_MS when set.

#include "platform/instance/singleinstance.h"
#include "platform/program/program.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    pelapad::platform::setExecutableFileNameForTesting(QStringLiteral("pelapad"));
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    bool set = false;
    const int waitMs = qEnvironmentVariableIntValue("INSTANCE_HELPER_WAIT_MS", &set);
    using pelapad::platform::HandOff;
    switch (pelapad::platform::handOffToRunningInstance(
        args.join(u' '), set ? waitMs : pelapad::platform::kHandOffWaitMs)) {
    case HandOff::Delivered:
        return 0;
    case HandOff::NoInstance:
        return 3;
    case HandOff::Busy:
        return 4;
    }
    return 5;
}
