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
    // A file this copy took from a later start but cannot open any more, as it is ending: a new
    // start opens it once this copy has gone.
    virtual void openAfterEnd(const QString &path) = 0;
};

// Remembers the request; once the program has ended (its single-instance server gone, so the
// new start cannot hand itself back to this one), runIfRequested() refreshes the font cache of
// the user's font folders and starts the program again with the same arguments, then once more
// for each file left to open, each as its own start: the first to run takes the others' files.
// All go through the process service with argument lists.
class PelapadRestartService : public RestartService
{
public:
    PelapadRestartService(platform::ProcessService &processes, QString program,
        QStringList arguments, QStringList fontFolders);

    void requestRestart() override { m_requested = true; }
    void openAfterEnd(const QString &path) override { m_toOpen << path; }
    bool requested() const { return m_requested; }
    // Does nothing unless a restart was requested or a file is left to open. True when the
    // program was started again, for each.
    bool runIfRequested();

    // Longest wait for the font cache before the program starts anyway.
    static constexpr int FontCacheWaitMs = 60000;

private:
    platform::ProcessService &m_processes;
    QString m_program;
    QStringList m_arguments;
    QStringList m_fontFolders;
    bool m_requested = false;
    QStringList m_toOpen;
};

// The folders where a user installs fonts of their own that exist: $XDG_DATA_HOME/fonts and
// ~/.fonts.
QStringList userFontFolders();

} // namespace pelapad::mainwindow
