#include "platform/windows/activation.h"

#include "platform/windows/ownership.h"
#include "platform/windows/windowmanager.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace pelapad::platform {

namespace {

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

// Another program's window kept above one of ours: a plug-in's (or its question), made transient
// for the window of ours that started it, which may have gone since.
bool hostedByUs(xcb_window_t id)
{
    // A window that has gone is no program the user went to: the window manager still names a
    // plug-in's window, or its question, for a moment after the plug-in ended.
    if (!wm::exists(id))
        return true;
    // A plug-in's question is owned by its window, which is owned by ours: up the chain, which
    // a few steps end.
    for (int step = 0; step < 8; ++step) {
        const xcb_window_t owner = wm::transientFor(id);
        if (owner == XCB_NONE || owner == id)
            return false;
        id = owner;
        if (wm::madeByUs(id))
            return true;
    }
    return false;
}

// Another program's window that the window manager keeps above `owner` (a plug-in's, made
// transient for the window of ours that started it), the uppermost; none when there is none.
xcb_window_t othersWindowOwnedBy(xcb_window_t owner)
{
    const QList<xcb_window_t> order = wm::stacking();
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        if (!windowOfOurs(*it) && wm::transientFor(*it) == owner)
            return *it;
    }
    return XCB_NONE;
}

} // namespace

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
    // Told when the window manager moves the activation, whatever the toolkit believes.
    if (wm::connection())
        m_server = new wm::ActiveWindowWatch([this] { serverActivationChanged(); });
    focusWindowChanged(QGuiApplication::focusWindow());
}

Activation::~Activation()
{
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
        else
            takeBackFromFallback();
    });
}

void Activation::noteWhereTheServerPutIt()
{
    const xcb_window_t active = wm::activeWindow();
    // Not where the user went: where the window manager put it once the plug-in's window the user
    // was in had gone.
    if (fellBackFromPlugin(active))
        return;
    // A window that has gone tells nothing of where the user is, nor whose it was.
    if (active != XCB_NONE && active != m_lastNamed.window && wm::exists(active))
        m_lastNamed = { active, !wm::madeByUs(active) && hostedByUs(active) };
    // No window at all has it when the window manager took it from one of ours that stopped
    // taking the focus, or ours that had it went: the user went nowhere. A window of ours that
    // has just gone may still be named, and so may the window of a plug-in that has just ended.
    if (active != XCB_NONE && !wm::madeByUs(active) && (pluginRuns() || !hostedByUs(active)))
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
    // Before the window is mapped: the window manager reads its states as it takes it on.
    if (event->type() == QEvent::Show && holdsAny(watched))
        sayModal(static_cast<QWidget *>(watched));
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
    sayModal(holder);
    reapplyFocusRule();
}

bool Activation::holdsAny(const QObject *window) const
{
    return std::any_of(m_holders.cbegin(), m_holders.cend(),
        [window](const Holder &h) { return h.holder && h.holder == window; });
}

void Activation::sayModal(QWidget *holder)
{
    const xcb_window_t id = idOf(holder);
    if (!m_server || id == XCB_NONE)
        return;
    // Modal with no owner, it would be modal for every window of the program.
    const bool holds = holdsAny(holder) && ownerOf(holder);
    // A window the toolkit made modal itself stays so.
    if (holds || holder->windowHandle()->modality() == Qt::NonModal)
        wm::setState(id, holds, "_NET_WM_STATE_MODAL");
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
    m_standingAside.removeIf([](const QPointer<QWidget> &w) { return !w; });
    const xcb_window_t id = idOf(window);
    if (!m_server || id == XCB_NONE || aside == m_standingAside.contains(window))
        return;
    if (aside)
        m_standingAside.append(window);
    else
        m_standingAside.removeAll(window);
    // Out of the task bar and the pager, it is out of the window manager's window cycle too.
    wm::setStates(id, aside, "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER");
}

QWidget *Activation::lockedActiveOnServer() const
{
    QWidget *active = windowOfOurs(wm::activeWindow());
    return isLocked(active) ? active : nullptr;
}

quint32 Activation::pluginWindowOver(const QWidget *window)
{
    // A plug-in's window holds the lock over the window of ours that started it, its question
    // over that window.
    xcb_window_t holder = XCB_NONE;
    xcb_window_t above = othersWindowOwnedBy(xcb_window_t(window->winId()));
    for (int depth = 0; above != XCB_NONE && depth < 8; ++depth) {
        holder = above;
        above = othersWindowOwnedBy(above);
    }
    return holder;
}

bool Activation::fellBackFromPlugin(quint32 active) const
{
    return m_server && m_lastNamed.plugins && active != XCB_NONE && active != m_lastNamed.window
        && !wm::madeByUs(active) && !hostedByUs(active)
        && !wm::clients().contains(m_lastNamed.window);
}

void Activation::takeBackFromFallback()
{
    if (!fellBackFromPlugin(wm::activeWindow()))
        return;
    m_lastNamed = {};
    QWidget *target = lastTakingInput(nullptr);
    if (!target)
        return;
    const xcb_window_t over = pluginWindowOver(target);
    if (over == XCB_NONE)
        target->raise();
    // On the user's behalf, who ended the plug-in: asked by the program itself, the activation
    // would be refused as taken from the program the window manager chose.
    wm::activate(over != XCB_NONE ? over : idOf(target), wm::Source::User);
    note(target);
}

void Activation::handBackOnServer(const QWidget *locked, bool pluginRuns)
{
    QWidget *target = lastTakingInput(locked);
    if (!target)
        target = holderOf(locked);
    if (!wm::connection() || !target)
        return;
    const xcb_window_t holder = pluginRuns ? pluginWindowOver(target) : xcb_window_t(XCB_NONE);
    if (holder == XCB_NONE) {
        give(target);
        return;
    }
    // On the user's behalf: the click on a locked window of ours.
    wm::activate(holder, wm::Source::User, idOf(locked));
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
    return m_server ? windowOfOurs(wm::activeWindow()) : QApplication::activeWindow();
}

bool Activation::isOurs() const
{
    if (m_server) {
        // The server's word, read now: the toolkit still names the window of ours that had it
        // while the events of the user's going elsewhere wait in the queue. The keys go to a
        // window of ours that has the focus before the window manager names it.
        if (wm::madeByUs(wm::inputFocus()))
            return true;
        const xcb_window_t active = wm::activeWindow();
        if (wm::madeByUs(active) || fellBackFromPlugin(active))
            return true;
        // A plug-in's window is ours while the plug-in says it has the activation; one that
        // is still named as the plug-in ends was where the user was.
        if (active != XCB_NONE)
            return pluginRuns() ? pluginHasIt() : hostedByUs(active);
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
        // Gone to another program, the user stays there; one that the window manager chose as
        // the window the user was in went is no such program.
        if (const QWidget *locked = lockedActiveOnServer())
            handBackOnServer(locked, pluginRuns());
        else
            takeBackFromFallback();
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
    const bool active
        = m_server ? wm::activeWindow() == idOf(target) : QApplication::activeWindow() == target;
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
    const xcb_window_t id = m_server ? idOf(window) : xcb_window_t(XCB_NONE);
    if (id != XCB_NONE && window->isMinimized() && !isOurs()) {
        // Mapped again, a minimised window is given the activation by the window manager (that
        // is how the user brings one back). Asked for its normal state instead, it comes back
        // without it, and the toolkit's map that follows finds it up already.
        wm::askForNormalState(id);
    }
    window->setWindowState(state);
    window->show();
}

} // namespace pelapad::platform
