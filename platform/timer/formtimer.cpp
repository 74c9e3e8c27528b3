/*
 * Runs a QTimer from an enabled flag and an interval. Every setter goes through restart, which
 * runs the timer only while it is enabled, the interval is positive and no unshown form is
 * pending. A timer made enabled under a hidden widget parent waits, by an event filter, for that
 * parent's ShowToParent before it starts counting.
 */
#include "platform/timer/formtimer.h"

#include <QEvent>
#include <QVariant>

namespace pelapad::platform {

FormTimer::FormTimer(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { Q_EMIT Timer(); });
}

FormTimer::FormTimer(const QString &objectName, int interval, bool enabled, QObject *parent)
    : FormTimer(parent)
{
    setObjectName(objectName);
    // The interval is assigned directly, so the only restart runs in setEnabled, after any unshown
    // form is recorded.
    m_interval = interval;
    // Read as a property: this layer knows no widgets.
    if (enabled && parent && parent->isWidgetType() && !parent->property("visible").toBool()) {
        m_unshownForm = parent;
        parent->installEventFilter(this);
    }
    setEnabled(enabled);
}

bool FormTimer::eventFilter(QObject *watched, QEvent *event)
{
    // The last thing a widget's show() does, after the events it ran.
    if (watched == m_unshownForm && event->type() == QEvent::ShowToParent) {
        m_unshownForm->removeEventFilter(this);
        m_unshownForm = nullptr;
        // The form is cleared first, so that restart may start the timer.
        restart();
    }
    return QObject::eventFilter(watched, event);
}

void FormTimer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

void FormTimer::setInterval(int milliseconds)
{
    // A negative interval becomes 0, which restart treats as stopped.
    m_interval = milliseconds < 0 ? 0 : milliseconds;
    restart();
}

void FormTimer::restart()
{
    if (m_enabled && m_interval > 0 && !m_unshownForm)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

bool FormTimer::fireForTest()
{
    // The conditions are those of restart without the unshown form, so a test can tick a timer
    // whose form never shows.
    if (!m_enabled || m_interval <= 0)
        return false;
    Q_EMIT Timer();
    return true;
}

} // namespace pelapad::platform
