#include "mainwindow/core/commandframe.h"

#include <QCoreApplication>

namespace pelapad::mainwindow {

bool letEventsRun(const CommandFrame &frame)
{
    const std::weak_ptr<const void> alive = frame.lifetime();
    QCoreApplication::processEvents();
    return !alive.expired();
}

} // namespace pelapad::mainwindow
