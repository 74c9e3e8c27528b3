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
    for (const QWidget *w = QApplication::activeWindow(); w; w = w->parentWidget())
        if (w == window)
            return false;
    return true;
}

} // namespace pelapad::platform
