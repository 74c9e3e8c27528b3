#pragma once

// What the program says to the window manager on X and reads from it (EWMH, ICCCM): the requests
// it takes as client messages on the root window, and what it keeps in properties (the active
// window, its clients, a window's owner and frame). The activation record and the desktop tests
// both talk to it through here. Without an X server (offscreen, Wayland) nothing is sent and
// every read finds nothing.

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QMargins>
#include <QPoint>

#include <cstdint>
#include <functional>
#include <initializer_list>

#include <xcb/xcb.h>

namespace pelapad::platform::wm {

// The X server the program runs on, or nullptr.
xcb_connection_t *connection();
xcb_window_t root();
// The atom of that name; made on the server where it has none yet.
xcb_atom_t atom(const char *name);

// Where the window manager has put the activation (_NET_ACTIVE_WINDOW); XCB_NONE for nowhere.
xcb_window_t activeWindow();
// The window the keys go to; XCB_NONE also where they follow the pointer.
xcb_window_t inputFocus();
// The window that `window` is transient for (WM_TRANSIENT_FOR); XCB_NONE for none.
xcb_window_t transientFor(xcb_window_t window);
// The windows the window manager manages (_NET_CLIENT_LIST), and in their stacking order, the
// lowest first (_NET_CLIENT_LIST_STACKING).
QList<xcb_window_t> clients();
QList<xcb_window_t> stacking();
// Whether the window still exists on the server.
bool exists(xcb_window_t window);
// Made by this program's connection, also one that has gone since: the server hands each client
// ids of its own.
bool madeByUs(xcb_window_t window);
// The margins of the frame the window manager put around the window (_NET_FRAME_EXTENTS); none
// while it has put none.
QMargins frameExtents(xcb_window_t window);
// Once the server has answered, it has handled every request sent before, and the events it sent
// meanwhile are with the program.
void roundTrip();

// Who asks: an application for itself, or a pager or task bar on the user's behalf.
enum class Source : uint32_t { Application = 1, User = 2 };

// A request about a window to the window manager; false where nothing could be sent.
bool ask(xcb_window_t window, const char *request, std::initializer_list<uint32_t> data);
// _NET_ACTIVE_WINDOW; `from` is the requester's window that has the activation, if any.
bool activate(xcb_window_t window, Source source, xcb_window_t from = XCB_NONE);
// WM_CHANGE_STATE to the normal state: a minimised window shown again.
bool askForNormalState(xcb_window_t window);
// _NET_WM_STATE: both states added or taken off.
bool setStates(xcb_window_t window, bool on, const char *first, const char *second);
// One state of a window's _NET_WM_STATE on or off, whether or not the window manager manages the
// window yet: kept in the window's property, which it reads as it takes a window on (and drops as
// the window is withdrawn), and asked of it for a window it manages.
bool setState(xcb_window_t window, bool on, const char *state);
// Whether the window's _NET_WM_STATE holds that state.
bool hasState(xcb_window_t window, const char *state);
// _NET_CLOSE_WINDOW, as a click on the close box.
bool close(xcb_window_t window, Source source);
// _NET_MOVERESIZE_WINDOW: the frame's top left corner to `to`, in screen pixels, as a drag of the
// title bar.
bool moveFrameTo(xcb_window_t window, const QPoint &to, Source source);

// Runs `changed` each time the window manager sets the active window, while the watch lives.
class ActiveWindowWatch : public QAbstractNativeEventFilter
{
public:
    explicit ActiveWindowWatch(std::function<void()> changed);
    ~ActiveWindowWatch() override;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *result) override;

private:
    std::function<void()> m_changed;
    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_active = XCB_NONE;
};

} // namespace pelapad::platform::wm
