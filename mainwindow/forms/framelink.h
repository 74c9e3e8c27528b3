#pragma once

// How the main window's tool windows reach the frame without its header: through AppContext's
// gMain, its document area and its command timers, by the names they carry.

#include "document/forms/frmdocument.h"
#include "platform/context/appcontext.h"
#include "platform/timer/formtimer.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace pelapad::mainwindow {

inline QWidget *frameWindow(const platform::AppContext &context)
{
    return qobject_cast<QWidget *>(context.gMain.data());
}

// The active document, also while a tool window has the focus.
inline document::frmDocument *activeDocument(const platform::AppContext &context)
{
    QWidget *frame = frameWindow(context);
    auto *area = frame ? frame->findChild<QMdiArea *>(QStringLiteral("MDIClient")) : nullptr;
    QMdiSubWindow *sub = area ? area->currentSubWindow() : nullptr;
    return sub ? qobject_cast<document::frmDocument *>(sub->widget()) : nullptr;
}

// The frame's TimerN (its own, not a document's of the same name).
inline platform::FormTimer *frameTimer(const platform::AppContext &context, int number)
{
    QObject *frame = context.gMain.data();
    return frame ? frame->findChild<platform::FormTimer *>(QStringLiteral("Timer%1").arg(number),
                                                            Qt::FindDirectChildrenOnly)
                 : nullptr;
}

} // namespace pelapad::mainwindow
