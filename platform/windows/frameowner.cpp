#include "platform/windows/frameowner.h"

#include "platform/windows/activation.h"
#include "platform/windows/ownership.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace pelapad::platform {

namespace {

bool isUserInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

// A disabled widget drops the user's input in its own handlers only: the filters that watch a
// control for clicks (a list's viewport, a label that acts as a link) still see it. The locked
// window's own native window gets every piece of input first, before any widget of it: there the
// whole locked window takes none.
class FrameOwner::InputGate : public QObject
{
public:
    explicit InputGate(QObject *parent)
        : QObject(parent)
    { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->spontaneous() && isUserInput(event);
    }
};

FrameOwner::FrameOwner(QWidget *frame)
    : QObject(frame)
    , m_frame(frame)
    , m_gate(new InputGate(this))
{
    (void)Activation::instance();
    frame->installEventFilter(this);
}

FrameOwner::~FrameOwner() = default;

void FrameOwner::gate(QWidget *window, bool closed)
{
    Activation::instance().setLocked(window, closed, m_frame);
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!handle)
        return;
    if (closed)
        handle->installEventFilter(m_gate);
    else
        handle->removeEventFilter(m_gate);
}

void FrameOwner::setLocked(bool locked)
{
    if (locked != m_locked) {
        gate(m_frame, locked);
        for (const QPointer<QWidget> &window : m_lockedWith)
            gate(window, locked);
    }
    m_locked = locked;
}

void FrameOwner::heldBy(QWidget *holder, bool holds)
{
    // A holder that names no owner of its own is owned by the frame, which the window manager
    // then keeps it above.
    if (holds && holder && !ownerOf(holder))
        setOwner(holder, m_frame);
    Activation::instance().setHolder(m_frame, holder, holds);
}

void FrameOwner::lockWith(QWidget *window)
{
    if (!window || m_lockedWith.contains(window))
        return;
    m_lockedWith.append(window);
    window->installEventFilter(this);
    if (m_locked)
        gate(window, true);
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

std::function<bool()> FrameOwner::whileHere(std::function<bool()> ask)
{
    return [owner = QPointer<FrameOwner>(this), ask = std::move(ask)] {
        return owner && !owner->m_pluginForgotten && ask();
    };
}

void FrameOwner::setPluginRunning(std::function<bool()> running)
{
    m_pluginForgotten = false;
    Activation::instance().setPluginRunning(whileHere(std::move(running)));
}

void FrameOwner::setPluginHasActivation(std::function<bool()> has)
{
    m_pluginForgotten = false;
    Activation::instance().setPluginHasActivation(whileHere(std::move(has)));
}

void FrameOwner::forgetPlugin()
{
    m_pluginForgotten = true;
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
