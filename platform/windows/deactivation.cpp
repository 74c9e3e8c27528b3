#include "platform/windows/deactivation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace pelapad::platform {

bool lostActivationToAnotherWindow(const QWidget *window, const QEvent *event)
{
    if (event->type() != QEvent::ActivationChange || window->isActiveWindow()
        || !window->isVisible())
        return false;
    if (QApplication::activeModalWidget())
        return false;
    // Another program, or none, took it: no window of ours became active.
    const QWidget *active = QApplication::activeWindow();
    if (!active)
        return false;
    // A window that stays on top is beside every other: moving it closes nothing.
    if (active->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return false;
    for (const QWidget *w = active; w; w = w->parentWidget())
        if (w == window)
            return false;
    return true;
}

} // namespace pelapad::platform
