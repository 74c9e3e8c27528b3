#pragma once

// For a test that reads where a window is or the stacking order: the window manager frames and
// places a window some time after it is shown, later still on a loaded machine. Read a place only
// once placed() holds for every window compared.

#include "platform/windows/windowmanager.h"

#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace pelapad::testing {

// Whether a window manager runs that frames and places windows (tests/xcb/run-xcb.sh says so).
inline bool windowManagerPlaces()
{
    return QGuiApplication::platformName() == QLatin1String("xcb")
        && qEnvironmentVariable("PELAPAD_XCB_WM") == QLatin1String("openbox");
}

// Waits until the window is shown and, under a window manager, framed (its frame's margins have
// come, on the server and to its native window) and no longer moved: the same place at several
// looks in a row, with the events between them handled. Only the window manager's own events tell
// the program; a window manager that never tells it leaves the window unplaced.
inline bool placed(QWidget *window)
{
    if (!window)
        return false;
    if (!QTest::qWaitForWindowExposed(window, kWaitMs)) {
        qWarning("%s never shown", qPrintable(window->objectName()));
        return false;
    }
    if (!windowManagerPlaces())
        return true;
    QWindow *handle = window->windowHandle();
    QRect last;
    int same = 0;
    if (QTest::qWaitFor(
            [&] {
                // The native window's frame: the widget keeps a copy that only a move refreshes,
                // which a window manager that frames a window where it is sends none of.
                const QRect outer = handle->frameGeometry();
                const bool framed = outer != handle->geometry()
                    && !platform::wm::frameExtents(xcb_window_t(window->winId())).isNull();
                same = framed && outer == last ? same + 1 : 0;
                last = outer;
                return same >= 5;
            },
            kWaitMs))
        return true;
    // What the test log needs to tell a window never framed from one still moving.
    qWarning("%s never placed: inside %d,%d %dx%d, frame %d,%d %dx%d",
        qPrintable(window->objectName()), window->geometry().x(), window->geometry().y(),
        window->geometry().width(), window->geometry().height(), last.x(), last.y(), last.width(),
        last.height());
    return false;
}

} // namespace pelapad::testing
