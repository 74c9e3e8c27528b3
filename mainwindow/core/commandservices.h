#pragma once

// What the edit, format and insert commands take from the system, replaceable in tests: the
// beep, the clock, the random source of the colour effects and the regional formats.

#include <QDateTime>
#include <QLocale>

#include <functional>

namespace pelapad::mainwindow {

struct CommandServices
{
    std::function<void()> beep = [] {};
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Uniform in [0, 1).
    std::function<double()> random;
    QLocale locale = QLocale::system();

    CommandServices();
};

} // namespace pelapad::mainwindow
