#pragma once

// The window manager's side of the activation, for desktop tests: where it has put the activation
// (the root window's _NET_ACTIVE_WINDOW) and every window it has made active over a while. The
// toolkit's own idea (QApplication::activeWindow()) takes the program's requests as granted.

#include "desktop.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>

namespace pelapad::testing {

namespace detail {

inline xcb_connection_t *xServer()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_window_t rootWindow(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

inline xcb_atom_t activeAtom(xcb_connection_t *c)
{
    static const xcb_atom_t atom = [c] {
        static constexpr char name[] = "_NET_ACTIVE_WINDOW";
        xcb_intern_atom_reply_t *reply
            = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }();
    return atom;
}

} // namespace detail

// The window the window manager has made active, by the id xdotool gives it; empty for none.
inline QString activeOnServer()
{
    xcb_connection_t *c = detail::xServer();
    if (!c)
        return {};
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c,
        xcb_get_property(c, 0, detail::rootWindow(c), detail::activeAtom(c), XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    xcb_window_t active = XCB_NONE;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
        active = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return active == XCB_NONE ? QString() : QString::number(active);
}

inline QString idOf(const QWidget *window)
{
    return QString::number(window->winId());
}

// Once the X server has answered, it has handled every request sent before (xdotool's input
// too), and the events it sent the program meanwhile are in the queue; they are handled here.
inline void roundTrip()
{
    if (xcb_connection_t *c = detail::xServer())
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    QCoreApplication::processEvents();
}

// Every window the window manager makes active while it lives, in order, starting with the one
// active as it is made.
class ActivationLog : public QAbstractNativeEventFilter
{
public:
    ActivationLog()
    {
        xcb_connection_t *c = detail::xServer();
        if (!c)
            return;
        m_root = detail::rootWindow(c);
        m_atom = detail::activeAtom(c);
        // The program's own interest in the root window, kept, with its properties.
        xcb_get_window_attributes_reply_t *attributes
            = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, m_root), nullptr);
        const uint32_t mask
            = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
        std::free(attributes);
        xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &mask);
        qApp->installNativeEventFilter(this);
        seen << activeOnServer();
    }
    ~ActivationLog() override { qApp->removeNativeEventFilter(this); }

    QStringList seen;
    // How often the window manager has set the activation since the log began. Each change is
    // read when the program gets to its notice, which a blocked or loaded program does late,
    // when the activation may have come back: the count holds what seen may have missed.
    int changes = 0;

    // Whether, over `settleMs` from now, the window manager made active none but `allowed`.
    bool onlyOver(const QStringList &allowed, int settleMs)
    {
        const qsizetype from = seen.size() - 1;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < settleMs) {
            QTest::qWait(10);
            if (others(allowed, from))
                return false;
        }
        roundTrip();
        return !others(allowed, from);
    }
    // Waits until `window` is active and nothing but `allowed` was made active meanwhile, then
    // watches that for `settleMs` more.
    bool comesToOnly(const QString &window, const QStringList &allowed, int settleMs)
    {
        const qsizetype from = seen.size() - 1;
        QStringList all = allowed;
        all << window;
        if (!QTest::qWaitFor(
                [&] { return others(all, from) || seen.constLast() == window; }, kWaitMs))
            return false;
        return !others(all, from) && onlyOver(all, settleMs);
    }
    // Watches for `settleMs`: false as soon as `window` is made active, or was since the start.
    bool neverActivates(const QString &window, int settleMs)
    {
        if (seen.contains(window)
            || QTest::qWaitFor([&] { return seen.contains(window); }, settleMs))
            return false;
        roundTrip();
        return !seen.contains(window);
    }
    QString describe() const { return seen.join(u" → "); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (property->window == m_root && property->atom == m_atom) {
            ++changes;
            const QString now = activeOnServer();
            if (seen.constLast() != now)
                seen << now;
        }
        return false;
    }

private:
    bool others(const QStringList &allowed, qsizetype from) const
    {
        for (qsizetype i = std::max<qsizetype>(from, 0); i < seen.size(); ++i)
            if (!seen.at(i).isEmpty() && !allowed.contains(seen.at(i)))
                return true;
        return false;
    }

    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_atom = XCB_NONE;
};

// Counts the presses of the user's mouse that reach one native window of ours, before anything
// of the program (a lock's gate too) sees them.
class Presses : public QObject
{
public:
    explicit Presses(QWidget *window)
        : m_window(window->windowHandle())
    {
        if (m_window)
            m_window->installEventFilter(this);
    }
    ~Presses() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && event->spontaneous())
            ++count;
        return false;
    }

private:
    QPointer<QWindow> m_window;
};

} // namespace pelapad::testing
