#include "mainwindow/core/restartservice.h"

#include "platform/process/process.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pelapad::mainwindow {

PelapadRestartService::PelapadRestartService(platform::ProcessService &processes, QString program,
    QStringList arguments, QStringList fontFolders)
    : m_processes(processes)
    , m_program(std::move(program))
    , m_arguments(std::move(arguments))
    , m_fontFolders(std::move(fontFolders))
{ }

bool PelapadRestartService::runIfRequested()
{
    if (!m_requested)
        return false;
    m_requested = false;
    if (!m_fontFolders.isEmpty()) {
        // Without fc-cache the new start still works: fontconfig rescans changed folders itself,
        // only more slowly.
        if (const auto id = m_processes.start(QStringLiteral("fc-cache"), m_fontFolders)) {
            m_processes.waitForEnd(id, FontCacheWaitMs);
            m_processes.end(id);
        }
    }
    return m_processes.startDetached(m_program, m_arguments, QDir::currentPath());
}

QStringList userFontFolders()
{
    QStringList folders;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty())
        folders << data + QStringLiteral("/fonts");
    folders << QDir::homePath() + QStringLiteral("/.fonts");
    folders.removeDuplicates();
    QStringList existing;
    for (const QString &folder : std::as_const(folders)) {
        if (QFileInfo(folder).isDir())
            existing << folder;
    }
    return existing;
}

} // namespace pelapad::mainwindow
