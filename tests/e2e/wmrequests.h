#pragma once

// Closing or moving a window as its decorations do: by asking the window manager, which then
// acts as for a click on the close box or a drag of the title bar. Where a decoration lies on
// the screen is the window manager's own business, and it may not be there yet.

#include "activation.h"

#include <QPoint>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace pelapad::testing {

namespace detail {

inline xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// A request about `window` to the window manager, as a pager or a taskbar sends it (source 2).
inline bool askWindowManager(const QWidget *window, const char *request, const uint32_t (&data)[5])
{
    xcb_connection_t *c = xServer();
    if (!c || !window || !window->windowHandle())
        return false;
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = atomNamed(c, request);
    for (int i = 0; i < 5; ++i)
        message.data.data32[i] = data[i];
    xcb_send_event(c, 0, rootWindow(c),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&message));
    roundTrip();
    return message.type != XCB_ATOM_NONE;
}

} // namespace detail

// As a click on its close box.
inline bool askToClose(const QWidget *window)
{
    return detail::askWindowManager(window, "_NET_CLOSE_WINDOW", { XCB_CURRENT_TIME, 2, 0, 0, 0 });
}

// As a drag of its title bar: its frame's top left corner to `to`, in screen pixels.
inline bool askToMove(const QWidget *window, const QPoint &to)
{
    // North-west gravity, x and y given, from a pager.
    constexpr uint32_t how = XCB_GRAVITY_NORTH_WEST | 1u << 8 | 1u << 9 | 2u << 12;
    return detail::askWindowManager(
        window, "_NET_MOVERESIZE_WINDOW", { how, uint32_t(to.x()), uint32_t(to.y()), 0, 0 });
}

} // namespace pelapad::testing
