#include "platform/windows/frameowner.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace pelapad::platform {

FrameOwner::FrameOwner(QWidget *frame)
    : QObject(frame)
    , m_frame(frame)
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
        &FrameOwner::applicationStateChanged);
}

FrameOwner::~FrameOwner()
{
    qApp->removeEventFilter(this);
}

void FrameOwner::setLocked(bool locked)
{
    m_locked = locked;
}

bool FrameOwner::owns(const QWidget *window) const
{
    const QWindow *frame = m_frame->windowHandle();
    const QWindow *handle = window->windowHandle();
    return frame && handle && handle->transientParent() == frame
        && window->windowType() == Qt::Dialog;
}

bool FrameOwner::ownable(const QWidget *window) const
{
    // A window with a Qt parent belongs to that parent already; pop-ups, tool palettes and
    // splash windows are not windows the user works in.
    if (!window->isWindow() || window == m_frame || window->parentWidget())
        return false;
    if (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog)
        return false;
    const QWindow *handle = window->windowHandle();
    return handle && !handle->transientParent();
}

void FrameOwner::own(QWidget *window)
{
    // The window manager is told of an owner only for dialogs. The window is shown next, so its
    // flags change without making it again.
    const Qt::WindowFlags flags = (window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
    QWindow *handle = window->windowHandle();
    window->overrideWindowFlags(flags);
    handle->setFlags(flags);
    handle->setTransientParent(m_frame->windowHandle());
}

QWidget *FrameOwner::lastActive() const
{
    return m_lastActive && m_lastActive->isVisible() ? m_lastActive.data() : nullptr;
}

bool FrameOwner::activationIsOurs() const
{
    return QApplication::activeWindow() || !m_activationLeft;
}

void FrameOwner::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        m_activationLeft = false;
        return;
    }
    // A window of ours that goes takes the activation with it; one that stays up lost it to
    // another program, which a plug-in of ours may be.
    if (!m_activationLeft)
        m_activationLeft = lastActive() && !(m_pluginRunning && m_pluginRunning());
}

void FrameOwner::handBackActivation()
{
    // The frame, and the windows locked with it, take no activation during a lock.
    const QWidget *active = QApplication::activeWindow();
    if (!m_locked || (active && active != m_frame && active->isEnabled()))
        return;
    QWidget *target = lastActive() != m_frame ? lastActive() : nullptr;
    if (!target) {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->isEnabled() && owns(window))
                target = window;
    }
    if (!target)
        return;
    target->raise();
    target->activateWindow();
}

bool FrameOwner::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == m_frame && m_locked && event->spontaneous()) {
        // The close box of the locked frame: like the rest of it, it takes no click.
        event->ignore();
        QTimer::singleShot(0, this, &FrameOwner::handBackActivation);
        return true;
    }
    if (event->type() != QEvent::Show && event->type() != QEvent::WindowActivate)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->isWindow())
        return false;
    if (event->type() == QEvent::Show) {
        // Sent before the window is mapped: the owner goes with the mapping.
        if (m_locked && ownable(widget))
            own(widget);
    } else if (m_locked && (widget == m_frame || !widget->isEnabled())) {
        // The window manager has raised and focused the frame, or a window locked with it, on a
        // click; once it is done, the window the user was in gets both back.
        QTimer::singleShot(0, this, &FrameOwner::handBackActivation);
    } else if (widget->isEnabled() && widget->windowType() != Qt::Popup
        && widget->windowType() != Qt::ToolTip) {
        m_lastActive = widget;
    }
    return false;
}

} // namespace pelapad::platform
