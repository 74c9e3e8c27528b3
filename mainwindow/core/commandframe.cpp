/*
 * Two helpers for commands that run over a CommandFrame. letEventsRun runs pending events and then
 * reports whether the frame survived them, using the frame's lifetime token. askOpen shows the
 * Open dialog and returns the chosen name, or nothing when the dialog is cancelled or the name is
 * empty.
 */
#include "mainwindow/core/commandframe.h"

#include "platform/dialogs/dialogs.h"

#include <QCoreApplication>

namespace pelapad::mainwindow {

bool letEventsRun(const CommandFrame &frame)
{
    // Taken before events run, since the frame may be destroyed during processEvents.
    const std::weak_ptr<const void> alive = frame.lifetime();
    QCoreApplication::processEvents();
    return !alive.expired();
}

std::optional<QString> askOpen(
    CommandFrame &frame, const QString &dialogTitle, const QString &filter)
{
    platform::FileRequest request;
    request.title = dialogTitle;
    request.filter = filter;
    const auto answer = frame.presenter().showOpen(request);
    if (!answer || answer->fileName.isEmpty())
        return std::nullopt;
    return answer->fileName;
}

} // namespace pelapad::mainwindow
