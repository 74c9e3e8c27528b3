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

void FrameOwner::handToOwnedWindow(QWidget *locked)
{
    if (locked->isEnabled() || !locked->isActiveWindow())
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isEnabled() && ownerOf(window) == locked) {
            window->raise();
            window->activateWindow();
            return;
        }
    }
}

void FrameOwner::handBackActivation()
{
    if (!m_locked || (QApplication::activeWindow() && QApplication::activeWindow() != m_frame))
        return;
    QWidget *target = m_lastActive && m_lastActive->isVisible() ? m_lastActive.data() : nullptr;
    if (!target) {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && owns(window))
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
    } else if (widget == m_frame) {
        // The window manager has raised and focused the frame on a click; once it is done, the
        // window the user was in gets both back.
        if (m_locked)
            QTimer::singleShot(0, this, &FrameOwner::handBackActivation);
    } else if (!widget->isEnabled()) {
        // Another window locked by a window it owns (Font Tables under Search Fonts): the click
        // that activated it goes to the window it waits for.
        QTimer::singleShot(0, widget, [widget] { handToOwnedWindow(widget); });
    } else if (widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip) {
        m_lastActive = widget;
    }
    return false;
}

} // namespace pelapad::platform
