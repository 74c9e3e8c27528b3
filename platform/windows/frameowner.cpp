#include "platform/windows/frameowner.h"

#include "platform/windows/activation.h"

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
    (void)Activation::instance();
    frame->installEventFilter(this);
}

void FrameOwner::setLocked(bool locked)
{
    m_locked = locked;
}

void FrameOwner::lockWith(QWidget *window)
{
    if (!window || m_lockedWith.contains(window))
        return;
    m_lockedWith.append(window);
    window->installEventFilter(this);
}

bool FrameOwner::owns(const QWidget *window) const
{
    const QWindow *frame = m_frame->windowHandle();
    const QWindow *handle = window->windowHandle();
    return frame && handle && handle->transientParent() == frame
        && window->windowType() == Qt::Dialog;
}

QWidget *FrameOwner::lastActive() const
{
    return Activation::instance().lastActive();
}

bool FrameOwner::activationIsOurs() const
{
    return Activation::instance().isOurs();
}

void FrameOwner::setPluginRunning(std::function<bool()> running)
{
    Activation::instance().setPluginRunning(std::move(running));
}

void FrameOwner::setPluginHasActivation(std::function<bool()> has)
{
    Activation::instance().setPluginHasActivation(std::move(has));
}

void FrameOwner::handBackActivation()
{
    if (m_locked)
        Activation::instance().handBackFrom(m_frame);
}

bool FrameOwner::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_locked)
        return false;
    if (event->type() == QEvent::Close && event->spontaneous() && watched == m_frame) {
        // The close box of the locked window: like the rest of it, it takes no click.
        event->ignore();
        QTimer::singleShot(0, this, &FrameOwner::handBackActivation);
        return true;
    }
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow()) {
        // The window manager has raised and focused it on a click; once it is done, the window
        // the user was in gets both back.
        QTimer::singleShot(0, this, &FrameOwner::handBackActivation);
    }
    return false;
}

} // namespace pelapad::platform
