#include "platform/timer/formtimer.h"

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
    m_interval = interval;
    setEnabled(enabled);
}

void FormTimer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

void FormTimer::setInterval(int milliseconds)
{
    m_interval = milliseconds < 0 ? 0 : milliseconds;
    restart();
}

void FormTimer::restart()
{
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

bool FormTimer::fireForTest()
{
    if (!m_enabled || m_interval <= 0)
        return false;
    Q_EMIT Timer();
    return true;
}

} // namespace pelapad::platform
