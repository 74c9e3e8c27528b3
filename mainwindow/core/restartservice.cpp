/*
 * Carries out, after the program has ended, a restart and the opening of files left over. A
 * restart first runs fc-cache over the user's font folders, waiting at most FontCacheWaitMs and
 * then ending it, and then starts the program detached with its own arguments. After that, each
 * path still waiting gets its own detached start. userFontFolders collects the font folders that
 * exist.
 */
#include "mainwindow/core/restartservice.h"

#include "platform/process/process.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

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
    bool started = true;
    // std::exchange clears the request, so a second call won't restart again.
    if (std::exchange(m_requested, false)) {
        if (!m_fontFolders.isEmpty()) {
            // Without fc-cache the new start still works: fontconfig rescans changed folders
            // itself, only more slowly.
            if (const auto id = m_processes.start(QStringLiteral("fc-cache"), m_fontFolders)) {
                m_processes.waitForEnd(id, FontCacheWaitMs);
                m_processes.end(id);
            }
        }
        started = m_processes.startDetached(m_program, m_arguments, QDir::currentPath());
    } else if (m_toOpen.isEmpty()) {
        return false;
    }
    // A file's path is absolute: it names the file from any folder.
    for (const QString &path : std::exchange(m_toOpen, {}))
        started = m_processes.startDetached(m_program, { path }, QDir::currentPath()) && started;
    return started;
}

QStringList userFontFolders()
{
    QStringList folders;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty())
        folders << data + QStringLiteral("/fonts");
    folders << QDir::homePath() + QStringLiteral("/.fonts");
    // Duplicates are dropped, then only folders that are real directories are kept for fc-cache.
    folders.removeDuplicates();
    QStringList existing;
    for (const QString &folder : std::as_const(folders)) {
        if (QFileInfo(folder).isDir())
            existing << folder;
    }
    return existing;
}

} // namespace pelapad::mainwindow
