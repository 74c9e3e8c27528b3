#include "platform/windows/activation.h"

#include "platform/windows/ownership.h"

#include <algorithm>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace pelapad::platform {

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
    focusWindowChanged(QGuiApplication::focusWindow());
}

void Activation::focusWindowChanged(QWindow *window)
{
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
        if (!widget->isEnabled()) {
            QTimer::singleShot(0, this, [this, locked = QPointer<QWidget>(widget)] {
                if (locked && !locked->isEnabled() && QApplication::activeWindow() == locked
                    && holdsLock(locked))
                    handBackFrom(locked);
            });
            return;
        }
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

bool Activation::isOurs() const
{
    if (QApplication::activeWindow())
        return true;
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
    // A window of ours that goes takes the activation with it; one that stays up lost it to
    // another program, which a plug-in of ours may be.
    if (!m_activationLeft && !m_activationLeftForPlugin && lastActive()) {
        if (pluginRuns())
            m_activationLeftForPlugin = true;
        else
            m_activationLeft = true;
    }
}

bool Activation::holdsLock(const QWidget *locked)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [locked](const QWidget *window) {
        return takesInput(window) && ownerOf(window) == locked;
    });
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
    if (!isOurs() || pluginHasIt())
        return;
    QWidget *target = lastTakingInput(locked);
    // A locked window no window of ours had the activation after: the window it owns.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!target && takesInput(window) && ownerOf(window) == locked)
            target = window;
    give(target);
}

void Activation::pluginLetGo()
{
    const QWidget *active = QApplication::activeWindow();
    if (active && !active->isEnabled())
        handBackFrom(active);
}

void Activation::give(QWidget *target)
{
    if (!target)
        return;
    target->raise();
    if (QApplication::activeWindow() != target) {
        target->activateWindow();
        // Where the activation goes, before the window manager has given it: what asks next
        // (the end of a lock) finds it there.
        note(target);
    }
}

} // namespace pelapad::platform
