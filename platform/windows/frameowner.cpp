#include "platform/windows/frameowner.h"

#include "platform/windows/ownership.h"

#include <QApplication>
#include <QDialog>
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

bool FrameOwner::placeable(const QWidget *window)
{
    if (qobject_cast<const QDialog *>(window))
        return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

bool FrameOwner::handToOwnedWindow(QWidget *locked)
{
    if (locked->isEnabled() || !locked->isActiveWindow())
        return false;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isEnabled() && ownerOf(window) == locked) {
            window->raise();
            window->activateWindow();
            return true;
        }
    }
    return false;
}

QWidget *FrameOwner::lastActive() const
{
    return m_lastActive && m_lastActive->isVisible() ? m_lastActive.data() : nullptr;
}

bool FrameOwner::activationIsOurs() const
{
    if (QApplication::activeWindow())
        return true;
    if (m_activationLeftForPlugin)
        return m_pluginHasActivation && m_pluginHasActivation();
    return !m_activationLeft;
}

void FrameOwner::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        m_activationLeft = false;
        m_activationLeftForPlugin = false;
        return;
    }
    // A window of ours that goes takes the activation with it; one that stays up lost it to
    // another program, which a plug-in of ours may be.
    if (!m_activationLeft && !m_activationLeftForPlugin && lastActive()) {
        if (m_pluginRunning && m_pluginRunning())
            m_activationLeftForPlugin = true;
        else
            m_activationLeft = true;
    }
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
        // Sent before the window is mapped, so the place goes with the mapping. Dialogs place
        // themselves over their parent; pop-ups open where they are asked to.
        if (widget != m_frame && placeable(widget))
            placeOnOwner(widget, m_frame);
    } else if (m_locked && widget == m_frame) {
        // The window manager has raised and focused the frame on a click; once it is done, the
        // window the user was in gets both back.
        QTimer::singleShot(0, this, &FrameOwner::handBackActivation);
    } else if (!widget->isEnabled()) {
        // A window locked by a window it owns (Font Tables under Search Fonts) sends the click to
        // that window; one locked with the frame gives the activation back as the frame does.
        QTimer::singleShot(0, widget, [this, widget] {
            if (!handToOwnedWindow(widget) && m_locked)
                handBackActivation();
        });
    } else if (widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip) {
        m_lastActive = widget;
    }
    return false;
}

} // namespace pelapad::platform
