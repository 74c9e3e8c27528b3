#pragma once

// LockWindowUpdate: the painting of one window held back while a command rebuilds its text.

#include <QPointer>
#include <QWidget>

namespace pelapad::richtext {

// Holds the painting of widget for its lifetime; a window already locked stays locked.
class PaintLock
{
public:
    explicit PaintLock(QWidget *widget)
        : m_widget(widget)
        , m_locked(widget && widget->updatesEnabled())
    {
        if (m_locked)
            m_widget->setUpdatesEnabled(false);
    }
    ~PaintLock()
    {
        if (m_locked && m_widget)
            m_widget->setUpdatesEnabled(true);
    }
    PaintLock(const PaintLock &) = delete;
    PaintLock &operator=(const PaintLock &) = delete;

private:
    QPointer<QWidget> m_widget;
    bool m_locked;
};

// The unscoped form: locks widget and releases the window locked before; nullptr releases.
void lockWindowUpdate(QWidget *widget);

} // namespace pelapad::richtext
