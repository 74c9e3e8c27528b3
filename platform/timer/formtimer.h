#pragma once

// A form's timer as the windows use it: a command queue. A caller puts its parameter in Tag
// and sets Enabled; the handler (connected to Timer) disables a one-shot timer first, reads
// Tag and does the work. The timer only ticks while Enabled and Interval > 0.
// A timer that is on where its form (a widget parent not shown yet) is made counts from when the
// form's show() has returned, not from its making: show() may run events (a splash window's does,
// before the event loop runs), and a tick in there would run its handler under that show(), on
// a window that is not up yet.

#include <QObject>
#include <QString>
#include <QTimer>

namespace pelapad::platform {

class FormTimer : public QObject
{
    Q_OBJECT

public:
    explicit FormTimer(QObject *parent = nullptr);
    FormTimer(const QString &objectName, int interval, bool enabled, QObject *parent);

    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    bool Enabled() const { return m_enabled; }
    // Enabling (again) restarts the count from zero.
    void setEnabled(bool enabled);

    int Interval() const { return m_interval; }
    // Restarts the count while enabled; 0 stops ticks without clearing Enabled.
    void setInterval(int milliseconds);

    // Test hook: one tick now, without an event loop, when the timer would tick.
    // Returns whether it ticked.
    bool fireForTest();

Q_SIGNALS:
    void Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restart();

    QTimer m_timer;
    QString m_tag;
    int m_interval = 0;
    bool m_enabled = false;
    QObject *m_unshownForm = nullptr;
};

} // namespace pelapad::platform
