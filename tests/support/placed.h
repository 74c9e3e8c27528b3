#pragma once

// For a test that reads where a window is or the stacking order: the window manager frames and
// places a window some time after it is shown, later still on a loaded machine. Read a place only
// once placed() holds for every window compared.

#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <QWidget>

namespace pelapad::testing {

// Whether a window manager runs that frames and places windows (tests/xcb/run-xcb.sh says so).
inline bool windowManagerPlaces()
{
    return QGuiApplication::platformName() == QLatin1String("xcb")
        && qEnvironmentVariable("PELAPAD_XCB_WM") == QLatin1String("openbox");
}

// Waits until the window is shown and, under a window manager, framed (its frame's margins have
// come) and no longer moved: the same place at several looks in a row, with the events between
// them handled.
inline bool placed(QWidget *window)
{
    if (!window || !QTest::qWaitForWindowExposed(window, kWaitMs))
        return false;
    if (!windowManagerPlaces())
        return true;
    QRect last;
    int same = 0;
    return QTest::qWaitFor(
        [&] {
            const QRect outer = window->frameGeometry();
            const bool framed = outer != window->geometry();
            same = framed && outer == last ? same + 1 : 0;
            last = outer;
            return same >= 5;
        },
        kWaitMs);
}

} // namespace pelapad::testing
