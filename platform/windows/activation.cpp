#include "platform/windows/activation.h"

#include "platform/windows/ownership.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <utility>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace pelapad::platform {

namespace {

// The X server the program runs on, or none (offscreen, Wayland).
xcb_connection_t *xServer()
{
    const auto *x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_atom_t netActiveWindow(xcb_connection_t *c)
{
    static const xcb_atom_t atom = atomNamed(c, "_NET_ACTIVE_WINDOW");
    return atom;
}

QList<xcb_window_t> windowsIn(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property)
{
    QList<xcb_window_t> windows;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (reply && reply->format == 32) {
        const auto *values = static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        windows = QList<xcb_window_t>(values, values + count);
    }
    std::free(reply);
    return windows;
}

// Where the window manager has put the activation.
xcb_window_t activeOnServer(xcb_connection_t *c)
{
    const QList<xcb_window_t> active = windowsIn(c, rootOf(c), netActiveWindow(c));
    return active.isEmpty() ? xcb_window_t(XCB_NONE) : active.first();
}

// A window's id on the server now: the toolkit may have made its native window anew since the
// widget learned its id (the float bar, after the frame went down to the task bar).
xcb_window_t idOf(const QWidget *window)
{
    const QWindow *handle = window ? window->windowHandle() : nullptr;
    return handle && handle->handle() ? xcb_window_t(handle->winId()) : xcb_window_t(XCB_NONE);
}

QWidget *windowOfOurs(xcb_window_t id)
{
    if (id == XCB_NONE)
        return nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (idOf(window) == id)
            return window;
    return nullptr;
}

// Made by this program's connection, also one that has gone since: the server hands each client
// ids of its own.
bool madeByUs(xcb_connection_t *c, xcb_window_t id)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    return (id & ~setup->resource_id_mask) == setup->resource_id_base;
}

// Another program's window kept above one of ours: a plug-in's (or its question), made transient
// for the window of ours that started it, which may have gone since.
bool hostedByUs(xcb_connection_t *c, xcb_window_t id)
{
    // A window that has gone is no program the user went to: the window manager still names a
    // plug-in's window, or its question, for a moment after the plug-in ended.
    xcb_get_window_attributes_reply_t *attributes
        = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    if (!attributes)
        return true;
    std::free(attributes);
    // A plug-in's question is owned by its window, which is owned by ours: up the chain, which
    // a few steps end.
    for (int step = 0; step < 8; ++step) {
        const QList<xcb_window_t> owners = windowsIn(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
        if (owners.isEmpty() || owners.first() == XCB_NONE || owners.first() == id)
            return false;
        id = owners.first();
        if (madeByUs(c, id))
            return true;
    }
    return false;
}

// Another program's window that the window manager keeps above `owner` (a plug-in's, made
// transient for the window of ours that started it), the uppermost; none when there is none.
xcb_window_t othersWindowOwnedBy(xcb_connection_t *c, xcb_window_t owner)
{
    static const xcb_atom_t stacking = atomNamed(c, "_NET_CLIENT_LIST_STACKING");
    const QList<xcb_window_t> order = windowsIn(c, rootOf(c), stacking);
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        if (windowOfOurs(*it))
            continue;
        const QList<xcb_window_t> owners = windowsIn(c, *it, XCB_ATOM_WM_TRANSIENT_FOR);
        if (!owners.isEmpty() && owners.first() == owner)
            return *it;
    }
    return XCB_NONE;
}

// A request about a window to the window manager, which listens on the root window.
void askWindowManager(
    xcb_connection_t *c, xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(data.begin(), data.end(), std::begin(event.data.data32));
    xcb_send_event(c, 0, rootOf(c),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

// Asks the window manager to activate another program's window, for the user who clicked ours.
void activateOnServer(xcb_connection_t *c, xcb_window_t window, xcb_window_t from)
{
    // 2: on the user's behalf, the click on a locked window of ours.
    askWindowManager(c, window, netActiveWindow(c), { 2, XCB_CURRENT_TIME, from });
}

} // namespace

// Tells the record when the window manager moves the activation, whatever the toolkit believes.
class Activation::ServerWatch : public QAbstractNativeEventFilter
{
public:
    ServerWatch(Activation *record, xcb_connection_t *c)
        : m_record(record)
        , m_root(rootOf(c))
        , m_active(netActiveWindow(c))
    {
        // The program's own interest in the root window's properties, kept, with this one.
        xcb_get_window_attributes_reply_t *attributes
            = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, m_root), nullptr);
        const uint32_t mask
            = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
        std::free(attributes);
        xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (property->window == m_root && property->atom == m_active)
            m_record->serverActivationChanged();
        return false;
    }

private:
    Activation *m_record;
    xcb_window_t m_root;
    xcb_atom_t m_active;
};

Activation &Activation::instance()
{
    static QPointer<Activation> record;
    if (!record)
        record = new Activation;
    return *record;
}

Activation::Activation()
    : QObject(qApp)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Activation::focusWindowChanged);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
        &Activation::applicationStateChanged);
    if (xcb_connection_t *c = xServer()) {
        m_server = new ServerWatch(this, c);
        qApp->installNativeEventFilter(m_server);
    }
    focusWindowChanged(QGuiApplication::focusWindow());
}

Activation::~Activation()
{
    // Gone with the application, which drops its filters itself.
    if (m_server && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_server);
    delete m_server;
}

void Activation::serverActivationChanged()
{
    if (m_serverCheckQueued)
        return;
    m_serverCheckQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_serverCheckQueued = false;
        noteWhereTheServerPutIt();
        if (const QWidget *locked = lockedActiveOnServer())
            handBackOnServer(locked, pluginRuns());
    });
}

void Activation::noteWhereTheServerPutIt()
{
    xcb_connection_t *c = xServer();
    const xcb_window_t active = c ? activeOnServer(c) : xcb_window_t(XCB_NONE);
    // No window at all has it when the window manager took it from one of ours that stopped
    // taking the focus, or ours that had it went: the user went nowhere. A window of ours that
    // has just gone may still be named, and so may the window of a plug-in that has just ended.
    if (active != XCB_NONE && !madeByUs(c, active) && (pluginRuns() || !hostedByUs(c, active)))
        activationLeft();
}

void Activation::activationLeft()
{
    // A window of ours that goes takes the activation with it; one that stays up lost it to
    // another program, which a plug-in of ours may be.
    if (!m_activationLeft && !m_activationLeftForPlugin && lastActive()) {
        if (pluginRuns())
            m_activationLeftForPlugin = true;
        else
            m_activationLeft = true;
    }
}

void Activation::watch(QWidget *window)
{
    if (!window || m_watched.contains(window))
        return;
    m_watched.removeIf([](const QPointer<QWidget> &w) { return !w; });
    m_watched.append(window);
    window->installEventFilter(this);
}

void Activation::ownerGiven(QWidget *window)
{
    if (window)
        window->installEventFilter(this);
}

bool Activation::eventFilter(QObject *watched, QEvent *event)
{
    // An owned window that comes or goes may hold the lock of its owner.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow() && ownerOf(static_cast<QWidget *>(watched)))
        reapplyFocusRule();
    if (event->type() == QEvent::EnabledChange && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow()) {
        auto *window = static_cast<QWidget *>(watched);
        applyFocusRule(window);
        if (window->isEnabled() && !lockOf(window))
            spellEnded(window);
    }
    return false;
}

void Activation::setHolder(QWidget *locked, QWidget *holder, bool holds)
{
    if (!locked || !holder)
        return;
    m_holders.removeIf([](const Holder &h) { return !h.locked || !h.holder; });
    const auto same = [&](const Holder &h) { return h.locked == locked && h.holder == holder; };
    if (holds && std::none_of(m_holders.cbegin(), m_holders.cend(), same)) {
        m_holders.append(Holder { locked, holder });
        // It comes up or goes with the lock held.
        holder->installEventFilter(this);
    } else if (!holds) {
        m_holders.removeIf(same);
    }
    reapplyFocusRule();
}

void Activation::setLocked(QWidget *window, bool locked, QWidget *by)
{
    if (!window)
        return;
    m_locked.removeIf([window](const Lock &lock) { return !lock.window || lock.window == window; });
    if (locked)
        m_locked.append(Lock { window, by ? by : window });
    watch(window);
    applyFocusRule(window);
    if (!locked && window->isEnabled())
        spellEnded(window);
}

void Activation::spellEnded(QWidget *window)
{
    m_spellsEnded.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
    m_spellsEnded.append(window);
    if (m_spellEndQueued)
        return;
    m_spellEndQueued = true;
    // Once the code that ended it is done: a window that gave the lock back goes after that.
    QTimer::singleShot(0, this, [this] {
        m_spellEndQueued = false;
        for (const QPointer<QWidget> &ended : std::exchange(m_spellsEnded, {})) {
            // It had the activation last, no window of ours took it meanwhile, and the user went
            // to no other program: the keys go back to it.
            // The window manager may not have done yet what the spell asked of it (the frame
            // minimised meanwhile) and still name it active: asked anyway, the request comes after.
            // Where it is, is read from it now: the user may have gone to another program while
            // the program was blocked, and the toolkit has not heard of it yet.
            noteWhereTheServerPutIt();
            QWidget *active = activeWindow();
            if (ended && ended == lastActive() && takesInput(ended) && isOurs() && !isLocked(ended)
                && (active == ended || !takesInput(active)))
                give(ended, true);
        }
    });
}

const Activation::Lock *Activation::lockOf(const QWidget *window) const
{
    for (const Lock &lock : m_locked)
        if (lock.window && lock.window == window)
            return &lock;
    return nullptr;
}

bool Activation::isLocked(const QWidget *window) const
{
    if (!window)
        return false;
    // Only busy (no window of its own holds the lock), a window keeps the activation.
    if (const Lock *lock = lockOf(window))
        return lock->by && holdsLock(lock->by);
    return !window->isEnabled() && holdsLock(window);
}

void Activation::reapplyFocusRule()
{
    m_watched.removeIf([](const QPointer<QWidget> &w) { return !w; });
    for (const QPointer<QWidget> &window : QList<QPointer<QWidget>>(m_watched))
        if (window)
            applyFocusRule(window);
}

// The toolkit asks for the activation of any window pressed that is not its focus window, past
// the window manager, unless that window accepts no focus; the window manager then leaves a
// window that accepts none as it is.
void Activation::applyFocusRule(QWidget *window)
{
    const bool refuse = isLocked(window);
    // A window locked with another (the float bar with the frame) while a window holds the lock
    // is no window to go to: the window manager, which keeps it above the whole program, would
    // otherwise raise it over the holder's windows (a plug-in's, which it puts in no group of
    // ours) when the user cycles through the windows.
    const Lock *lock = lockOf(window);
    standAside(window, refuse && lock && lock->by != window);
    const bool refusing = window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
    const bool ours = m_refusing.contains(window);
    m_refusing.removeIf([](const QPointer<QWidget> &w) { return !w; });
    // A window that accepts no focus of its own (a toolbar) keeps that.
    if (refuse == refusing || (!refuse && !ours))
        return;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowDoesNotAcceptFocus, refuse);
    // Not the widget's setWindowFlags: that makes its native window anew.
    window->overrideWindowFlags(flags);
    if (QWindow *handle = window->windowHandle())
        handle->setFlags(flags);
    if (refuse)
        m_refusing.append(window);
    else
        m_refusing.removeAll(window);
}

void Activation::standAside(QWidget *window, bool aside)
{
    xcb_connection_t *c = m_server ? xServer() : nullptr;
    m_standingAside.removeIf([](const QPointer<QWidget> &w) { return !w; });
    const xcb_window_t id = idOf(window);
    if (!c || id == XCB_NONE || aside == m_standingAside.contains(window))
        return;
    if (aside)
        m_standingAside.append(window);
    else
        m_standingAside.removeAll(window);
    // Out of the task bar and the pager, it is out of the window manager's window cycle too.
    static const xcb_atom_t state = atomNamed(c, "_NET_WM_STATE");
    static const xcb_atom_t skipTaskbar = atomNamed(c, "_NET_WM_STATE_SKIP_TASKBAR");
    static const xcb_atom_t skipPager = atomNamed(c, "_NET_WM_STATE_SKIP_PAGER");
    // 1: add, 0: remove; 1 at the end: a normal application's request.
    askWindowManager(c, id, state, { aside ? 1u : 0u, skipTaskbar, skipPager, 1 });
}

QWidget *Activation::lockedActiveOnServer() const
{
    xcb_connection_t *c = xServer();
    QWidget *active = c ? windowOfOurs(activeOnServer(c)) : nullptr;
    return isLocked(active) ? active : nullptr;
}

void Activation::handBackOnServer(const QWidget *locked, bool pluginRuns)
{
    xcb_connection_t *c = xServer();
    QWidget *target = lastTakingInput(locked);
    if (!target)
        target = holderOf(locked);
    if (!c || !target)
        return;
    // A plug-in's window holds the lock over the window of ours that started it, its question
    // over that window.
    xcb_window_t holder = XCB_NONE;
    if (pluginRuns) {
        xcb_window_t above = othersWindowOwnedBy(c, xcb_window_t(target->winId()));
        for (int depth = 0; above != XCB_NONE && depth < 8; ++depth) {
            holder = above;
            above = othersWindowOwnedBy(c, above);
        }
    }
    if (holder == XCB_NONE) {
        give(target);
        return;
    }
    activateOnServer(c, holder, idOf(locked));
}

void Activation::focusWindowChanged(QWindow *window)
{
    // A window that holds a lock has come or gone.
    reapplyFocusRule();
    if (!window)
        return;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() != window)
            continue;
        const Qt::WindowType type = widget->windowType();
        // A window that takes no input was given the activation by the window manager, not
        // chosen by the user.
        if (type == Qt::Popup || type == Qt::ToolTip)
            return;
        // A window locked by one it owns (Font Tables under Search Fonts) activated on a click:
        // once the window manager is done, the window the user was in gets the activation back.
        // A window that is only busy keeps it.
        if (!widget->isEnabled() && holdsLock(widget)) {
            watch(widget);
            QTimer::singleShot(0, this, [this, locked = QPointer<QWidget>(widget)] {
                if (locked && !locked->isEnabled()
                    && (m_server || QApplication::activeWindow() == locked) && holdsLock(locked))
                    handBackFrom(locked);
            });
            return;
        }
        watch(widget);
        note(widget);
        watchGoing(widget);
        return;
    }
}

void Activation::watchGoing(QWidget *window)
{
    disconnect(m_going);
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    m_going = connect(handle, &QWindow::visibleChanged, this,
        [this, going = QPointer<QWidget>(window)](bool visible) {
            if (!visible && going)
                goes(going);
        });
}

void Activation::goes(QWidget *window)
{
    disconnect(m_going);
    // Told before the window manager learns that the window went: asked now, the activation goes
    // where it belongs while a window of ours still has it. Asked later, a window manager that
    // meanwhile gave it to another program by its own order refuses the program's request as
    // focus stealing. A window opened from none (the frame) leaves it to the window manager.
    if (QGuiApplication::focusWindow() != window->windowHandle() || !ownerOf(window))
        return;
    give(lastTakingInput(window));
}

void Activation::note(QWidget *window)
{
    m_history.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
    m_history.append(window);
}

QWidget *Activation::lastActive() const
{
    const QWidget *last = m_history.isEmpty() ? nullptr : m_history.constLast().data();
    return last && last->isVisible() ? m_history.constLast().data() : nullptr;
}

QWidget *Activation::activeWindow() const
{
    xcb_connection_t *c = m_server ? xServer() : nullptr;
    return c ? windowOfOurs(activeOnServer(c)) : QApplication::activeWindow();
}

bool Activation::isOurs() const
{
    if (xcb_connection_t *c = m_server ? xServer() : nullptr) {
        // The server's word, read now: the toolkit still names the window of ours that had it
        // while the events of the user's going elsewhere wait in the queue. The keys go to a
        // window of ours that has the focus before the window manager names it.
        xcb_get_input_focus_reply_t *focus
            = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        const xcb_window_t keys = focus ? focus->focus : xcb_window_t(XCB_NONE);
        std::free(focus);
        if (keys != XCB_NONE && keys != XCB_INPUT_FOCUS_POINTER_ROOT && madeByUs(c, keys))
            return true;
        const xcb_window_t active = activeOnServer(c);
        if (active != XCB_NONE && madeByUs(c, active))
            return true;
        // A plug-in's window is ours while the plug-in says it has the activation; one that
        // is still named as the plug-in ends was where the user was.
        if (active != XCB_NONE)
            return pluginRuns() ? pluginHasIt() : hostedByUs(c, active);
    } else if (QApplication::activeWindow()) {
        return true;
    }
    if (m_activationLeftForPlugin)
        return m_pluginHasActivation && m_pluginHasActivation();
    return !m_activationLeft;
}

bool Activation::pluginRuns() const
{
    return m_pluginRunning && m_pluginRunning();
}

bool Activation::pluginHasIt() const
{
    return pluginRuns() && m_pluginHasActivation && m_pluginHasActivation();
}

void Activation::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        m_activationLeft = false;
        m_activationLeftForPlugin = false;
        return;
    }
    // On X only the window manager's word tells that another program took it.
    if (m_server)
        noteWhereTheServerPutIt();
    else
        activationLeft();
}

QWidget *Activation::holderOf(const QWidget *locked) const
{
    if (!locked)
        return nullptr;
    for (const Holder &h : m_holders)
        if (h.locked == locked && takesInput(h.holder))
            return h.holder;
    // A nested lock: its holder, named at the frame, is owned by the window it disables besides.
    if (!locked->isEnabled())
        for (const Holder &h : m_holders)
            if (takesInput(h.holder) && ownerOf(h.holder) == locked)
                return h.holder;
    return nullptr;
}

bool Activation::holdsLock(const QWidget *locked) const
{
    return holderOf(locked) != nullptr;
}

bool Activation::takesInput(const QWidget *window)
{
    return window && window->isVisible() && window->isEnabled() && !window->isMinimized();
}

QWidget *Activation::lastTakingInput(const QWidget *except) const
{
    for (auto it = m_history.crbegin(); it != m_history.crend(); ++it)
        if (*it != except && takesInput(*it))
            return *it;
    return nullptr;
}

void Activation::handBack(QWidget *to)
{
    if (!isOurs())
        return;
    // Asked for no window in particular, a window of ours that takes input keeps it.
    if (!to && takesInput(QApplication::activeWindow()))
        return;
    QWidget *target = to ? to->window() : nullptr;
    give(takesInput(target) ? target : lastTakingInput(nullptr));
}

void Activation::handBackFrom(const QWidget *locked)
{
    if (m_server) {
        // Only where the window manager really put the activation: a window of ours that the
        // toolkit believes active may have asked for it in vain, and a plug-in that says it has
        // it may say so late.
        const bool plugin = pluginRuns();
        if (const QWidget *active = lockedActiveOnServer())
            handBackOnServer(active, plugin);
        return;
    }
    if (!isOurs() || pluginHasIt() || !isLocked(locked))
        return;
    QWidget *target = lastTakingInput(locked);
    // A locked window no window of ours had the activation after: the window that holds its lock.
    give(target ? target : holderOf(locked));
}

void Activation::pluginLetGo()
{
    if (m_server) {
        // Gone to another program, the user stays there.
        if (const QWidget *locked = lockedActiveOnServer())
            handBackOnServer(locked, pluginRuns());
        return;
    }
    const QWidget *active = QApplication::activeWindow();
    if (active && !active->isEnabled())
        handBackFrom(active);
}

void Activation::give(QWidget *target, bool askAnyway)
{
    // Never from another program the user went to.
    if (!target || !isOurs())
        return;
    target->raise();
    xcb_connection_t *c = m_server ? xServer() : nullptr;
    const bool active
        = c ? activeOnServer(c) == idOf(target) : QApplication::activeWindow() == target;
    if (askAnyway && target->windowHandle()) {
        // Asked past the toolkit, which asks nothing for a window it believes active.
        target->windowHandle()->requestActivate();
        note(target);
    } else if (!active) {
        target->activateWindow();
        // Where the activation goes, before the window manager has given it: what asks next
        // (the end of a lock) finds it there.
        note(target);
    }
}

void Activation::restore(QWidget *window, Qt::WindowStates state)
{
    if (!window)
        return;
    xcb_connection_t *c = m_server ? xServer() : nullptr;
    const xcb_window_t id = c ? idOf(window) : xcb_window_t(XCB_NONE);
    if (id != XCB_NONE && window->isMinimized() && !isOurs()) {
        // Mapped again, a minimised window is given the activation by the window manager (that
        // is how the user brings one back). Asked for its normal state instead, it comes back
        // without it, and the toolkit's map that follows finds it up already.
        static const xcb_atom_t changeState = atomNamed(c, "WM_CHANGE_STATE");
        askWindowManager(c, id, changeState, { 1 }); // NormalState
    }
    window->setWindowState(state);
    window->show();
}

} // namespace pelapad::platform
