#pragma once

// Starting outside programs and ending them again. Behind an interface so that tests record what
// would be started instead of starting it.

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QProcess;

namespace pelapad::platform {

class ProcessService
{
public:
    // 0 stands for "no process": a start that failed, or nothing started yet.
    using ProcessId = qint64;

    virtual ~ProcessService();
    // Starts program with an argument list (never through a shell), in workingFolder when it is
    // not empty; does not wait for it. 0 when it could not be started.
    virtual ProcessId start(const QString &program, const QStringList &arguments,
        const QString &workingFolder = QString())
        = 0;
    // A line of a program's standard output, without its line break.
    using LineHandler = std::function<void(const QByteArray &line)>;
    // Lines longer than this are dropped whole: what a program writes is never trusted to be short.
    static constexpr qsizetype kMaxLineLength = 1024;
    // As start(), and hands each line the program writes on its standard output to onLine: from
    // the event loop while it runs, and the rest as end() or waitForEnd() sees it finish. Its
    // standard error goes where ours goes.
    virtual ProcessId startReadingLines(const QString &program, const QStringList &arguments,
        const QString &workingFolder, LineHandler onLine)
        = 0;
    virtual bool isRunning(ProcessId id) const = 0;
    // How a process that was asked to end went: of itself (also one that had ended already), or
    // killed at the time limit, before it could finish what it does as it ends.
    enum class Ending { Ended, Killed };
    // Asks the process to end, and kills it if it has not ended within a time limit; returns at
    // once, so that nobody waits for it. ended runs once it has ended, after its last lines: from
    // the event loop, or at once for a process that has ended already or the id 0 (no error).
    using Ended = std::function<void(Ending how)>;
    virtual void end(ProcessId id, Ended ended = {}) = 0;

    struct RunResult
    {
        bool started = false; // false: the program could not be started
        bool finished = false; // false: it was still running at the time limit and was killed
        int exitCode = -1;
        bool ok() const { return started && finished && exitCode == 0; }
    };
    // Runs program to its end, waiting at most timeoutMs, and kills it past that. Its output is
    // discarded and it reads nothing.
    virtual RunResult run(const QString &program, const QStringList &arguments,
        const QString &workingFolder, int timeoutMs)
        = 0;
    struct HandOffResult
    {
        bool started = false; // false: the program could not be started
        bool stillRunning = false; // it went on past the time limit, as with the program it started
        int exitCode = -1; // once it ended; a crash counts as -1
        bool ok() const { return started && (stillRunning || exitCode == 0); }
    };
    // For a program that hands something to another one and then ends (xdg-open, xdg-email):
    // runs it, waiting at most timeoutMs for its exit status. One still running then is left to
    // run, past this service too: it may be the program it started. Output discarded, no input.
    virtual HandOffResult handOff(
        const QString &program, const QStringList &arguments, int timeoutMs)
        = 0;
    // Waits at most timeoutMs for the process to finish; true once it has (or never ran).
    virtual bool waitForEnd(ProcessId id, int timeoutMs) = 0;
    // Starts program so that it outlives this program (nothing ends it); false when it could not
    // be started.
    virtual bool startDetached(const QString &program, const QStringList &arguments,
        const QString &workingFolder = QString())
        = 0;
};

// QProcess underneath; processes still running when the service goes are ended.
class QProcessService : public ProcessService
{
public:
    // How long end() gives a process after asking it to end, before it kills it.
    static constexpr int kEndLimitMs = 3000;

    QProcessService();
    ~QProcessService() override;

    ProcessId start(const QString &program, const QStringList &arguments,
        const QString &workingFolder = QString()) override;
    ProcessId startReadingLines(const QString &program, const QStringList &arguments,
        const QString &workingFolder, LineHandler onLine) override;
    bool isRunning(ProcessId id) const override;
    void end(ProcessId id, Ended ended = {}) override;
    RunResult run(const QString &program, const QStringList &arguments,
        const QString &workingFolder, int timeoutMs) override;
    HandOffResult handOff(
        const QString &program, const QStringList &arguments, int timeoutMs) override;
    bool waitForEnd(ProcessId id, int timeoutMs) override;
    bool startDetached(const QString &program, const QStringList &arguments,
        const QString &workingFolder = QString()) override;

private:
    struct Lines
    {
        LineHandler onLine;
        QByteArray partial;
        // The line being read grew past the limit: the rest of it goes too.
        bool dropping = false;
    };
    // Starts the process, its standard output read here or going where ours goes; 0 when it
    // could not be started.
    ProcessId keep(std::unique_ptr<QProcess> process, bool readOutput);
    void readLines(ProcessId id, bool finished);
    // Its last lines read, the process goes.
    void ended(ProcessId id, bool fromItsSignal);

    std::map<ProcessId, std::unique_ptr<QProcess>> m_processes;
    std::map<ProcessId, Lines> m_lines;
    // Asked to end, not ended yet.
    std::set<ProcessId> m_ending;
    // Hand-offs still running at their time limit.
    std::vector<QProcess *> m_leftRunning;
    ProcessId m_next = 1;
};

} // namespace pelapad::platform
