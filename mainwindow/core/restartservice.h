#pragma once

// Restarting Pelapad after the first run's lesson, so that fonts the user has just installed are
// seen: behind an interface so that tests record the request instead of making it. The machine
// itself is never restarted; on Linux a refreshed font cache is all new fonts need.

#include <QString>
#include <QStringList>

namespace pelapad::platform {
class ProcessService;
}

namespace pelapad::mainwindow {

class RestartService
{
public:
    virtual ~RestartService() = default;
    // Asked once the program has agreed to close.
    virtual void requestRestart() = 0;
};

// Remembers the request; once the program has ended (its single-instance server gone, so the
// new start cannot hand itself back to this one), runIfRequested() refreshes the font cache of
// the user's font folders and starts the program again with the same arguments. Both go
// through the process service with argument lists.
class PelapadRestartService : public RestartService
{
public:
    PelapadRestartService(platform::ProcessService &processes, QString program,
        QStringList arguments, QStringList fontFolders);

    void requestRestart() override { m_requested = true; }
    bool requested() const { return m_requested; }
    // Does nothing unless a restart was requested. True when the program was started again.
    bool runIfRequested();

    // Longest wait for the font cache before the program starts anyway.
    static constexpr int FontCacheWaitMs = 60000;

private:
    platform::ProcessService &m_processes;
    QString m_program;
    QStringList m_arguments;
    QStringList m_fontFolders;
    bool m_requested = false;
};

// The folders where a user installs fonts of their own that exist: $XDG_DATA_HOME/fonts and
// ~/.fonts.
QStringList userFontFolders();

} // namespace pelapad::mainwindow
