/*
 * Keeps one window in the whole process with its painting held back. Locking another window first
 * lets the previous one paint again.
 */
#include "platform/richtext/paintlock.h"

namespace pelapad::richtext {

static QPointer<QWidget> &lockedWindow()
{
    static QPointer<QWidget> window;
    return window;
}

void lockWindowUpdate(QWidget *widget)
{
    QPointer<QWidget> &locked = lockedWindow();
    if (locked == widget)
        return;
    if (locked)
        locked->setUpdatesEnabled(true);
    locked = widget;
    if (widget)
        widget->setUpdatesEnabled(false);
}

} // namespace pelapad::richtext
