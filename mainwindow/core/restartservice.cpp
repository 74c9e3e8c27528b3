#include "mainwindow/core/restartservice.h"

#include <QProcess>
#include <QStringList>

namespace pelapad::mainwindow {

void SystemRestartService::requestRestart()
{
    QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("reboot")});
}

} // namespace pelapad::mainwindow
