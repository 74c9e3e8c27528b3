// A start in miniature: hands its arguments, joined by blanks, to the running instance. Exit 0:
// delivered and answered; 3: no instance runs; 4: sent but not answered in time; 6: an instance
// runs or is starting, but the arguments could not be sent in time. The wait is
// INSTANCE_HELPER_WAIT_MS when set.
//
// With INSTANCE_HELPER_SERVE set, a start that finds no instance runs as one, as the program
// does: it prints "serving <its own line>", then "got <line>" for each line handed to it, and
// ends when its standard input closes.

#include "platform/instance/singleinstance.h"
#include "platform/program/program.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    using namespace pelapad::platform;
    setExecutableFileNameForTesting(QStringLiteral("pelapad"));
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const QString line = args.join(u' ');
    bool set = false;
    const int waitMs = qEnvironmentVariableIntValue("INSTANCE_HELPER_WAIT_MS", &set);
    InstanceLock lock;
    switch (handOffToRunningInstance(line, lock, set ? waitMs : kHandOffWaitMs)) {
    case HandOff::Delivered:
        return 0;
    case HandOff::Busy:
        return 4;
    case HandOff::NotHandedOver:
        return 6;
    case HandOff::NoInstance:
        break;
    }
    if (!qEnvironmentVariableIsSet("INSTANCE_HELPER_SERVE"))
        return 3;

    const auto say = [](const QString &text) {
        std::fputs(qPrintable(text + u'\n'), stdout);
        std::fflush(stdout);
    };
    InstanceServer server;
    if (!server.start())
        return 7;
    QObject::connect(&server, &InstanceServer::InstanceMessage,
        [&say](const QString &handed, bool) { say(QStringLiteral("got ") + handed); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    say(QStringLiteral("serving ") + line);
    return app.exec();
}
