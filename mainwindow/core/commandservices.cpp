/*
 * Gives the random service its default: Qt's global generator, uniform in [0, 1).
 */
#include "mainwindow/core/commandservices.h"

#include <QRandomGenerator>

namespace pelapad::mainwindow {

CommandServices::CommandServices()
    : random([] { return QRandomGenerator::global()->generateDouble(); })
{ }

} // namespace pelapad::mainwindow
