#pragma once

// Closing or moving a window as its decorations do: by asking the window manager, which then
// acts as for a click on the close box or a drag of the title bar. Where a decoration lies on
// the screen is the window manager's own business, and it may not be there yet.

#include "activation.h"

#include "platform/windows/windowmanager.h"

#include <QPoint>
#include <QWidget>

namespace pelapad::testing {

// As a click on its close box.
inline bool askToClose(const QWidget *window)
{
    if (!window || !window->windowHandle()
        || !platform::wm::close(xcb_window_t(window->winId()), platform::wm::Source::User))
        return false;
    roundTrip();
    return true;
}

// As a drag of its title bar: its frame's top left corner to `to`, in screen pixels.
inline bool askToMove(const QWidget *window, const QPoint &to)
{
    if (!window || !window->windowHandle()
        || !platform::wm::moveFrameTo(
            xcb_window_t(window->winId()), to, platform::wm::Source::User))
        return false;
    roundTrip();
    return true;
}

} // namespace pelapad::testing
