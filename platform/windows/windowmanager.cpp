/*
 * Reads window manager state from X properties and sends requests to the window manager as 32-bit
 * client messages on the root window, over the connection that Qt's X11 native interface gives.
 * Each function fetches that connection anew; without it, reads return nothing (XCB_NONE, empty
 * lists or margins, false) and requests return false. Atom lookups go through one process-wide
 * cache, so a repeated name costs no server trip. ActiveWindowWatch adds property-change events to
 * the root window's mask, then filters Qt's native events for changes of _NET_ACTIVE_WINDOW.
 */
#include "platform/windows/windowmanager.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QtGui/qguiapplication_platform.h>

namespace pelapad::platform::wm {

namespace {

// A property that holds a list of windows, or of atoms (both are ids of 32 bits).
QList<uint32_t> listIn(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_connection_t *c = connection();
    QList<uint32_t> ids;
    if (!c || window == XCB_NONE || property == XCB_ATOM_NONE)
        return ids;
    // The length is counted in 32-bit units, so at most 4096 ids are read and a longer list is cut
    // there; the reply is malloc'd by xcb, hence std::free.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr);
    // A missing property or one of another type or format gives an empty list.
    if (reply && reply->format == 32) {
        const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // The value length is in bytes: 12 bytes give 3 ids.
        const int count = xcb_get_property_value_length(reply) / 4;
        ids = QList<uint32_t>(values, values + count);
    }
    std::free(reply);
    return ids;
}

QList<xcb_window_t> windowsIn(xcb_window_t window, xcb_atom_t property)
{
    return listIn(window, property, XCB_ATOM_WINDOW);
}

} // namespace

xcb_connection_t *connection()
{
    const auto *x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t root()
{
    xcb_connection_t *c = connection();
    return c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data->root : xcb_window_t(XCB_NONE);
}

xcb_atom_t atom(const char *name)
{
    // The program talks to one server; an atom stays what it is while the server runs.
    static QHash<QByteArray, xcb_atom_t> known;
    const QByteArray key(name);
    // Found names skip the server entirely; the cache is not locked, so lookups belong on one
    // thread.
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    xcb_connection_t *c = connection();
    if (!c)
        return XCB_ATOM_NONE;
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(key.size()), key.constData()), nullptr);
    const xcb_atom_t made = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    // A failed lookup is not cached, so the name is asked again once a connection exists.
    if (made != XCB_ATOM_NONE)
        known.insert(key, made);
    return made;
}

xcb_window_t activeWindow()
{
    const QList<xcb_window_t> active = windowsIn(root(), atom("_NET_ACTIVE_WINDOW"));
    // Only the first value of the property counts.
    return active.isEmpty() ? xcb_window_t(XCB_NONE) : active.first();
}

xcb_window_t inputFocus()
{
    xcb_connection_t *c = connection();
    if (!c)
        return XCB_NONE;
    xcb_get_input_focus_reply_t *focus
        = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t keys = focus ? focus->focus : xcb_window_t(XCB_NONE);
    std::free(focus);
    // Focus that follows the pointer reads as no focus.
    return keys == XCB_INPUT_FOCUS_POINTER_ROOT ? xcb_window_t(XCB_NONE) : keys;
}

xcb_window_t transientFor(xcb_window_t window)
{
    const QList<xcb_window_t> owners = windowsIn(window, XCB_ATOM_WM_TRANSIENT_FOR);
    return owners.isEmpty() ? xcb_window_t(XCB_NONE) : owners.first();
}

QList<xcb_window_t> clients()
{
    return windowsIn(root(), atom("_NET_CLIENT_LIST"));
}

QList<xcb_window_t> stacking()
{
    return windowsIn(root(), atom("_NET_CLIENT_LIST_STACKING"));
}

bool exists(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    if (!c || window == XCB_NONE)
        return false;
    xcb_get_window_attributes_reply_t *attributes
        = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    // A request for a window that no longer exists brings no reply, which is read as gone.
    const bool found = attributes != nullptr;
    std::free(attributes);
    return found;
}

bool madeByUs(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    if (!c || window == XCB_NONE)
        return false;
    const xcb_setup_t *setup = xcb_get_setup(c);
    // The server gives each client a base and a mask for its ids: with base 0x04000000 and mask
    // 0x001fffff, window 0x04000123 is ours.
    return (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

QMargins frameExtents(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    if (!c || window == XCB_NONE)
        return {};
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c,
        xcb_get_property(c, 0, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    QMargins extents;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // Left, right, top, bottom.
        const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // QMargins takes left, top, right, bottom, so the property's right and top swap places: 4,
        // 4, 24, 4 become left 4, top 24, right 4, bottom 4.
        extents = QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
    }
    std::free(reply);
    return extents;
}

void roundTrip()
{
    if (xcb_connection_t *c = connection())
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool ask(xcb_window_t window, const char *request, std::initializer_list<uint32_t> data)
{
    xcb_connection_t *c = connection();
    const xcb_atom_t type = c ? atom(request) : xcb_atom_t(XCB_ATOM_NONE);
    // A client message has room for five 32-bit values; unused ones stay zero from the zeroed
    // event.
    if (!c || window == XCB_NONE || type == XCB_ATOM_NONE || data.size() > 5)
        return false;
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(data.begin(), data.end(), std::begin(event.data.data32));
    // The window manager listens on the root window.
    xcb_send_event(c, 0, root(),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&event));
    // Sent at once rather than waiting for the next flush Qt makes.
    xcb_flush(c);
    return true;
}

bool activate(xcb_window_t window, Source source, xcb_window_t from)
{
    // Data order is source, timestamp, then the requester's active window.
    return ask(window, "_NET_ACTIVE_WINDOW", { uint32_t(source), XCB_CURRENT_TIME, from });
}

bool askForNormalState(xcb_window_t window)
{
    return ask(window, "WM_CHANGE_STATE", { 1 }); // NormalState
}

bool setStates(xcb_window_t window, bool on, const char *first, const char *second)
{
    // 1: add, 0: remove; last, who asks.
    return ask(window, "_NET_WM_STATE",
        { on ? 1u : 0u, atom(first), atom(second), uint32_t(Source::Application) });
}

bool setState(xcb_window_t window, bool on, const char *state)
{
    xcb_connection_t *c = connection();
    const xcb_atom_t property = c ? atom("_NET_WM_STATE") : xcb_atom_t(XCB_ATOM_NONE);
    const xcb_atom_t wanted = c ? atom(state) : xcb_atom_t(XCB_ATOM_NONE);
    if (!c || window == XCB_NONE || property == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE)
        return false;
    // A window not taken on yet is told by its property alone, which the toolkit adds its own
    // states to as it maps the window; a window managed takes the request. Both are sent, as the
    // window manager may be taking the window on right now; each leaves the same state.
    QList<xcb_atom_t> states = listIn(window, property, XCB_ATOM_ATOM);
    // The property is rewritten only when membership actually changes; removeAll also clears
    // duplicates.
    if (states.contains(wanted) != on) {
        if (on)
            states.append(wanted);
        else
            states.removeAll(wanted);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32,
            uint32_t(states.size()), states.constData());
    }
    // The second state slot stays XCB_ATOM_NONE, so the request concerns one state only.
    return ask(window, "_NET_WM_STATE",
        { on ? 1u : 0u, wanted, XCB_ATOM_NONE, uint32_t(Source::Application) });
}

bool hasState(xcb_window_t window, const char *state)
{
    const xcb_atom_t wanted = atom(state);
    return wanted != XCB_ATOM_NONE
        && listIn(window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM).contains(wanted);
}

bool close(xcb_window_t window, Source source)
{
    // Here the timestamp comes before the source.
    return ask(window, "_NET_CLOSE_WINDOW", { XCB_CURRENT_TIME, uint32_t(source) });
}

bool moveFrameTo(xcb_window_t window, const QPoint &to, Source source)
{
    // North-west gravity, x and y given, and who asks.
    const uint32_t how = XCB_GRAVITY_NORTH_WEST | 1u << 8 | 1u << 9 | uint32_t(source) << 12;
    return ask(window, "_NET_MOVERESIZE_WINDOW", { how, uint32_t(to.x()), uint32_t(to.y()) });
}

ActiveWindowWatch::ActiveWindowWatch(std::function<void()> changed)
    : m_changed(std::move(changed))
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    m_root = root();
    m_active = atom("_NET_ACTIVE_WINDOW");
    // The program's own interest in the root window's events, kept, with its properties.
    xcb_get_window_attributes_reply_t *attributes
        = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, m_root), nullptr);
    // Setting the mask replaces this client's whole mask on the root, so the events already
    // selected are OR'd in to keep them.
    const uint32_t mask
        = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    // Installed only after the mask is set.
    qApp->installNativeEventFilter(this);
}

ActiveWindowWatch::~ActiveWindowWatch()
{
    // Gone with the application, which drops its filters itself.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ActiveWindowWatch::nativeEventFilter(const QByteArray &type, void *message, qintptr *)
{
    if (type != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // Clearing the top bit lets events sent by other clients through SendEvent count too.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (property->window == m_root && property->atom == m_active && m_changed)
        m_changed();
    // Always false, so Qt still handles every event itself.
    return false;
}

} // namespace pelapad::platform::wm
