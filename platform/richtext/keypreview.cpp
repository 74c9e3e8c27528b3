/*
 * Previews keys for a form. An event filter on the whole application sees each key press sent to
 * the form or to any widget inside it. For each one it emits KeyDown with the Windows key code and
 * shift mask, and it swallows the press when a handler sets the code to 0. A press that climbs
 * from an ignoring child to its parents is previewed only once.
 */
#include "platform/richtext/keypreview.h"

#include "platform/richtext/keymap.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace pelapad::richtext {

KeyPreview::KeyPreview(QWidget *form)
    : QObject(form)
    , m_form(form)
{
    QCoreApplication::instance()->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    // A release clears the remembered press, so only one press is deduplicated at a time. A later
    // press that lands at the same address is then previewed again.
    if (event->type() == QEvent::KeyRelease)
        m_last = nullptr;
    if (event->type() != QEvent::KeyPress || !m_form || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget != m_form && !m_form->isAncestorOf(widget))
        return false;
    // A key that a control ignored travels on to its parents: the form saw it already.
    if (event == m_last && m_lastReceiver && widget != m_lastReceiver
        && widget->isAncestorOf(m_lastReceiver))
        return false;
    m_last = event;
    m_lastReceiver = widget;
    const VirtualKey key = virtualKey(*static_cast<QKeyEvent *>(event));
    if (!key.keyCode)
        return false;
    int keyCode = key.keyCode;
    int shift = key.shift;
    Q_EMIT KeyDown(keyCode, shift);
    if (keyCode == 0) {
        event->accept();
        return true;
    }
    return false;
}

} // namespace pelapad::richtext
